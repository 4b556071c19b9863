// The symbol legend over a real network with a regulator and a SymLeg.dbf
// made by GDAL: the rows and their places, node rows only with the new
// symbols (and then records 0-5 unread, regulators still from record 8),
// a table whose first fields are all empty, and a missing table.
#include "tests/base/ScopedHooks.h"
#include "tests/draw/LegendFont.h"
#include "tests/elements/DrawWindowFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/SymbolLegend.h"
#include "SOURCE/views/MapWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                   "DSTATUS C(2); PMESS N(10,3)";
constexpr const char* kRegFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                   "RNAM C(12); SYMBOL N(2,0); PMESS N(8,2); QSOLL N(8,2); RTYP C(1); "
                                   "RSTATUS C(1); AKTIV L; OFFEN L; ZU L";
constexpr const char* kReg = "('K1', 'K2', 1, 2, 0, 'REG 1', 0, 2.5, 0, 'P', '', None, False, False)";

std::vector<std::string> gMessages;
void Capture(const char* text)
{
    gMessages.emplace_back(text);
}

// The texts of the drawing record with their reference points.
struct Text {
    int X = 0, Y = 0;
    std::string S;
};

std::vector<Text> Texts(const std::vector<std::string>& record)
{
    std::vector<Text> out;
    for (const std::string& line : record) {
        Text t;
        char text[256] = {};
        if (std::sscanf(line.c_str(), "DrwTxDrawPlotText %d %d %255[^\n]", &t.X, &t.Y, text) == 3)
            out.push_back(Text{t.X, t.Y, text});
    }
    return out;
}

std::vector<std::string> Strings(const std::vector<Text>& texts)
{
    std::vector<std::string> out;
    for (const Text& t : texts)
        out.push_back(t.S);
    return out;
}

bool HasLine(const std::vector<std::string>& record, const std::string& line)
{
    return std::find(record.begin(), record.end(), line) != record.end();
}

class SymbolLegend : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        gMessages.clear();
        mSavedApplWin = gApplWin;
        mSavedConfig = gApplSetup.CONFIGDir;
        mLegendY = gLegendY;
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        std::filesystem::create_directories(gApplSetup.CONFIGDir);
    }
    void TearDown() override
    {
        mFont.Restore();
        gApplWin = mSavedApplWin;
        gApplSetup.CONFIGDir = mSavedConfig;
        gLegendY = mLegendY;
        DrawWindowFixture::TearDown();
    }

    // The network with one regulator, a window and the legend column at
    // x = 100, 400 wide, its cursor at 1000.
    void OpenWithRegulator()
    {
        OpenNet('W', {"('K1', 0, 0, 0, '', '', 0)", "('K2', 100, 0, 0, '', '', 0)"}, {},
                {{"RTEST.DBF", kRegFields, {kReg}}}, kKnoFields);
        ASSERT_FALSE(HasFatalFailure());
        Window();
        mFont.Use();
        gApplWin.GrafWin = gDrawWin;
        gApplWin.GrafRect.Set(-10000, -10000, 10000, 10000, GSS);
        gApplWin.SheetRect.Set(0, 0, 600, 1200, GSS);
        gApplWin.LegendLeft = 100;
        gSize.LegendWidth = 400;
        gLegendY = 1000;
    }

    // SymLeg.dbf with 23 records: first fields as given (missing ones
    // empty), second fields as given.
    void Table(const std::map<int, std::string>& first, const std::map<int, std::string>& second = {})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<std::vector<std::string>> rows(23, std::vector<std::string>(2));
        for (const auto& [n, text] : first)
            rows[size_t(n)][0] = text;
        for (const auto& [n, text] : second)
            rows[size_t(n)][1] = text;
        zlxtest::MakeDbfWithGdal(gApplSetup.CONFIGDir, "SymLeg", {"TEXT1:C:40", "TEXT2:C:40"}, rows);
    }

    zlxtest::ScopedMessageHooks mHooks{MessageHooks{Capture, nullptr}};
    zlxtest::LegendFont mFont;
    ApplWin mSavedApplWin;
    std::filesystem::path mSavedConfig;
    int32_t mLegendY = 0;
};

TEST_F(SymbolLegend, RowsOfNodesAndRegulatorsBelowTheHeading)
{
    OpenWithRegulator();
    ASSERT_FALSE(HasFatalFailure());
    Table({{0, "Knoten 1"}, {1, "Knoten 2"}, {3, "Knoten 4"}, {5, "Knoten 6"}, {8, "Regler 1"}, {9, "Regler 2"}},
          {{9, "zweite Zeile"}, {2, "ohne erste"}});
    gOptnGraf.NewSymbols = 1;
    TakeDrawRecord();
    ASSERT_EQ(DrawSymbolLegend(), 0);
    const std::vector<std::string> record = TakeDrawRecord();
    const std::vector<Text> texts = Texts(record);
    EXPECT_EQ(Strings(texts), (std::vector<std::string>{"Zeichenerkl\xE4rung", "Knoten 1", "Knoten 2", "Knoten 4",
                                                        "Knoten 6", "Regler 1", "Regler 2", "zweite Zeile"}));
    ASSERT_EQ(texts.size(), 8u);
    // The heading one large character height (21.6) below the cursor at
    // L + m; rows from 1.5 c (c = 13.5) below it, 2 Q + c / 2 apart with
    // Q = 16, texts at L + m + W / 2, a second line c lower.
    EXPECT_EQ(texts[0].X, 109);
    EXPECT_EQ(texts[0].Y, 978);
    const double first = 1000 - 21.6 - 1.5 * 13.5;
    const double step = 2 * 16 + 13.5 / 2;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(texts[size_t(i)].X, 309) << texts[size_t(i)].S;
        EXPECT_EQ(texts[size_t(i)].Y, int(first - (i - 1) * step)) << texts[size_t(i)].S;
    }
    EXPECT_EQ(texts[7].Y, int(first - 5 * step - 13.5));
    // The node symbol of kind 1: a circle of radius Q in the symbol column
    // at L + m + W / 4.
    const int y1 = int(first);
    EXPECT_TRUE(HasLine(record, "HcDevDrawOval 193 " + std::to_string(y1 - 16) + " 225 " + std::to_string(y1 + 16)))
        << ::testing::PrintToString(record);
    // The closing line across the column and the cursor at the last row.
    const int last = int(first - 6 * step);
    EXPECT_EQ(gLegendY, last);
    EXPECT_TRUE(HasLine(record, "HcDevDrawPolyline 2 (100," + std::to_string(last) + ") (600," +
                                    std::to_string(last) + ")"));
}

TEST_F(SymbolLegend, WithoutNewSymbolsNodeRecordsAreNotReadAndRegulatorsStartAtRecordEight)
{
    OpenWithRegulator();
    ASSERT_FALSE(HasFatalFailure());
    Table({{0, "Knoten 1"}, {5, "Knoten 6"}, {6, "frei"}, {7, "frei"}, {8, "Regler 1"}, {14, "Regler 7"}});
    gOptnGraf.NewSymbols = 0;
    TakeDrawRecord();
    ASSERT_EQ(DrawSymbolLegend(), 0);
    EXPECT_EQ(Strings(Texts(TakeDrawRecord())),
              (std::vector<std::string>{"Zeichenerkl\xE4rung", "Regler 1", "Regler 7"}));
}

TEST_F(SymbolLegend, EmptyFirstFieldsGiveTheHeadingOnly)
{
    OpenWithRegulator();
    ASSERT_FALSE(HasFatalFailure());
    Table({}, {{0, "nur zweites Feld"}, {8, "nur zweites Feld"}});
    gOptnGraf.NewSymbols = 1;
    TakeDrawRecord();
    ASSERT_EQ(DrawSymbolLegend(), 0);
    const std::vector<std::string> record = TakeDrawRecord();
    EXPECT_EQ(Strings(Texts(record)), std::vector<std::string>{"Zeichenerkl\xE4rung"});
    for (const std::string& line : record)
        EXPECT_NE(line.rfind("HcDevDrawPolyline 2 (100,", 0), 0u) << "no closing line: " << line;
    EXPECT_EQ(gLegendY, 1000);
}

TEST_F(SymbolLegend, AMissingTableIsReportedWithItsPath)
{
    OpenWithRegulator();
    ASSERT_FALSE(HasFatalFailure());
    TakeDrawRecord();
    EXPECT_EQ(DrawSymbolLegend(), -1);
    EXPECT_TRUE(Texts(TakeDrawRecord()).empty());
    EXPECT_EQ(gLegendY, 1000);
    bool reported = false;
    for (const std::string& m : gMessages)
        reported |= m.find("Zeichenerkl\xE4rung kann nicht ge\xF6" "ffnet werden") != std::string::npos &&
                    m.find("SymLeg.dbf") != std::string::npos;
    EXPECT_TRUE(reported) << ::testing::PrintToString(gMessages);
}

} // namespace
