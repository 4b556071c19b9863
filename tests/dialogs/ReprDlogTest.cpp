// The representation options (dialog 190) through its template of the
// German bundle: the page table checked against the dialog's controls, the
// page list with its separators, a page's variables on the generic
// controls, the enabling rules, Cancel restoring every option variable
// (also those a nested dialog changed) and the legend page.
#include "tests/dialogs/DlogTestKit.h"
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ReprDlog.h"
#include "SOURCE/dialogs/ReprPages.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;
using Dlg = CNewDarstellungDlog;

// Page rows used below.
constexpr int kRowGeneral = 0;
constexpr int kRowNodes = 2;
constexpr int kRowSymbols = 3;
constexpr int kRowFittings = 7;
constexpr int kRowHouses = 8;
constexpr int kRowPictures = 10;
constexpr int kRowWebMaps = 11;
constexpr int kRowCharts = 12;
constexpr int kRowCadastre = 13;
constexpr int kRowLegend = 15;
constexpr int kRowFachData = 17;
constexpr int kRowAxes = 19;
constexpr int kChartOptions = 144;

void Press(WINDOW win, int id, short scroll = 0)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    ev.v.ctl.ci.v.scroll.what = scroll;
    xvt_win_dispatch_event(win, &ev);
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

// A control's text, Windows-1252 as the bundle's texts in memory.
std::string Title(WINDOW win, int id)
{
    char text[256] = {};
    xvt_vobj_get_title(Ctl(win, id), text, sizeof text);
    return text;
}

bool Shown(WINDOW win, int id) { return xvt_vobj_is_visible(Ctl(win, id)); }
bool Enabled(WINDOW win, int id) { return xvt_vobj_is_enabled(Ctl(win, id)); }
bool Checked(WINDOW win, int id) { return xvt_ctl_is_checked(Ctl(win, id)); }

// Chooses line `row` of the page list as a click would.
void ChooseLine(WINDOW win, int row)
{
    xvt_list_set_sel(Ctl(win, Dlg::CTL_PAGES), row, true);
    Press(win, Dlg::CTL_PAGES);
}

int ListSel(WINDOW win)
{
    return xvt_list_get_sel_index(Ctl(win, Dlg::CTL_PAGES));
}

// The chart options opened from the chart page stand in for every dialog
// opened nested: they change an option variable as a confirmed dialog does.
class FakeChartOptions : public CVarMapDlog {
public:
    FakeChartOptions() : CVarMapDlog(kChartOptions, 0, 0, 0, nullptr) {}
    int Run(int) override
    {
        gOptnEdi.Dimens = !gOptnEdi.Dimens;
        ++mRuns;
        gDlgData.Result = 1;
        return 1;
    }
    int mRuns = 0;
};

class ReprDlog : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        DlogFixture::SetUp();
        mSaved = SaveVarSnapshot();
        mSavedRow = Dlg::CurPageRow();
        mSavedHelp = gApplState.HelpContext;
        // Registered first, the stand-in is found before the real one.
        auto chart = std::make_unique<FakeChartOptions>();
        mChart = chart.get();
        ASSERT_EQ(0, RegisterVarDlog(chart.release()));
        RegisterVarDlogs();
        mNetz->mMedium = 'W';
        Dlg::SetCurPageRow(kRowGeneral);
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        RestoreVarSnapshot(mSaved);
        Dlg::SetCurPageRow(mSavedRow);
        gApplState.HelpContext = mSavedHelp;
        DlogFixture::TearDown();
    }

    // Opens dialog 190, runs `script` on it once open, and returns when the
    // dialog has ended (a script that leaves it open is cancelled).
    void Run(std::function<void(WINDOW)> script)
    {
        kit::PostToGuiThread([script] {
            for (int i = 0; i < gDlgData.VarDlogCount; ++i)
                if (gDlgData.VarDlogs[i]->ResId() == Dlg::RES_ID) {
                    ASSERT_NE(NULL_WIN, gDlgData.VarDlogs[i]->Win()) << "dialog 190 is not open";
                    script(gDlgData.VarDlogs[i]->Win());
                    return;
                }
        });
        RunDlog(Dlg::RES_ID);
    }

    std::vector<unsigned char> mSaved;
    int mSavedRow = 0;
    int mSavedHelp = 0;
    FakeChartOptions* mChart = nullptr;
};

// Every row fits the twelve check boxes and four numeric fields, with the
// kinds the option table gives; a row that would overflow them is cut
// when the table is resolved, with an internal error naming the page.
TEST_F(ReprDlog, PageTableFitsTheControls)
{
    const auto& pages = ReprPages();
    ASSERT_EQ(21u, pages.size());
    struct Expect {
        int page;
        int help;
        int positions; // check-box positions, placeholders included
        int numbers;
    };
    const Expect rows[] = {{1000, 10836, 5, 0}, {0, 0, 0, 0},       {1, 10837, 9, 1},    {1010, 10838, 10, 2},
                           {5, 10839, 2, 2},    {1002, 10840, 6, 3}, {1009, 10841, 4, 1}, {1003, 10842, 3, 3},
                           {8, 10843, 6, 1},    {9, 10844, 2, 1},    {22, 10845, 5, 4},   {1011, 10846, 8, 3},
                           {45, 10847, 1, 2},   {1004, 10848, 2, 0}, {0, 0, 0, 0},       {1001, 10849, 4, 1},
                           {1008, 10850, 0, 3}, {1007, 10851, 12, 3}, {1012, 10852, 5, 0}, {1005, 10853, 2, 0},
                           {1006, 10854, 0, 2}};
    for (size_t r = 0; r < pages.size(); ++r) {
        int numbers = 0;
        for (const int no : pages[r].Vars)
            numbers += IsReprNumericVar(no) ? 1 : 0;
        EXPECT_EQ(rows[r].page, pages[r].PageId) << r;
        EXPECT_EQ(rows[r].help, pages[r].Help) << r;
        EXPECT_EQ(rows[r].positions, int(pages[r].Vars.size()) - numbers) << r;
        EXPECT_EQ(rows[r].numbers, numbers) << r;
    }
    EXPECT_EQ(3065, pages[16].FrameText);
    EXPECT_EQ(3068, pages[20].FrameText);
    EXPECT_EQ(17, ReprPageRow(1007));
    EXPECT_EQ(-1, ReprPageRow(0)) << "a separator is no page";

    struct Bad {
        ReprPageDef def;
        size_t kept;
        const char* error;
    };
    const char* c = "gOptnGraf.FachGroes";
    const char* n = "gUserSizes.Hys";
    const Bad bad[] = {
        {{77, 0, 0, {c, c, c, c, c, c, c, c, c, c, c, "", c, nullptr}}, 12, "CheckPos < REPR_CHECKBOXES"},
        {{78, 0, 0, {n, n, n, n, n, c, nullptr}}, 5, "NumPos < REPR_NUMFIELDS"},
        {{79, 0, 0, {c, "gOptnGraf.NoSuchOption", n, nullptr}}, 2, "FindVarSaveEntry(Name) > 0"},
    };
    for (const Bad& b : bad) {
        const size_t mark = Trace().size();
        EXPECT_EQ(b.kept, ResolveReprPage(b.def).Vars.size()) << b.def.PageId;
        const std::string trace = Trace().substr(mark);
        EXPECT_NE(trace.find(b.error), std::string::npos) << trace;
        EXPECT_NE(trace.find(std::to_string(b.def.PageId)), std::string::npos) << trace;
    }
}

// A separator line passes the choice on in the direction of the move.
TEST_F(ReprDlog, SeparatorLinesLeadToTheNextPage)
{
    struct Case {
        int from;
        int chosen;
        int reached;
    };
    const Case cases[] = {{kRowGeneral, 1, kRowNodes}, {kRowNodes, 1, kRowGeneral}, {kRowCadastre, 14, kRowLegend},
                          {kRowLegend, 14, kRowCadastre}, {kRowGeneral, 14, kRowLegend}, {kRowNodes, kRowHouses, kRowHouses}};
    for (const Case& c : cases) {
        Dlg::SetCurPageRow(c.from);
        Run([c](WINDOW win) {
            EXPECT_EQ(21, xvt_list_count_all(Ctl(win, Dlg::CTL_PAGES)));
            EXPECT_EQ(c.from, ListSel(win));
            ChooseLine(win, c.chosen);
            EXPECT_EQ(c.reached, ListSel(win));
            Press(win, 2);
        });
        EXPECT_EQ(c.reached, Dlg::CurPageRow()) << c.from << " -> " << c.chosen;
    }
}

// Page 1: six flags, positions 7 and 8 empty, the forced mini nodes at 9,
// the mini-node size in the first numeric field; the other pages' labels,
// units and buttons.
TEST_F(ReprDlog, PageVariablesOnTheGenericControls)
{
    gOptnGraf.MiniKno = 1;
    gOptnGraf.ForceMiniNodes = 1;
    gOptnGraf.ShowNodesHiddenConnect = 0;
    gUserSizes.MiniKno = 2.5f;
    Dlg::SetCurPageRow(kRowNodes);
    Run([](WINDOW win) {
        const std::vector<std::string> titles = {"Elementdaten an Knoten", "Standardknoten", "~Mini-Knoten",
                                                 "Isolierte Knoten", "Knoten verdeckter Anschl\xFCsse", "Normale Knoten"};
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(Shown(win, 5000 + i)) << i;
            EXPECT_EQ(titles[size_t(i)], Title(win, 5000 + i));
        }
        EXPECT_TRUE(Checked(win, 5002));
        EXPECT_FALSE(Checked(win, 5004));
        EXPECT_FALSE(Shown(win, 5006));
        EXPECT_FALSE(Shown(win, 5007));
        EXPECT_TRUE(Shown(win, 5008));
        EXPECT_EQ("Mini-Knoten erzwingen", Title(win, 5008));
        EXPECT_TRUE(Checked(win, 5008));
        for (const int id : {5009, 5010, 5011, 10001, 11001, 12001, 13001, 10003})
            EXPECT_FALSE(Shown(win, id)) << id;
        EXPECT_EQ("2.50", Title(win, 10000));
        EXPECT_EQ("Gr\xF6\xDF" "e der Mini-Knoten", Title(win, 11000));
        EXPECT_EQ("mm", Title(win, 13000));
        EXPECT_TRUE(Shown(win, 12000));
        EXPECT_TRUE(Shown(win, Dlg::CTL_FRAME));
        EXPECT_EQ("Gr\xF6\xDF" "en", Title(win, Dlg::CTL_FRAME));
        EXPECT_EQ(10837, gApplState.HelpContext);
        EXPECT_TRUE(Shown(win, 101));
        for (const int id : {110, 125, 144, Dlg::CTL_MAPNOTE})
            EXPECT_FALSE(Shown(win, id)) << id;
        // The left column reaches to the right one.
        RCT left{};
        RCT right{};
        xvt_vobj_get_outer_rect(Ctl(win, 5000), &left);
        xvt_vobj_get_outer_rect(Ctl(win, 5006), &right);
        EXPECT_EQ(right.left - 6, left.right);

        // Labels, units by text or by the page's default, and the buttons
        // of their pages.
        struct Expect {
            int row;
            int ctl;
            const char* title;
        };
        const Expect expects[] = {
            {kRowPictures, 13003, "MB"},       {kRowPictures, 13000, "%"},     {kRowPictures, 13002, "mm"},
            {kRowWebMaps, 13000, "%"},         {kRowWebMaps, 11002, "H\xF6henma\xDF" "stab"},
            {kRowHouses, 13000, "m"},          {kRowFachData, 13002, "%"},     {kRowFachData, 13000, ""},
            {kRowFachData, 5011, "Vordergrundfarbe"},                          {kRowWebMaps, 5007, "Luftbild zeigen"},
            {kRowLegend, 13000, ""},           {16, Dlg::CTL_FRAME, "H\xF6henlinien"}, {20, Dlg::CTL_FRAME, "Ma\xDF" "stabsfaktoren"},
        };
        for (const Expect& e : expects) {
            ChooseLine(win, e.row);
            EXPECT_EQ(e.title, Title(win, e.ctl)) << e.row << " " << e.ctl;
        }
        const struct {
            int row;
            int shownBtn;
        } buttons[] = {{kRowSymbols, 125}, {kRowCharts, 144}, {18, 110}, {kRowWebMaps, Dlg::CTL_MAPNOTE}};
        for (const auto& b : buttons) {
            ChooseLine(win, b.row);
            for (const int id : {101, 110, 125, 144, Dlg::CTL_MAPNOTE})
                EXPECT_EQ(id == b.shownBtn, Shown(win, id)) << b.row << " " << id;
        }
        Press(win, 2);
    });
}

// Each rule follows its keys at once and leaves pages without its keys
// alone; fixed conditions follow the option or the network.
TEST_F(ReprDlog, EnablingRules)
{
    gOptnGraf.MiniKno = 1;
    gOptnGraf.FachData = 0;
    gOptnGraf.FachFillBg = 1;
    gOptnGraf.FachFillBlock = 0;
    gPicMngrOptions.PictsGreyOnWhite = 1;
    Dlg::SetCurPageRow(kRowNodes);
    Run([this](WINDOW win) {
        EXPECT_TRUE(Enabled(win, 5008));
        Press(win, 5002); // MiniKno off
        EXPECT_FALSE(Checked(win, 5002));
        EXPECT_FALSE(Enabled(win, 5008)) << "forced mini nodes follow at once";
        Press(win, 5002);
        EXPECT_TRUE(Enabled(win, 5008));
        EXPECT_FALSE(Enabled(win, 5000)) << "element data at nodes need the element data switched on";
        EXPECT_TRUE(Enabled(win, 5001)) << "no rule";

        // Element data: the block needs the background, the rest both.
        ChooseLine(win, kRowFachData);
        const auto fill = [win] {
            return std::vector<bool>{Enabled(win, 5008), Enabled(win, 5009), Enabled(win, 5010), Enabled(win, 5011)};
        };
        EXPECT_EQ((std::vector<bool>{true, false, false, false}), fill());
        Press(win, 5008);
        EXPECT_EQ((std::vector<bool>{true, true, true, true}), fill());
        Press(win, 5007); // background off
        EXPECT_EQ((std::vector<bool>{false, false, false, false}), fill());
        EXPECT_TRUE(Enabled(win, 10000)) << "numeric fields without a rule";

        // Pictures: the black levels go with their label, spin and unit.
        ChooseLine(win, kRowPictures);
        for (const bool on : {true, false}) {
            for (const int id : {10000, 11000, 12000, 13000, 10001, 13001, 5004})
                EXPECT_EQ(on, Enabled(win, id)) << on << " " << id;
            EXPECT_TRUE(Enabled(win, 10002));
            Press(win, 5000);
        }

        // The pressure bars only on a water network; the hydrant size not
        // on an electric one.
        ChooseLine(win, kRowSymbols);
        EXPECT_TRUE(Enabled(win, 5005));
        mNetz->mMedium = 'G';
        ChooseLine(win, kRowFittings);
        EXPECT_TRUE(Enabled(win, 10001));
        ChooseLine(win, kRowSymbols);
        EXPECT_FALSE(Enabled(win, 5005));
        EXPECT_FALSE(Shown(win, 125));
        mNetz->mMedium = 'E';
        ChooseLine(win, kRowFittings);
        EXPECT_FALSE(Enabled(win, 10001));
        EXPECT_FALSE(Enabled(win, 12001));
        Press(win, 2);
    });
    EXPECT_EQ(0, IsGlobeViewerAvailable());
}

// Cancel and closing undo the changes of every page and of a nested
// dialog; OK keeps them, and Apply keeps what was applied.
TEST_F(ReprDlog, CancelRestoresEveryOptionVariable)
{
    gOptnGraf.MiniKno = 1;
    gOptnGraf.FachFillBg = 0;
    gUserSizes.FachLineSpace = 100;
    gOptnGraf.ChartConnect = 1;
    gOptnEdi.Dimens = 0;
    gOptnGraf.FachNodes = 1;
    const std::vector<unsigned char> before = SaveVarSnapshot();
    const auto change = [](WINDOW win) {
        ChooseLine(win, kRowNodes);
        Press(win, 5002);
        ChooseLine(win, kRowFachData);
        EXPECT_EQ(0, gOptnGraf.MiniKno) << "a page change stores the page left";
        Press(win, 5007);
        xvt_vobj_set_title(Ctl(win, 10002), "120");
        Press(win, 12002, 1); // one spin step up
        EXPECT_EQ("121", Title(win, 10002));
        ChooseLine(win, kRowCharts);
        Press(win, 5000);
        Press(win, kChartOptions);
        EXPECT_EQ(1, gOptnEdi.Dimens);
        ChooseLine(win, kRowNodes);
    };
    int runs = 0;
    for (const int end : {2, 0}) {
        Run([&](WINDOW win) {
            change(win);
            if (end)
                Press(win, end);
            // else: nobody answers, the dialog is closed as cancelled
        });
        EXPECT_EQ(++runs, mChart->mRuns) << "the nested dialog ran";
        EXPECT_EQ(before, SaveVarSnapshot()) << "end " << end;
    }

    Run([&](WINDOW win) {
        change(win);
        Press(win, 1);
    });
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(0, gOptnGraf.MiniKno);
    EXPECT_EQ(1, gOptnGraf.FachFillBg);
    EXPECT_EQ(121, gUserSizes.FachLineSpace);
    EXPECT_EQ(0, gOptnGraf.ChartConnect);
    EXPECT_EQ(1, gOptnEdi.Dimens);

    Dlg::SetCurPageRow(kRowNodes);
    Run([](WINDOW win) {
        Press(win, 5002); // MiniKno on again
        Press(win, 50);
        EXPECT_EQ(1, gOptnGraf.MiniKno);
        Press(win, 5000);
        ChooseLine(win, kRowGeneral);
        Press(win, 2);
    });
    EXPECT_EQ(1, gOptnGraf.MiniKno) << "applied";
    EXPECT_EQ(1, gOptnGraf.FachNodes) << "changed after Apply, then cancelled";

    // A follow-up dialog takes the changes along.
    const size_t mark = Trace().size();
    Dlg::SetCurPageRow(kRowNodes);
    Run([](WINDOW win) {
        Press(win, 5002);
        Press(win, 221);
        EXPECT_FALSE(xvt_vobj_is_valid(win)) << "closed for the layer dialog";
    });
    EXPECT_EQ(0, gOptnGraf.MiniKno);
    EXPECT_NE(Trace().find("Dialog 221", mark), std::string::npos) << "the layer dialog was asked for";
}

// A page of check boxes only hides the frame; switching the axes off and
// the schematic plan on is explained.
TEST_F(ReprDlog, CheckBoxPageAndItsNotes)
{
    gOptnGraf.XtoY = 1;
    gOptnGraf.Scheme = 0;
    const size_t mark = Trace().size();
    Dlg::SetCurPageRow(kRowAxes);
    Run([](WINDOW win) {
        EXPECT_FALSE(Shown(win, Dlg::CTL_FRAME));
        for (int n = 0; n < REPR_NUMFIELDS; ++n)
            EXPECT_FALSE(Shown(win, Dlg::CTL_FIRSTNUM + n));
        Press(win, 5000);
        Press(win, 5001);
        Press(win, 5001);
        Press(win, 1);
    });
    const std::string trace = Trace().substr(mark);
    EXPECT_EQ(1, Count(trace, "X nach Y ist ausgeschaltet")) << trace;
    EXPECT_EQ(1, Count(trace, "Der Schemaplan ist eingeschaltet")) << trace;
    EXPECT_EQ(0, gOptnGraf.XtoY);
    EXPECT_EQ(0, gOptnGraf.Scheme);
}

// The legend window opens the dialog on the legend page and puts the
// page back afterwards.
TEST_F(ReprDlog, LegendPageAroundTheLegendMenu)
{
    Dlg::SetCurPageRow(kRowPictures);
    SelectLegendPage();
    EXPECT_EQ(kRowLegend, Dlg::CurPageRow());
    Run([](WINDOW win) {
        EXPECT_EQ(kRowLegend, ListSel(win));
        EXPECT_EQ(10849, gApplState.HelpContext);
        Press(win, 2);
    });
    RestorePage();
    EXPECT_EQ(kRowPictures, Dlg::CurPageRow());
}

} // namespace
