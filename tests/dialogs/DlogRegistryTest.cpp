// The registered dialogs: the sixty entries in their order with numbers,
// help contexts, flags and bound variables, dialogs not built yet, the
// fixed numbers, dialog 112, the digitizer's calibration (its port counted
// from 1 only while it runs) and line settings, the preferences, the
// colour set-up with the palette editor, the extra options and the marking
// of objects, each driven through its template of the language bundle.
#include "tests/dialogs/DlogTestKit.h"
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/ColorSetupDlog.h"
#include "SOURCE/dialogs/DigiDlog.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/dialogs/PrefsDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuPredicates.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/ColorDialog.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;
using dlgtest::CtlTitle;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::Registered;
using dlgtest::SetCtlTitle;
using dlgtest::WhenOpen;

int Sel(WINDOW win, int id)
{
    return xvt_list_get_sel_index(xvt_win_get_ctl(win, id));
}

bool Drawn(const std::vector<std::string>& record, const char* what)
{
    return std::find(record.begin(), record.end(), what) != record.end();
}

class DlogRegistry : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        DlogFixture::SetUp();
        mSavedOptn = gOptn;
        mSavedDigi = gOptnDigi;
        mSavedColors = gColors;
        mSavedEdi = gOptnEdi;
        mSavedTool = gOptnTool;
        mSavedMap = xColorMap;
        RegisterVarDlogs();
        TakeDrawRecord();
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        kit::SetColorChoiceScript({});
        gOptn = mSavedOptn;
        gOptnDigi = mSavedDigi;
        gColors = mSavedColors;
        gOptnEdi = mSavedEdi;
        gOptnTool = mSavedTool;
        xColorMap = mSavedMap;
        for (int kind = 1; kind <= kLastWinType; ++kind)
            SetWinTypeShown(kind, 1);
        gKnfModified = 0;
        DlogFixture::TearDown();
    }

    // The variables a dialog binds, by their saved names.
    static std::vector<std::string> VarNames(CVarMapDlog* dlg)
    {
        std::vector<std::string> names;
        const int* list = dlg->VarList();
        for (; list && *list >= 0; ++list)
            names.emplace_back(*list ? VarSaveMap[*list].Name : "0");
        return names;
    }
    // "record count" of the bound variables, e.g. "gOptnDigi 2, gDigiData 6".
    static std::map<std::string, int> RecordCounts(CVarMapDlog* dlg)
    {
        std::map<std::string, int> counts;
        for (const std::string& name : VarNames(dlg))
            ++counts[name.substr(0, name.find('.'))];
        return counts;
    }

    decltype(gOptn) mSavedOptn;
    decltype(gOptnDigi) mSavedDigi;
    decltype(gColors) mSavedColors;
    decltype(gOptnEdi) mSavedEdi;
    decltype(gOptnTool) mSavedTool;
    std::array<int32_t, 16> mSavedMap{};
};

TEST_F(DlogRegistry, SixtyDialogsInTheirOrder)
{
    struct Entry {
        int no;
        const char* cls; // the class of a dialog not built yet; null for built ones
        int help;
        int redraw;
        int refresh;
    };
    const Entry table[] = {
        {109, nullptr, 2031800, 0, 1}, {169, nullptr, 0, 0, 0},
        {101, nullptr, 0, 1, 1}, {110, nullptr, 0, 0, 1},
        {113, nullptr, 10562, 0, 1}, {107, nullptr, 10309, 1, 1},
        {112, nullptr, 0, 1, 1}, {114, nullptr, 10601, 0, 0},
        {115, nullptr, 0, 0, 1}, {106, nullptr, 10533, 1, 1},
        {103, nullptr, 10307, 0, 1}, {125, nullptr, 10308, 0, 1},
        {116, nullptr, 10390, 0, 0}, {124, nullptr, 10393, 0, 0},
        {117, nullptr, 10738, 0, 0}, {118, nullptr, 10399, 0, 0},
        {119, nullptr, 10406, 0, 0}, {120, nullptr, 0, 0, 0},
        {121, nullptr, 10560, 0, 0}, {128, nullptr, 10384, 0, 0},
        {108, nullptr, 0, 0, 0}, {129, nullptr, 10292, 0, 0},
        {130, nullptr, 0, 0, 0}, {131, nullptr, 10278, 0, 0},
        {132, nullptr, 0, 0, 0}, {144, nullptr, 10411, 0, 0},
        {145, nullptr, 10279, 0, 0}, {175, nullptr, 10834, 0, 0},
        {195, nullptr, 10282, 0, 0}, {238, nullptr, 10283, 0, 0},
        {159, nullptr, 10281, 0, 0}, {160, nullptr, 10277, 0, 0},
        {171, nullptr, 10284, 0, 0}, {174, nullptr, 10300, 0, 0},
        {176, nullptr, 10888, 0, 0}, {186, nullptr, 0, 0, 0},
        {161, nullptr, 0, 0, 0}, {162, nullptr, 2032200, 0, 0},
        {163, nullptr, 10558, 0, 0}, {164, nullptr, 0, 0, 0},
        {190, nullptr, 10308, 1, 1}, {188, nullptr, 10285, 0, 0},
        {194, nullptr, 2020500, 0, 0}, {197, nullptr, 0, 0, 0},
        {198, nullptr, 10296, 0, 0}, {201, nullptr, 0, 0, 0},
        {203, nullptr, 10287, 0, 0}, {209, nullptr, 2010400, 0, 0},
        {215, nullptr, 0, 0, 0}, {217, nullptr, 0, 0, 0},
        {220, nullptr, 10290, 0, 0}, {221, nullptr, 10304, 0, 0},
        {230, nullptr, 10286, 0, 0}, {231, nullptr, 0, 0, 0},
        {234, "CVOSKViewerChartDlog", 0, 0, 0}, {235, nullptr, 0, 0, 0},
        {239, nullptr, 10605, 0, 0}, {240, nullptr, 10298, 0, 0},
        {243, nullptr, 0, 0, 0}, {244, nullptr, 10670, 0, 0},
    };
    ASSERT_EQ(60, int(std::size(table)));
    ASSERT_EQ(60, gDlgData.VarDlogCount);
    for (int i = 0; i < 60; ++i) {
        const Entry& e = table[i];
        CVarMapDlog* dlg = gDlgData.VarDlogs[size_t(i)];
        ASSERT_NE(nullptr, dlg) << i;
        EXPECT_EQ(e.no, dlg->ResId()) << "entry " << i;
        EXPECT_EQ(e.help, dlg->HelpId()) << e.no;
        EXPECT_EQ(e.redraw, dlg->RedrawFlag()) << e.no;
        EXPECT_EQ(e.refresh, dlg->RefreshFlag()) << e.no;
        const auto* pending = dynamic_cast<CPendingDlog*>(dlg);
        EXPECT_EQ(e.cls != nullptr, pending != nullptr) << e.no;
        if (e.cls && pending) {
            EXPECT_EQ(e.cls, pending->ClassName());
        }
    }

    // The plain dialogs' variables by name, and the records the built
    // subclasses bind.
    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{"gUserSizes.FachLineSpace", "gUserSizes.MaxFachDecimal", "gOptn.PlotValSpace",
                     "gOptnGraf.FachGroes", "gOptnGraf.FachNam", "gOptnGraf.FachCPos", "gOptnGraf.NoShortStrings",
                     "gOptnGraf.FachOnlyBlack"}),
              VarNames(Registered(112)));
    EXPECT_EQ((Names{"gOptnEdi.Dimens", "gOptnEdi.Lines", "gOptnEdi.Conv0ToSpace"}), VarNames(Registered(121)));
    EXPECT_EQ((Names{"gClipOptn.CopyAddLoad", "gClipOptn.CopyMakePNode"}), VarNames(Registered(161)));
    EXPECT_EQ((Names{"gConRuOptions.Offsetx", "gConRuOptions.Offsety", "gConRuOptions.SupplyTag",
                     "gConRuOptions.ReturnTag", "gConRuOptions.AutoSetLayer", "gConRuOptions.WaeFromAbn",
                     "gConRuOptions.WaeFromMeter", "gConRuOptions.WaeFromHau", "gConRuOptions.MakeMessPnts",
                     "gConRuOptions.CreatePipes"}),
              VarNames(Registered(171)));
    EXPECT_EQ((Names{"gOptnTool.BrandStationPress", "gOptnTool.BrandPressInSubNet", "gOptnTool.BrandHouseMaxHydCount",
                     "gOptnTool.BrandHouseMaxHydOffset", "gOptnTool.BrandHouseUseObjMeng",
                     "gOptnTool.BrandHouseLogSteps"}),
              VarNames(Registered(174)));
    EXPECT_EQ((Names{"gOptnTool.TraMinLen", "gOptnTool.TraDontStopAtJunctions", "gOptnTool.TraUseDeadEnds",
                     "gOptnTool.TraUseVens", "gOptnTool.TraMaxDMDiff", "gOptnTool.TraNoUniDiamDisjunkt",
                     "gOptnTool.TraMaxLen", "gOptnTool.TraNoUseFldOptDia"}),
              VarNames(Registered(231)));
    EXPECT_EQ((Names{"0", "gOptn.KyxReadOnly", "gOptn.EdiReadOnly", "gOptn.PicReadOnly", "gOptn.DenyNewElements"}),
              VarNames(Registered(209)));
    EXPECT_EQ((Names{"gOptnTool.CritMinPress", "gOptnTool.CritMinDiameter", "gOptnTool.UseSelection",
                     "gOptnTool.CritNoDeadEnds", "gOptnTool.CritMaxJuncOutflow", "gOptnTool.CritMinPipeFlow"}),
              VarNames(Registered(240)));
    EXPECT_EQ((Names{"gOptnTool.DMOptiFWMaxPressLoss", "gOptnTool.DMOptiFWMaxSpeed"}), VarNames(Registered(244)));
    EXPECT_EQ((Names{"gPipeDivideOptions.maxPipeLen"}), VarNames(Registered(230)));
    EXPECT_EQ((Names{"gOptnTool.SpuelBasisDatenPath"}), VarNames(Registered(243)));
    EXPECT_EQ((Names{"gOptnTool.UseSelection", "gOptnTool.OnlyWithHys", "gOptnTool.KeepOtherRoughs"}),
              VarNames(Registered(217)));
    using Counts = std::map<std::string, int>;
    EXPECT_EQ((Counts{{"gOptnDigi", 2}, {"gDigiData", 6}}), RecordCounts(Registered(109)));
    EXPECT_EQ((Counts{{"gOptnGraf", 1}, {"gNewObjPrefs", 1}, {"gOptnEdi", 5}, {"gOptn", 7}, {"gCalcOptions", 1}}),
              RecordCounts(Registered(113)));
    EXPECT_EQ((Counts{{"gOptnDigi", 8}}), RecordCounts(Registered(114)));
    EXPECT_EQ((Counts{{"gOptn", 7}, {"gUserSizes", 2}, {"gOptnEdi", 1}, {"gNewObjPrefs", 1}}),
              RecordCounts(Registered(162)));
    EXPECT_EQ((Counts{{"gColors", 17}, {"gOptnEdi", 1}}), RecordCounts(Registered(163)));
    EXPECT_EQ((Counts{{"gOptnTool", 6}}), RecordCounts(Registered(164)));

    // A second registration fills the registry up to its end, then refuses.
    RegisterVarDlogs();
    RegisterVarDlogs();
    EXPECT_EQ(MAXDLOGS, gDlgData.VarDlogCount);
    EXPECT_NE(Trace().find("i < MAXDLOGS"), std::string::npos);
}

// A dialog whose class is not built opens nothing and says so; numbers
// nothing handles are "Case Invalid"; the fixed numbers are handled.
TEST_F(DlogRegistry, DialogsNotBuiltAndFixedNumbers)
{
    gDlgData.Result = 1;
    EXPECT_EQ(-1, Registered(234)->Run(0));
    EXPECT_EQ(2, gDlgData.Result) << "counted as cancelled, never as a stale OK";
    std::string trace = Trace();
    EXPECT_NE(trace.find("Dialog 234 (CVOSKViewerChartDlog) is not available yet"), std::string::npos);
    EXPECT_EQ(trace.find("DIALOG-Event = E_CREATE"), std::string::npos) << "nothing opened";

    for (const int no : {20478, 152, 248}) {
        const size_t mark = Trace().size();
        RunDlog(no);
        trace = Trace().substr(mark);
        EXPECT_NE(trace.find("Case Invalid"), std::string::npos) << no;
        EXPECT_NE(trace.find(std::to_string(no)), std::string::npos) << no;
    }
    // What could not be shown redraws nothing.
    EXPECT_FALSE(Drawn(TakeDrawRecord(), "InvalidateGrafWin"));
}

// Every dialog entry of the menus is greyed while its dialog cannot be
// opened (a registered class not built yet, a number nothing opens), and
// keeps its own predicate's answer otherwise. The catalogue dialogs of the
// table definitions (cables, transformers, generators, streets) open.
TEST_F(DlogRegistry, MenuEntriesOfDialogsThatCannotOpenAreGreyed)
{
    std::vector<int> pending;
    for (int i = 0; i < gDlgData.VarDlogCount; ++i) {
        CVarMapDlog* dlg = gDlgData.VarDlogs[size_t(i)];
        EXPECT_EQ(dynamic_cast<CPendingDlog*>(dlg) == nullptr, IsDlogAvailable(dlg->ResId()) == 1) << dlg->ResId();
        if (dynamic_cast<CPendingDlog*>(dlg))
            pending.push_back(dlg->ResId());
    }
    EXPECT_EQ(1, int(pending.size()));
    for (const int no : {10859, 152})
        EXPECT_EQ(0, IsDlogAvailable(no)) << no;
    for (const int no : {146, 147, 149, 151, 109, 162, 209, 153, 154, 155, 157, 158, 179, 191, 233, 20474, 20475,
                         20476, 20477})
        EXPECT_EQ(1, IsDlogAvailable(no)) << no;
    {
        // With the table definitions built, and in an electrical network,
        // the cable, transformer and generator types and the streets are
        // offered.
        zlxtest::TypeTablesScope tables(mScratch.path(), false);
        const char medium = gNetzMngr->mMedium;
        gNetzMngr->mMedium = 'E';
        for (const int no : {177, 178, 182, 192}) {
            EXPECT_EQ(1, IsDlogAvailable(no)) << no;
            EXPECT_EQ(0, MenuDisableCatalogueDlog(no)) << no;
        }
        gNetzMngr->mMedium = medium;
    }

    // A network open for writing and nothing busy: only the dialog decides.
    gNetzMngr->mReadOnly = 0;
    int greyed = 0;
    int dialogs = 0;
    for (MenuItemDef* table : {gFileMenuItems, gEditMenuItems, gSettingsMenuItems, gToolsMenuItems, gViewMenuItems,
                               gEditorMenuItems, gHelpMenuItems})
        for (MenuItemDef* e = table; MenuItemNotEnd(e); ++e) {
            if (e->IntHandler != MenuRunDlog)
                continue;
            ++dialogs;
            ASSERT_NE(nullptr, e->DisablePred) << e->Id;
            const bool available = IsDlogAvailable(e->Arg) == 1;
            if (!available) {
                ++greyed;
                EXPECT_NE(0, e->DisablePred(e->Arg)) << "command " << e->Id << ", dialog " << e->Arg;
            } else if (table != gEditorMenuItems && e->Arg != 106 && e->Arg != 171 &&
                       !(e->Arg >= 20474 && e->Arg <= 20477)) {
                // The print layout waits for the preview; the storm-water
                // curve dialogs also wait for a storm-water network, the
                // return network for a thermal one, the editor menu's
                // dialogs for a table editor.
                EXPECT_EQ(0, e->DisablePred(e->Arg)) << "command " << e->Id << ", dialog " << e->Arg;
            }
        }
    EXPECT_GT(greyed, 0) << "of " << dialogs;
    EXPECT_LT(greyed, dialogs);
}

TEST_F(DlogRegistry, Dialog151EditsTheStyleListThenRebuildsTheStyleMenuAndRedraws)
{
    constexpr int kStylePopup = 8;
    MenuItemDef* const savedPopup = gMenuPopups[kStylePopup].Items;
    std::unique_ptr<CStyle> style = CStyleMngr::NewStyle(COLORSTYLE);
    std::snprintf(style->mName, sizeof style->mName, "%s", "Druck");
    ASSERT_EQ(gStyleMngr.AppendStyle(std::move(style)), 0);
    ASSERT_EQ(gStyleMngr.BuildStyleMenu(), 0);
    ASSERT_STREQ(gMenuPopups[kStylePopup].Items[0].Title, "Druck");

    // The user clears the style's check box (the style is no longer
    // usable) and confirms.
    std::string shown;
    const int watch = kit::AddEventWatcher([&shown](WINDOW win, const EVENT& ev) {
        const WINDOW list = xvt_win_get_ctl(win, 17);
        if (ev.type != E_CREATE || list == NULL_WIN)
            return;
        kit::PostToGuiThread([win, list, &shown] {
            char title[256] = {};
            char line[256] = {};
            shown = std::string(xvt_vobj_get_title(win, title, sizeof title)) + ": " +
                    xvt_list_get_elt(list, 0, line, sizeof line);
            kit::SetListClickPoint(list, PNT{2, 4});
            xvt_list_set_sel(list, 0, true);
            Press(win, 17);
            Press(win, 1);
        });
    });
    const size_t mark = Trace().size();
    (void)TakeDrawRecord();
    RunDlog(151);
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(shown, "Darstellungsstile: Druck");
    EXPECT_EQ(gStyleMngr.Style(0)->mUsable, 0);
    // The style menu is built again from the changed list, with the menu
    // bar, and the graphic window is redrawn.
    EXPECT_FALSE(MenuItemNotEnd(&gMenuPopups[kStylePopup].Items[0]));
    EXPECT_NE(Trace().substr(mark).find("Constructing Menu Tree"), std::string::npos);
    EXPECT_TRUE(Drawn(TakeDrawRecord(), "InvalidateGrafWin"));
    gStyleMngr.DeleteAll();
    gMenuPopups[kStylePopup].Items = savedPopup;
}

TEST_F(DlogRegistry, Dialog112StoresItsEightVariablesAndRedraws)
{
    gNetzMngr->mSetVisiblesMs = -1;
    WhenOpen(112, [](WINDOW win) {
        const struct {
            int ctl;
            const char* text;
        } edits[] = {{1215, "120"}, {1208, "3"}, {1015, "7"}};
        for (const auto& e : edits)
            SetCtlTitle(win, e.ctl, e.text);
        for (const int box : {1007, 1008, 1174, 1212, 1426})
            xvt_ctl_set_checked(xvt_win_get_ctl(win, box), box != 1008);
        Press(win, 1);
    });
    RunDlog(112);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(120, gUserSizes.FachLineSpace);
    EXPECT_EQ(3, gUserSizes.MaxFachDecimal);
    EXPECT_EQ(7, gOptn.PlotValSpace);
    EXPECT_EQ((std::vector<int>{1, 0, 1, 1, 1}),
              (std::vector<int>{gOptnGraf.FachGroes, gOptnGraf.FachNam, gOptnGraf.FachCPos, gOptnGraf.NoShortStrings,
                                gOptnGraf.FachOnlyBlack}));
    EXPECT_GE(gNetzMngr->mSetVisiblesMs, 0.0) << "the visibility was recomputed";
    EXPECT_TRUE(Drawn(TakeDrawRecord(), "InvalidateGrafWin"));
}

// The port is counted from 1 while the dialog runs (its line settings
// show COM2 for the stored 1) and from 0 again after OK, after Cancel and
// when the template cannot be made.
TEST_F(DlogRegistry, DigitizerPortCountsFromOneOnlyWhileOpen)
{
    gOptnDigi.Active = 0;
    gDigiData.x0Wrld = 10;
    struct Case {
        int button;  // ending dialog 109
        int chosen;  // port line chosen in the line settings, -1: not opened
        int stored;
    };
    for (const Case& c : {Case{1, -1, 1}, Case{2, -1, 1}, Case{2, 3, 3}, Case{1, 0, 0}}) {
        gOptnDigi.Port = 1;
        WhenOpen(109, [c](WINDOW win) {
            EXPECT_EQ(2, gOptnDigi.Port);
            EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(win, CDigiDlog::CTL_ACTIVE)));
            EXPECT_TRUE(Enabled(win, CDigiDlog::CTL_KONFIG)) << "the tablet is off";
            EXPECT_EQ("m", CtlTitle(win, CDigiDlog::CTL_WIDTH_UNIT));
            EXPECT_EQ("10.00000", CtlTitle(win, 1043));
            if (c.chosen >= 0) {
                WhenOpen(114, [c](WINDOW konf) {
                    const WINDOW port = xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_PORT);
                    char text[32] = {};
                    xvt_list_get_elt(port, xvt_list_get_sel_index(port), text, sizeof text);
                    EXPECT_STREQ("COM2", text);
                    xvt_list_set_sel(port, c.chosen, true);
                    Press(konf, 1);
                });
                Press(win, CDigiDlog::CTL_KONFIG);
            }
            Press(win, c.button);
        });
        RunDlog(109);
        EXPECT_EQ(c.stored, gOptnDigi.Port) << c.button << " " << c.chosen;
        EXPECT_EQ(0, CDigiDlog::PortOffset());
    }
    // With the tablet on the settings are locked.
    gOptnDigi.Active = 1;
    WhenOpen(109, [](WINDOW win) {
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, CDigiDlog::CTL_ACTIVE)));
        EXPECT_FALSE(Enabled(win, CDigiDlog::CTL_KONFIG));
        Press(win, 2);
    });
    RunDlog(109);
    // No template: the run fails before the dialog, the port stays 1.
    gOptnDigi.Port = 1;
    const res::Bundle* bundle = gResourceLib;
    gResourceLib = nullptr;
    const int result = Registered(109)->Run(0);
    gResourceLib = bundle;
    EXPECT_EQ(-1, result);
    EXPECT_EQ(1, gOptnDigi.Port);
    EXPECT_EQ(0, CDigiDlog::PortOffset());
    kit::TakeQuestionLog();
}

// Typing into a world coordinate forgets the cadastre sheet's name; with
// the tablet off the settings button is enabled and opens the line
// settings nested, which select the port counted from 0.
TEST_F(DlogRegistry, DigitizerLineSettings)
{
    gOptnDigi.Active = 0;
    gOptnDigi.Port = 2;
    gOptnDigi.Baud = 9600;
    gOptnDigi.Data = 8;
    gOptnDigi.Stop = 1;
    std::snprintf(gOptnDigi.Pari, sizeof gOptnDigi.Pari, "E");
    WhenOpen(109, [](WINDOW win) {
        SetCtlTitle(win, CDigiDlog::CTL_SHEET_NAME, "Blatt 7");
        Press(win, 1044);
        EXPECT_EQ("", CtlTitle(win, CDigiDlog::CTL_SHEET_NAME));
        EXPECT_TRUE(Enabled(win, CDigiDlog::CTL_KONFIG));
        WhenOpen(114, [](WINDOW konf) {
            EXPECT_EQ(2, Sel(konf, CDigiKonfDlog::CTL_PORT)) << "COM3";
            EXPECT_EQ("9600", [&] {
                char text[32] = {};
                const WINDOW baud = xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_BAUD);
                xvt_list_get_elt(baud, xvt_list_get_sel_index(baud), text, sizeof text);
                return std::string(text);
            }());
            EXPECT_EQ(1, Sel(konf, CDigiKonfDlog::CTL_DATA));
            EXPECT_EQ(0, Sel(konf, CDigiKonfDlog::CTL_STOP));
            EXPECT_EQ(3, xvt_list_count_all(xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_PARITY)));
            EXPECT_EQ(1, Sel(konf, CDigiKonfDlog::CTL_PARITY)) << "the text that starts with E";
            xvt_list_set_sel(xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_PORT), 0, true);
            xvt_list_set_sel(xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_PARITY), 2, true);
            xvt_list_set_sel(xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_STOP), 1, true);
            // The display switch asks first; No clears it again.
            kit::PushScriptedAnswer(1);
            Press(konf, CDigiKonfDlog::CTL_DISPLAY);
            EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(konf, CDigiKonfDlog::CTL_DISPLAY)));
            Press(konf, 1);
        });
        Press(win, CDigiDlog::CTL_KONFIG);
        Press(win, 2);
    });
    RunDlog(109);
    EXPECT_EQ(0, gOptnDigi.Port) << "COM1, counted from 0 after the dialog";
    EXPECT_STREQ("O", gOptnDigi.Pari);
    EXPECT_EQ(2, gOptnDigi.Stop);
    EXPECT_EQ(0, gOptnDigi.Display);
    EXPECT_NE(Trace().find(GetStr1(1574)), std::string::npos) << "the display question was asked";
}

// Mode 203 hides the network's controls and redraws nothing; otherwise OK
// brings the windows up to date and a search width below 2 becomes 1.
TEST_F(DlogRegistry, PreferencesByMode)
{
    for (const int mode : {CPreferencesDialog::MODE_START, 0}) {
        gOptn.SearchWStr = 0;
        gOptn.ShowObjNoZoom = 0;
        kit::PostToGuiThread([mode] {
            const WINDOW win = Registered(162)->Win();
            ASSERT_NE(NULL_WIN, win);
            EXPECT_EQ("m", CtlTitle(win, CPreferencesDialog::CTL_GRID_UNIT));
            for (const int id : {1027, 4028, 1123, 1493, 2493, 1613, 6001, 3711, 163, 121, 6100, 113})
                EXPECT_EQ(mode != CPreferencesDialog::MODE_START,
                          xvt_vobj_is_visible(xvt_win_get_ctl(win, id)))
                    << id;
            EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 1225)));
            EXPECT_TRUE(Enabled(win, 1711));
            Press(win, CPreferencesDialog::CTL_NO_ZOOM);
            EXPECT_FALSE(Enabled(win, 1711)) << "the scale only without 'at every zoom'";
            EXPECT_FALSE(Enabled(win, 2711));
            Press(win, 1);
        });
        TakeDrawRecord();
        RunDlogByNo(162, mode);
        EXPECT_EQ(1, gOptn.ShowObjNoZoom);
        const auto drawn = TakeDrawRecord();
        if (mode == CPreferencesDialog::MODE_START) {
            EXPECT_FALSE(Drawn(drawn, "InvalidateGrafWin"));
            EXPECT_EQ(0, gOptn.SearchWStr);
        } else {
            EXPECT_TRUE(Drawn(drawn, "InvalidateGrafWin"));
            EXPECT_EQ(1, gOptn.SearchWStr);
        }
    }
}

// Button 6100: the check list over the window kinds but 0 and 7, one flag
// each.
TEST_F(DlogRegistry, PreferencesEditTheShownWindowKinds)
{
    int rows = 0;
    std::string title;
    WhenOpen(162, [&rows, &title](WINDOW win) {
        kit::PostToGuiThread([&rows, &title] {
            const WINDOW list = CheckListDlogWin();
            ASSERT_NE(NULL_WIN, list);
            rows = xvt_list_count_all(xvt_win_get_ctl(list, NLDLG_LIST));
            char text[256] = {};
            xvt_vobj_get_title(list, text, sizeof text);
            title = text;
            EXPECT_EQ(CPreferencesDialog::KINDS_HELP, gApplState.HelpContext);
            Press(list, NLDLG_ALL_OFF);
            Press(list, 1);
        });
        Press(win, CPreferencesDialog::CTL_SUBWIN_KINDS);
        EXPECT_EQ(CPreferencesDialog::HELP_CONTEXT, gApplState.HelpContext);
        Press(win, 2);
    });
    RunDlog(162);
    EXPECT_EQ(kLastWinType - 1, rows);
    EXPECT_EQ(GetStr1(CPreferencesDialog::TXT_KINDS_TITLE), title);
    for (int kind = 1; kind <= kLastWinType; ++kind)
        EXPECT_EQ(kind == 7 ? 1 : 0, IsWinTypeShown(kind)) << kind;
}

// Ticking the dark background presets the colour lists for a dark plan,
// clearing it for a light one.
TEST_F(DlogRegistry, ColourSetupPresetsForTheBackground)
{
    gColors.WhiteOnBlack = 0;
    gColors.PictBg = 9;
    gColors.EdiTxResult = 4;
    const struct {
        int var;
        int light;
        int dark;
    } presets[] = {{266, 1, 0}, {331, 1, 0}, {210, 0, 1}, {326, 0, 1}, {209, 9, 0},
                   {324, 2, 10}, {325, 4, 11}, {328, 8, 9}, {330, 8, 9}, {332, 9, 8}};
    WhenOpen(163, [&presets](WINDOW win) {
        for (const bool dark : {true, false}) {
            Press(win, CColorSetupDialog::CTL_DARK);
            EXPECT_EQ(dark, xvt_ctl_is_checked(xvt_win_get_ctl(win, CColorSetupDialog::CTL_DARK)));
            EXPECT_EQ(dark ? 0x303030 : 0xA0A0A0, xColorMap[8]) << "the grey shades at once";
            for (const auto& p : presets)
                EXPECT_EQ(GetColorNoByXvtColor(dark ? p.dark : p.light) - 1, Sel(win, 1000 + p.var))
                    << p.var << (dark ? " dark" : " light");
        }
        Press(win, CColorSetupDialog::CTL_DARK);
        Press(win, 1);
    });
    RunDlog(163);
    EXPECT_EQ(1, gColors.WhiteOnBlack);
    EXPECT_EQ(0, gColors.PictBg);
    EXPECT_EQ(11, gColors.EdiTxResult);
    SetGreyShades(0);
}

// The palette editor: Cancel at either question changes nothing, the third
// button restores the colour table, OK hands the 16 colours to the chooser
// with red and blue exchanged and takes back what it confirms.
TEST_F(DlogRegistry, PaletteEditorThroughTheColourChooser)
{
    ResetColorMap();
    xColorMap[5] = 0x00123456;
    int chooserRuns = 0;
    kit::SetColorChoiceScript([&chooserRuns](kit::ColorChoice& c) {
        ++chooserRuns;
        EXPECT_EQ(0x00FF0000u, c.custom[12]) << "kit blue 0x030000FF is the system's 0x00FF0000";
        EXPECT_EQ(0x00563412u, c.custom[5]);
        EXPECT_EQ(0x00000090u, c.custom[2]) << "dark red";
        EXPECT_EQ(c.custom[2], c.color) << "the third colour first";
        c.custom[5] = 0x0000FF00; // green
        c.custom[7] = 0x00332211;
        return 1;
    });
    kit::PushScriptedAnswer(1); // Cancel at the first question
    EditColorPalette();
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(1); // Cancel at the second
    EditColorPalette();
    EXPECT_EQ(0x00123456, xColorMap[5]);
    EXPECT_EQ(0, chooserRuns);
    EXPECT_FALSE(Drawn(TakeDrawRecord(), "InvalidateGrafWin"));

    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(0);
    EditColorPalette();
    EXPECT_EQ(1, chooserRuns);
    EXPECT_EQ(0x0000FF00, xColorMap[5]);
    EXPECT_EQ(0x00112233, xColorMap[7]);
    EXPECT_EQ(0x00900000, xColorMap[2]) << "unchanged colours come back as they were";
    EXPECT_TRUE(Drawn(TakeDrawRecord(), "InvalidateGrafWin"));

    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(2); // the third button, text 229
    EditColorPalette();
    EXPECT_EQ(1, chooserRuns);
    EXPECT_EQ(0x06FFFF00, xColorMap[5]) << "the initial yellow";
    EXPECT_EQ(0x00800080, xColorMap[7]);

    // A chooser that is cancelled keeps the table.
    kit::SetColorChoiceScript([](kit::ColorChoice& c) {
        c.custom.fill(0);
        return 0;
    });
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(0);
    EditColorPalette();
    EXPECT_EQ(0x06FFFF00, xColorMap[5]);
}

// 113 fills its log-table list from its texts and stores the chosen line.
TEST_F(DlogRegistry, ExtraOptionsStoreTheLogTableLine)
{
    gOptn.DelBerLogDbf = 1;
    gOptnGraf.EditAllFlds = 0;
    WhenOpen(113, [](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, 1499);
        EXPECT_EQ(3, xvt_list_count_all(list));
        EXPECT_EQ(1, xvt_list_get_sel_index(list));
        EXPECT_FALSE(Enabled(win, 1499)) << "the network is not electrical";
        xvt_list_set_sel(list, 2, true);
        Press(win, 1051);
        Press(win, 1);
    });
    RunDlog(113);
    EXPECT_EQ(2, gOptn.DelBerLogDbf);
    EXPECT_EQ(1, gOptnGraf.EditAllFlds);
    EXPECT_NE(Trace().find("Alle Felder bearbeitbar"), std::string::npos) << "ticking it warns";
}

// 164: each text follows its check box, OK only with one ticked; OK closes
// the dialog itself and selects the objects of the chosen zone.
TEST_F(DlogRegistry, MarkObjectsByZone)
{
    Table(KNOMNGR, {{"ZOLVEXID", 'C', 20, 0}, {"ZONE", 'C', 10, 0}}, {{"K1", "Nord"}, {"K2", "Sued"}, {"K3", "nord"}},
          {{CFldMap::kZone, "ZONE"}});
    for (int32_t n = 1; n <= 3; ++n) {
        auto* node = dynamic_cast<CKnoObj*>(Node(n));
        ASSERT_NE(nullptr, node);
        node->SetStateBits(KNOSTATE_ACTIVE);
        node->mLayerWord |= LAYER_VISIBLE;
    }
    gOptnTool.WantMarkByTeilnetz = 0;
    gOptnTool.WantMarkByZone = 0;
    gOptnTool.WantMarkByGebiet = 0;
    WINDOW seen = NULL_WIN;
    WhenOpen(164, [&seen](WINDOW win) {
        seen = win;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(Enabled(win, 1372 + i)) << i;
        EXPECT_FALSE(Enabled(win, 1));
        Press(win, 1370);
        EXPECT_TRUE(Enabled(win, 1373));
        EXPECT_FALSE(Enabled(win, 1372));
        EXPECT_TRUE(Enabled(win, 1));
        SetCtlTitle(win, 1373, "NORD");
        Press(win, 1);
    });
    RunDlog(164);
    EXPECT_FALSE(xvt_vobj_is_valid(seen));
    EXPECT_EQ(1, gDlgData.Destroyed);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(1, gOptnTool.WantMarkByZone);
    EXPECT_STREQ("NORD", gOptnTool.MarkZoneCompStr);
    const auto Picked = [this](int32_t n) { return dynamic_cast<CKyxDrawObj*>(Node(n))->Selected() ? 1 : 0; };
    EXPECT_EQ((std::vector<int>{1, 0, 1}),
              (std::vector<int>{Picked(1), Picked(2), Picked(3)}));
}

} // namespace
