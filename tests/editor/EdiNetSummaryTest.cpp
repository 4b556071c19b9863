// The network summary in front of a report, written as text over small
// networks that python3-dbf writes: the head lines, one count per element
// type with objects, and for a thermal network the heat balance of its
// feeding nodes, heat exchangers and pipes and the consumption profiles
// its consumers use, in the order of the profile catalogue.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/elements/ElementsFixture.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kNodes = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                               "WAERMEMENG N(12,3); SUPPLY L";
constexpr const char* kPipes = "ANFNAM C(20); ENDNAM C(20); WAERMEMENG N(12,3)";

class EdiNetSummaryTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mTables.emplace(mScratch.path(), false);
        std::snprintf(gApplSetup.CurrentUserName, sizeof gApplSetup.CurrentUserName, "%s", "M\x81ller");
    }
    void TearDown() override
    {
        gApplSetup.CurrentUserName[0] = '\0';
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        mTables.reset();
        ElementsFixture::TearDown();
    }
    void Open(char medium, std::vector<zlxtest::DbfSpec> tables)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        tables.push_back({"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}});
        tables.push_back({"GTEST.DBF", "MEDI C(1); OPTNMETER L; KTEX C(40); ZEITVON N(5,2)",
                          {std::string("('") + medium + "', True, 'Netz S\\xfcd', 2.0)"}});
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
    }
    // The summary as the print file has it, and the view's result.
    std::string Summary(int* result = nullptr)
    {
        CFixedDbView view;
        view.mOutMode = EDIOUT_TEXTBUF;
        view.SetMetrics();
        const int r = view.PrintNetSummary("Monatsbericht");
        if (result)
            *result = r;
        return view.mTextBuf;
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::string Line(const std::string& label, const std::string& value)
    {
        char text[256];
        std::snprintf(text, sizeof text, "%-24s %s", label.c_str(), value.c_str());
        return text;
    }
    static std::string Count(uint16_t typ, long n)
    {
        std::string label = GetElementListName(typ);
        OemUmlautsToAnsi(label.data());
        return Line(label + ":", std::to_string(n));
    }

    std::optional<zlxtest::TypeTablesScope> mTables;
};

TEST_F(EdiNetSummaryTest, AWaterNetworkGetsItsHeadAndCountsButNoHeatBalance)
{
    Open('W', {{"KTEST.DBF", kNodes, {"('K1', 0, 0, 0, '', 0, False)", "('K2', 10, 0, 0, '', 0, False)",
                                      "('K3', 20, 0, 0, '', 0, False)"}},
               {"STEST.DBF", kPipes, {"('K1', 'K2', 0)", "('K2', 'K3', 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    int result = 0;
    const std::vector<std::string> lines = Lines(Summary(&result));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(result, int(lines.size()) + 2);
    char version[64];
    std::snprintf(version, sizeof version, GetStr1(1613), "8.4.41");
    EXPECT_EQ(lines[0], Line(version, ""));
    EXPECT_EQ(lines[1].find_first_of("0123456789"), 0u) << "the date and the time: " << lines[1];
    EXPECT_EQ(lines[2], Line("", ""));
    EXPECT_EQ(lines[3], Line(GetStr1(230), mNetz->NetFilePath(0).string()));
    EXPECT_EQ(lines[4], Line(GetStr1(231), "Netz S\xFC" "d"));
    EXPECT_EQ(lines[5], Line(GetStr1(232), "Monatsbericht"));
    EXPECT_EQ(lines[6], Line(GetStr1(233), "M\xFCller")) << "the user's name for the screen's code page";
    EXPECT_EQ(lines[7], Line("", ""));
    const std::vector<std::string> counts(lines.begin() + 8, lines.end());
    EXPECT_EQ(counts, (std::vector<std::string>{Count(KNOMNGR, 3), Count(LEIMNGR, 2)}));
}

TEST_F(EdiNetSummaryTest, AThermalNetworkAddsItsHeatBalanceAndTheProfilesInUse)
{
    Open('F', {{"KTEST.DBF", kNodes,
                {"('K1', 0, 0, 10, '?', 5000, True)", "('K2', 10, 0, -9, '?', -4000, False)",
                 "('K3', 20, 0, 3, '', 999, True)"}},
               {"STEST.DBF", kPipes, {"('K1', 'K2', 300)", "('K2', 'K3', 200)"}},
               {"ATEST.DBF", "KNAM C(20); PROFIL C(10)",
                {"('K2', 'H0')", "('K3', 'G1')", "('K3', 'H0')", "('K1', '  ')"}}});
    ASSERT_FALSE(HasFatalFailure());
    char path[512] = {};
    GetTypeTableFileName(4, path);
    ASSERT_TRUE(path[0]);
    const std::filesystem::path catalogue(path);
    zlxtest::WriteDbfTables(catalogue.parent_path(),
                            {{catalogue.filename().string(), "PROFILBZ C(10); A C(4); B C(4); C C(4); D C(6); E C(6)",
                              {"('X9', '', '', '', '0.1', '0.9')", "('G1', '', '', '', '0.2', '0.8')",
                               "('H0', '', '', '', '0.3', '0.7')"}}});
    const std::vector<std::string> lines = Lines(Summary());
    char time[128];
    std::snprintf(time, sizeof time, GetStr1(2882), 2.0);
    const std::vector<std::string> want = {
        Count(KNOMNGR, 3),
        Count(LEIMNGR, 2),
        Count(ABNMNGR, 4),
        Line("", ""),
        Line(GetStr1(2845), "   5.000 MW      10.000 t/h"),
        Line(GetStr1(2846), "   4.000 MW      -9.000 t/h"),
        Line(GetStr1(2847), "   0.500 MW     100.000 %"),
        Line(GetStr1(2848), "   4.500 MW"),
        Line(GetStr1(2849), "   9.500 MW     190.000 %"),
        Line(GetStr1(2850), ""),
        Line("", ""),
        Line(GetStr1(2881), ""),
        Line(time, ""),
        Line("", ""),
        Line(GetStr1(2883), GetStr2(2884)),
        Line("G1", "0.8"),
        Line("H0", "0.7"),
    };
    ASSERT_GE(lines.size(), want.size() + 8);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()), want);
}

// With heat generators the feeding nodes do not count; the heat
// exchangers add their feed and consumption and give the lowest
// differential pressure.
TEST_F(EdiNetSummaryTest, HeatGeneratorsReplaceTheFeedingNodesAndExchangersAddTheirShare)
{
    Open('F', {{"KTEST.DBF", kNodes,
                {"('K1', 0, 0, 10, '?', 5000, True)", "('K2', 10, 0, -9, '?', -4000, False)",
                 "('K3', 20, 0, 3, '', 999, True)"}},
               {"STEST.DBF", kPipes, {"('K1', 'K2', 300)", "('K2', 'K3', 200)"}},
               {"WTEST.GEN", "KNAM C(20); WAERMEMENG N(12,3); ZUFLUSS N(10,3)",
                {"('K1', 6000, 12)", "('K3', -1000, -2)"}},
               {"WTEST.DBF", "ANFNAM C(20); ENDNAM C(20); WAERMEMENG N(12,3); FLUSS N(10,3); DP N(8,3)",
                {"('K2', 'K3', -3000, 8, 0.7)", "('K1', 'K2', 500, -1, 0.4)"}}});
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> lines = Lines(Summary());
    const std::vector<std::string> want = {
        Line(GetStr1(2845), "   6.500 MW      13.000 t/h"),
        Line(GetStr1(2846), "  -4.000 MW     -10.000 t/h"),
        Line(GetStr1(2847), "   0.500 MW     -16.667 %"),
        Line(GetStr1(2848), "  -3.500 MW"),
        Line(GetStr1(2849), "   3.000 MW      46.154 %"),
        Line(GetStr1(2850), "   0.400 Bar"),
    };
    const auto feed = std::find(lines.begin(), lines.end(), want[0]);
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    ASSERT_NE(feed, lines.end()) << all;
    ASSERT_GE(lines.end() - feed, long(want.size()));
    EXPECT_EQ(std::vector<std::string>(feed, feed + long(want.size())), want);
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), Line(GetStr1(2881), ""))) << "no profile in use";
}

TEST_F(EdiNetSummaryTest, OnThePrinterPageTheSameLinesAreDrawnInAFrame)
{
    Open('W', {{"KTEST.DBF", kNodes, {"('K1', 0, 0, 0, '', 0, False)", "('K2', 10, 0, 0, '', 0, False)"}},
               {"STEST.DBF", kPipes, {"('K1', 'K2', 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    int inFile = 0;
    (void)Summary(&inFile);
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT page{0, 0, 1400, 1000};
    const WINDOW win = xvt_win_create(W_DOC, &page, "Seite", 0, NULL_WIN, 0, EM_ALL,
                                      [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    xvt_dwin_clear(win, COLOR_WHITE);
    xvt_dwin_set_font_family(win, "Courier New");
    xvt_dwin_set_font_size(win, 10);
    CFixedDbView view;
    view.mOutMode = EDIOUT_PRINTER;
    view.mWin = win;
    view.SetMetrics();
    EXPECT_EQ(inFile, view.PrintNetSummary("Monatsbericht")) << "as many lines as in the print file";
    (void)kit::SaveWindowPng(win, mScratch.path() / "summary.png");
    const auto dark = [&](int x, int y) { return (kit::GetPixel(win, x, y) & 0xFFFFFF) != (COLOR_WHITE & 0xFFFFFF); };
    const int top = view.mDevHeight - view.mAreaTop;
    // The frame's left and right edges below the top of the output area,
    // and the rule under the date line across it.
    EXPECT_TRUE(dark(view.mAreaLeft, top + view.mLineHeight));
    EXPECT_TRUE(dark(view.mAreaRight - 1, top + view.mLineHeight));
    const int ruleY = top + 3 * view.mLineHeight - view.mLineHeight / 2;
    int ruleDark = 0;
    for (int dy = -2; dy <= 2; ++dy)
        ruleDark += dark((view.mAreaLeft + view.mAreaRight) / 2, ruleY + dy) ? 1 : 0;
    EXPECT_GT(ruleDark, 0) << "the rule through the empty line after the date";
    xvt_vobj_destroy(win);
    xvt_app_destroy();
}

} // namespace
