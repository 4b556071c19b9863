// Chart lines built from a definition and read through their accessors:
// the stored 324-byte record read and written back byte for byte, colours
// through the order list, formats from a real table's field widths (the
// table made by GDAL), a missing or closed table, point flags and texts,
// mirrored profiles, absolute values, axis formats and copies that own
// their points.
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr uint16_t kPipes = 3;

// A network with one element type whose table holds a numeric field of
// width 10 with 3 decimals and a text field.
class ChartLineDef : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("P1", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("P2", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("STRECKE", 1009, 'S', FILE_REQUIRED, 0, kPipes, 2));
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mNetDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mNetz->mNetDir);
        std::snprintf(mNetz->mNetName, sizeof mNetz->mNetName, "TEST");
        mNetz->mIsOpen = 1;
        mNetz->mMedium = 'W';
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
    }
    void TearDown() override
    {
        if (Pipes().mDB && Pipes().mDB->HasFile())
            Pipes().mDB->Close();
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        gApplState.InitFinished = 0;
        TablesFixture::TearDown();
    }
    CKyxObjArr& Pipes() { return *mNetz->Obj(kPipes); }
    void OpenPipeTable()
    {
        const auto made = zlxtest::MakeDbfWithGdal(mScratch.path(), "PIPES", {"NAME:C:10", "FLOW:N:10:3"},
                                                   {{"S1", "1.5"}, {"S2", "2.25"}});
        std::filesystem::rename(made, mNetz->mNetDir / mTypes->Get(kPipes)->TableFileName("TEST"));
        ASSERT_EQ(0, Pipes().OpenDB());
    }
    static CHARTLINEDEF Def(const char* field)
    {
        CHARTLINEDEF d;
        d.ObjTyp = kPipes;
        (void)d.FldRef.Set(field, 0);
        d.Do = 1;
        d.Color = 4;
        d.Typ = LINECHART;
        return d;
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(ChartLineDef, FormatsComeFromTheFieldsWidthAndDecimals)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenPipeTable();
    CChartLine flow(Def("FLOW"));
    EXPECT_EQ(1, flow.mDef.Do);
    EXPECT_STREQ("%0.3lf", flow.mValFormat);
    EXPECT_STREQ("%0.3lf", flow.mAxisFormat);
    EXPECT_EQ(15, flow.mDef.Color) << "colour number 4 is index 15 of the order list";
    ASSERT_EQ(0, flow.AddPoint(1, 2.5f, 0, 0));
    EXPECT_STREQ("2.500", flow.Text(0));

    CChartLine name(Def("NAME"));
    EXPECT_EQ(0, name.mDef.Do) << "a text field takes no part";
    EXPECT_STREQ("?", name.mAxisFormat);
    EXPECT_EQ(nullptr, std::strchr(name.mValFormat, 's')) << "no text conversion reaches printf";

    CChartLine missing(Def("NOSUCH"));
    EXPECT_EQ(0, missing.mDef.Do);

    Pipes().mDB->Close();
    CChartLine closed(Def("FLOW"));
    EXPECT_EQ(0, closed.mDef.Do);
    EXPECT_STREQ("%0.3lf", closed.mValFormat) << "the base %.3lf of a closed table";
}

TEST_F(ChartLineDef, WithoutATableTheLineStaysEmptyAndNamesItsOwnText)
{
    gNetzMngr = nullptr;
    CHARTLINEDEF d = Def("FLOW");
    d.Color = 20;
    d.FixScale = 0;
    d.OwnName = 1;
    std::snprintf(d.NameText, sizeof d.NameText, "  Druck\t");
    CChartLine line(d);
    EXPECT_EQ(0, line.mDef.Color) << "numbers outside 0..15 become 0";
    EXPECT_EQ(1.0, line.mCurScale);
    EXPECT_STREQ("", line.mValFormat);
    EXPECT_STREQ("Druck", line.mName);
    CloseTraceFile();
    EXPECT_NE(std::string::npos, TraceText().find("theDB"));
}

TEST_F(ChartLineDef, StoredRecordReadsAndWritesBackUnchanged)
{
    std::array<uint8_t, kChartLineRecSize> rec{};
    for (size_t i = 0; i < rec.size(); ++i)
        rec[i] = uint8_t(i * 7 + 1);
    // A real field name with its number, a scale of 2.5 and kind 2.
    std::memset(&rec[34], 0, 32);
    std::memcpy(&rec[34], "FLOW", 4);
    const uint8_t scale[4] = {0x00, 0x00, 0x20, 0x40};
    std::memcpy(&rec[70], scale, 4);
    rec[76] = 2;
    rec[77] = 0;
    CHARTLINEDEF d;
    ReadChartLineDef(rec.data(), d);
    EXPECT_STREQ("FLOW", d.FldRef.Name());
    EXPECT_FLOAT_EQ(2.5f, d.FixScale);
    EXPECT_EQ(BARCHART, d.Typ);
    EXPECT_EQ(int16_t(rec[316] | rec[317] << 8), d.MirrorNo);
    EXPECT_EQ(int16_t(rec[134] | rec[135] << 8), d.OwnName);
    std::array<uint8_t, kChartLineRecSize> out{};
    WriteChartLineDef(d, out.data());
    EXPECT_EQ(rec, out);
}

using ChartLinePoints = ChartLineDef;

TEST_F(ChartLinePoints, BreaksTextsAndCheckedIndices)
{
    CChartLine line(LINECHART, 1);
    ASSERT_EQ(0, line.AddTextPoint(1, "  \x84nderung  with a text longer than thirty-one", 3, 0, 1, 77));
    ASSERT_EQ(0, line.AddBreak(2));
    // Cut to 31 characters, then trimmed, the OEM letter converted.
    EXPECT_STREQ("\xE4nderung  with a text longer", line.Text(0));
    EXPECT_EQ(77u, line.ArrNo(0));
    EXPECT_EQ(1, line.IsBreak(1));
    EXPECT_EQ(0.0f, line.GetY(1, 1));
    EXPECT_EQ(1.0f, line.GetXMax()) << "a break leaves the ranges";
    EXPECT_EQ(3.0f, line.mYMax);
    // Indices outside the points: an assertion and a neutral value.
    EXPECT_EQ(0, line.IsBreak(2));
    EXPECT_STREQ("", line.Text(-1));
    EXPECT_EQ(0u, line.ArrNo(5));
    CloseTraceFile();
    EXPECT_NE(std::string::npos, TraceText().find("i >= 0 && i < mCount"));
    // Refused values keep the count.
    EXPECT_EQ(-1, line.AddPoint(2e21f, 1, 0, 0));
    EXPECT_EQ(2, line.Count());
}

TEST_F(ChartLinePoints, CopiesOwnTheirPoints)
{
    CChartLine line(LINECHART, 1);
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(0, line.AddPoint(float(i), float(i), 0, 0));
    EXPECT_EQ(100, line.mAlloCount) << "grown 50 at a time";
    CChartLine copy(line);
    EXPECT_EQ(110, copy.mAlloCount);
    line.Clear();
    ASSERT_EQ(60, copy.Count());
    EXPECT_EQ(59.0f, copy.GetX(59));
    EXPECT_STREQ("59.000000", copy.Text(59));
}

TEST_F(ChartLinePoints, MirroredProfilesRunBack)
{
    const struct {
        int count, mirrorNo;
        std::vector<float> x;
        float xMax;
    } cases[] = {
        {5, 0, {0, 1, 2, 2, 1}, 2},
        {4, 0, {0, 1, 1, 0}, 1},
        // Mirrored about point 1 from point 2 on; points 2 and 3 lie on it.
        {6, 2, {0, 1, 1, 1, 2 * 1 - 4, 2 * 1 - 5}, 1},
    };
    for (const auto& c : cases) {
        CChartLine line(LINECHART, 1);
        line.mDef.Mirror = 1;
        line.mDef.MirrorNo = int16_t(c.mirrorNo);
        for (int i = 0; i < c.count; ++i)
            line.AddPoint(float(i), 1, 0, 0);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(c.x[size_t(i)], line.GetX(i)) << c.count << "/" << c.mirrorNo << " point " << i;
        EXPECT_EQ(c.xMax, line.GetXMax()) << c.count << "/" << c.mirrorNo;
    }
}

TEST_F(ChartLinePoints, AbsoluteValuesPairsAndTheLegend)
{
    CChartLine line(BARCHART, 1);
    line.mDef.Absolute = 1;
    line.AddPoint(0, -8, 0, -2);
    line.AddPoint(1, 5, 0, 0);
    line.AddPoint(3, 6, 2, 0);
    EXPECT_EQ(8.0f, line.GetY(0));
    EXPECT_EQ(2.0f, line.GetY2(0));
    EXPECT_EQ(8.0f, line.GetYMax());
    EXPECT_EQ(5.0f, line.GetYMin(1));
    EXPECT_EQ(2.0f, line.GetXMid(1)) << "the middle of a pair";
    EXPECT_EQ(0, line.IsInLegend()) << "no name";
    std::snprintf(line.mName, sizeof line.mName, "Fluss");
    EXPECT_EQ(1, line.IsInLegend());
    line.mDef.NoLegend = 1;
    EXPECT_EQ(0, line.IsInLegend());
}

TEST_F(ChartLinePoints, AxisFormatFollowsTheRange)
{
    const struct {
        float low, high;
        const char* expected;
    } cases[] = {
        {0, 1000, "%.0lf"},
        {0, 1, "%.2lf"},
        {0, 10, "%.1lf"},
        {0, 0.1f, "%0.2lf"},
    };
    for (const auto& c : cases) {
        CChartLine line(LINECHART, 1);
        std::snprintf(line.mValFormat, sizeof line.mValFormat, "%%0.2lf");
        std::snprintf(line.mAxisFormat, sizeof line.mAxisFormat, "%%0.2lf");
        EXPECT_EQ(2, line.ValPrecision());
        line.SetAxisFormat(c.low, c.high);
        EXPECT_STREQ(c.expected, line.mAxisFormat) << c.low << ".." << c.high;
    }
}

TEST_F(ChartLinePoints, SortByX)
{
    CChartLine line(LINECHART, 1);
    for (float x : {3.0f, -1.0f, 2.0f, 0.5f})
        line.AddPoint(x, x * 2, 0, 0);
    line.SortX();
    for (int i = 1; i < line.Count(); ++i)
        EXPECT_LT(line.GetX(i - 1), line.GetX(i));
    EXPECT_EQ(-2.0f, line.GetY(0, 1)) << "each point keeps its y";
}

} // namespace
