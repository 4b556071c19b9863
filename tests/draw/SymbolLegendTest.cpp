// The symbol legend over a real network with a regulator and a SymLeg.dbf
// made by GDAL: the rows and their places, node rows only with the new
// symbols (and then records 0-5 unread, regulators still from record 8),
// fittings on pipe stubs only while the network holds none, a table whose
// first fields are all empty, and a missing table.
#include "tests/base/ScopedHooks.h"
#include "tests/draw/LegendFont.h"
#include "tests/elements/DrawWindowFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/SymbolLegend.h"
#include "SOURCE/objects/ElementClasses.h"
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
    void OpenWithRegulator() { OpenWith({}, {{"RTEST.DBF", kRegFields, {kReg}}}); }

    // The same with the pipes and further tables given.
    void OpenWith(const std::vector<std::string>& pipes, std::vector<zlxtest::DbfSpec> tables)
    {
        OpenNet('W', {"('K1', 0, 0, 0, '', '', 0)", "('K2', 100, 0, 0, '', '', 0)"}, pipes, std::move(tables),
                kKnoFields);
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

constexpr const char* kFittingFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); LOCKED L; XRECHTS N(12,3); YHOCH N(12,3)";

// With an empty fitting table the fittings of kinds 2 to 9 from record 15
// on show, each between two pipe stubs, 2 c apart.
TEST_F(SymbolLegend, InLineRowsShowFittingsOnPipeStubs)
{
    OpenWith({"('K1', 'K2', '')"}, {{"DTEST.DBF", kFittingFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    Table({{15, "Schieber"}, {17, "Kreis"}, {19, "voll"}});
    gOptnGraf.NewSymbols = 0;
    auto* tmpl = dynamic_cast<CHysObj*>(mNetz->Obj(HYSMNGR)->GetSlot(0));
    ASSERT_NE(tmpl, nullptr);
    const uint16_t kind = tmpl->mHysTyp;
    TakeDrawRecord();
    ASSERT_EQ(DrawSymbolLegend(), 0);
    const std::vector<std::string> record = TakeDrawRecord();
    EXPECT_EQ(tmpl->mHysTyp, kind) << "the template keeps its kind";
    const std::vector<Text> texts = Texts(record);
    ASSERT_EQ(Strings(texts), (std::vector<std::string>{"Zeichenerkl\xE4rung", "Schieber", "Kreis", "voll"}));
    // Rows from 1.5 c below the heading line, 2 c apart (c = 13.5); the
    // symbol Q = 13 wide at L + m + W / 4 = 209, a stub on either side.
    const double first = 1000 - 21.6 - 1.5 * 13.5;
    for (int i = 1; i <= 3; ++i) {
        const int y = int(first - (i - 1) * 27);
        EXPECT_EQ(texts[size_t(i)].Y, y) << texts[size_t(i)].S;
        bool left = false, right = false;
        for (const std::string& line : record) {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (std::sscanf(line.c_str(), "HcDevDrawPolyline 2 (%d,%d) (%d,%d)", &x1, &y1, &x2, &y2) == 4 &&
                y1 == y && y2 == y) {
                left |= x1 < 202 && x2 == 202;
                right |= x1 == 215 && x2 > 215;
            }
        }
        EXPECT_TRUE(left && right) << texts[size_t(i)].S << ": " << ::testing::PrintToString(record);
    }
    // Kind 4 is a circle of half the symbol's width with a bar across the
    // pipe through it; kind 6 a filled circle.
    const auto oval = [](int y) {
        return "HcDevDrawOval 203 " + std::to_string(y - 6) + " 215 " + std::to_string(y + 6);
    };
    const int y4 = int(first - 27);
    EXPECT_TRUE(HasLine(record, oval(y4))) << ::testing::PrintToString(record);
    EXPECT_TRUE(HasLine(record, "HcDevDrawPolyline 2 (209," + std::to_string(y4 - 6) + ") (209," +
                                    std::to_string(y4 + 6) + ")"));
    EXPECT_TRUE(HasLine(record, oval(int(first - 2 * 27))));
    EXPECT_EQ(gLegendY, int(first - 3 * 27));
}

// A network that holds fittings shows none of the in-line rows.
TEST_F(SymbolLegend, ANetworkWithFittingsShowsNoInLineRows)
{
    OpenWith({"('K1', 'K2', '')"}, {{"DTEST.DBF", kFittingFields, {"(2, 1, 4, 'S1', False, 50.0, 0.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    Table({{15, "Schieber"}, {17, "Kreis"}});
    gOptnGraf.NewSymbols = 0;
    TakeDrawRecord();
    ASSERT_EQ(DrawSymbolLegend(), 0);
    EXPECT_EQ(Strings(Texts(TakeDrawRecord())), std::vector<std::string>{"Zeichenerkl\xE4rung"});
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
