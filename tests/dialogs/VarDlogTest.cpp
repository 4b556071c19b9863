// Variable dialogs: option variables as control texts and back, the spin
// step, loading variable lists, the shared event handling of the registered
// dialogs (OK, Cancel, Apply in a nested dialog, follow-up buttons, the
// unattended rule), opening by number, and the field marks of a table made
// by GDAL.
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "res/Bundle.h"
#include "tests/support/GdalTables.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace zlxtest;

// Option-table numbers used below.
constexpr int kScalPrnt = 2;          // float, kept within 0.001 .. 10
constexpr int kUserWrldScale = 171;   // double "%11.4lf"
constexpr int kExtrVal = 108;         // text of 34 bytes
constexpr int kLineType0 = 339;       // 12 bytes of dash and gap lengths
constexpr int kMedium = 313;          // 1-byte integer
constexpr int kNearDiff = 610;        // float "%4.2f", step 0.1
constexpr int kFachLineSpace = 215;   // integer "%3d" in dialog 112
constexpr int kFachGroes = 7;         // check box in dialog 112
constexpr int kEdiDimens = 84;        // check box in dialog 121
constexpr int kRoutAuxFld = 495;      // field reference list
// Dialogs made for these tests only, numbers no registered dialog has.
constexpr int kParentDlg = 133;
constexpr int kFollowDlg = 150;
constexpr int kNoTemplateDlg = 9994;
constexpr int kFieldDlg = 9995;
// Dialogs of one control each, made for single tests: numbers far above
// every template of the language bundles, whose template would win.
constexpr int kColorListDlg = 9991;
constexpr int kSpinDlg = 9992;

EVENT Control(int id)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    return ev;
}

void Click(WINDOW win, int id)
{
    EVENT ev = Control(id);
    xvt_win_dispatch_event(win, &ev);
}

std::string Title(WINDOW win, int id)
{
    char text[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
    return text;
}

// The dialog window of the innermost open dialog (the last one made).
WINDOW sOpen = NULL_WIN;

class VarDlog : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gTraceLevel = 1;
        // The scripts below stand for the user.
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        gKnfModified = 0;
        RegisterVarDlogs();
        // A parent with a nested-dialog button (121), a follow-up button
        // (150) and one check box; the follow-up dialog 150 with one check
        // box; 9994 registered without a template.
        RegisterDlgLayout(kParentDlg, 300, 200);
        RegisterDlgControls(kParentDlg, {{WC_CHECKBOX, 1000 + kFachGroes, {10, 10, 30, 200}, "Groesse"},
                                         {WC_PUSHBUTTON, 121, {40, 10, 60, 100}, "Editor"},
                                         {WC_PUSHBUTTON, kFollowDlg, {70, 10, 90, 100}, "Weiter"},
                                         {WC_PUSHBUTTON, 50, {100, 10, 120, 100}, "Anwenden"},
                                         {WC_PUSHBUTTON, 1, {150, 10, 170, 100}, "OK"},
                                         {WC_PUSHBUTTON, 2, {150, 110, 170, 200}, "Abbrechen"}});
        RegisterDlgLayout(kFollowDlg, 300, 200);
        RegisterDlgControls(kFollowDlg, {{WC_CHECKBOX, 1000 + kEdiDimens, {10, 10, 30, 200}, "Einheiten"},
                                         {WC_PUSHBUTTON, 1, {150, 10, 170, 100}, "OK"},
                                         {WC_PUSHBUTTON, 2, {150, 110, 170, 200}, "Abbrechen"}});
        static const int kParentVars[] = {kFachGroes, -1};
        static const int kFollowVars[] = {kEdiDimens, -1};
        static const int kFieldVars[] = {kRoutAuxFld, kEdiDimens, -1};
        (void)RegisterVarDlog(new Watched(kParentDlg, 0, 0, 1, kParentVars));
        (void)RegisterVarDlog(new Watched(kFollowDlg, 0, 0, 0, kFollowVars));
        (void)RegisterVarDlog(new Watched(kNoTemplateDlg, 0, 0, 0, kFollowVars));
        (void)RegisterVarDlog(new Watched(kFieldDlg, 0, 0, 1, kFieldVars));
        RegisterDlgLayout(kFieldDlg, 300, 200);
        RegisterDlgControls(kFieldDlg, {{WC_LBOX, 1000 + kRoutAuxFld, {10, 10, 100, 200}, ""},
                                  {WC_CHECKBOX, 1000 + kEdiDimens, {110, 10, 130, 200}, "Einheiten"},
                                  {WC_PUSHBUTTON, 1, {150, 10, 170, 100}, "OK"},
                                  {WC_PUSHBUTTON, 2, {150, 110, 170, 200}, "Abbrechen"}});
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        kit::SetUnattended(true);
        gTraceLevel = 0;
        sOpen = NULL_WIN;
        xvt_app_destroy();
        ClientIDFixture::TearDown();
    }

    // A plain variable dialog that remembers its window for the scripts.
    class Watched : public CVarMapDlog {
    public:
        using CVarMapDlog::CVarMapDlog;
        long EventHandler(WINDOW win, EVENT* ev) override
        {
            if (ev->type == E_CREATE)
                sOpen = win;
            return CVarMapDlog::EventHandler(win, ev);
        }
    };

    // Runs `script` on the dialog once it is open (with the next events).
    static void OnOpen(std::function<void(WINDOW)> script)
    {
        kit::PostToGuiThread([script] { script(sOpen); });
    }
    // The same for registered dialog `no`.
    static void OnOpen(int no, std::function<void(WINDOW)> script)
    {
        kit::PostToGuiThread([no, script] {
            for (int i = 0; i < gDlgData.VarDlogCount; ++i)
                if (gDlgData.VarDlogs[i]->ResId() == no)
                    script(gDlgData.VarDlogs[i]->Win());
        });
    }

    static int32_t& Int(int no) { return *std::get<int32_t*>(VarSaveMap[no].Address); }
};

TEST_F(VarDlog, VariablesAsTextsAndBack)
{
    // A double that prints as 0 is shown again with "%f", without zeros.
    gOptnPrn.UserWrldScale = 0.00001;
    EXPECT_EQ("0.00001", FormatVar(kUserWrldScale));
    gOptnPrn.UserWrldScale = 2.5;
    EXPECT_EQ("2.5000", FormatVar(kUserWrldScale)) << "the format's own zeros stay";

    struct Case {
        int no;
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{kNearDiff, "12,5", "12.50"}, Case{kScalPrnt, "0", "0.001"},
                          Case{kScalPrnt, "25", "10.00"}, Case{kScalPrnt, "0,5", "0.50"},
                          Case{kLineType0, "4;1;1;1", "4,1, 1,1"}, Case{kMedium, "300", "255"},
                          Case{kMedium, "-4", "0"}, Case{kFachLineSpace, " 42 ", "42"}}) {
        EXPECT_EQ(0, WriteVarFromText(c.no, c.typed)) << c.typed;
        EXPECT_EQ(c.shown, FormatVar(c.no)) << c.no << " " << c.typed;
    }
    ASSERT_EQ(0, WriteVarFromText(kScalPrnt, "0"));
    EXPECT_FLOAT_EQ(0.001f, gUserSizes.ScalPrnt);
    EXPECT_NE(Trace().find("300 is outside 0 .. 255, 255 is kept"), std::string::npos) << "never wrapped to 44";

    // Dash and gap bytes: pairs until a pair of zeros.
    const char bytes[12] = {5, 2, 1, 2, 0, 0, 7, 7};
    std::memcpy(gOptnGraf.LineTypes[0], bytes, sizeof bytes);
    EXPECT_EQ("5,2, 1,2", FormatVar(kLineType0));
    ASSERT_EQ(0, WriteVarFromText(kLineType0, "4;1;1;1"));
    EXPECT_EQ(0, std::memcmp(gOptnGraf.LineTypes[0], "\4\1\1\1\0\0\0\0\0\0\0\0", 12));

    // A text of 34 bytes takes 32 characters, umlauts kept in the OEM form.
    const std::string long40(40, 'x');
    ASSERT_EQ(0, WriteVarFromText(kExtrVal, long40.c_str()));
    EXPECT_EQ(std::string(32, 'x'), FormatVar(kExtrVal));
    ASSERT_EQ(0, WriteVarFromText(kExtrVal, "Stra\xDF" "e"));
    EXPECT_EQ("Stra\xDF" "e", FormatVar(kExtrVal));
}

// A template makes its controls with their kinds, texts and places, modal
// or modeless alike.
TEST_F(VarDlog, TemplateMakesItsControls)
{
    const res::DialogTemplate* t = gResourceLib->Dialog(112);
    ASSERT_NE(nullptr, t);
    for (const WIN_TYPE kind : {WD_MODAL, WD_MODELESS}) {
        const WINDOW win = xvt_dlg_create_res(kind, 112, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, win);
        EXPECT_EQ(kind, xvt_vobj_get_type(win));
        for (const res::DialogControl& c : t->Controls) {
            const WINDOW ctl = xvt_win_get_ctl(win, c.Id);
            ASSERT_NE(NULL_WIN, ctl) << c.Id;
            char text[256] = {};
            EXPECT_EQ(c.Title, xvt_vobj_get_title(ctl, text, sizeof text)) << c.Id;
            RCT rct{};
            xvt_vobj_get_client_rect(ctl, &rct);
            EXPECT_EQ(c.Right - c.Left, rct.right - rct.left) << c.Id;
            EXPECT_EQ(c.Bottom - c.Top, rct.bottom - rct.top) << c.Id;
        }
        EXPECT_EQ(WC_VSCROLL, xvt_vobj_get_type(xvt_win_get_ctl(win, 3215)));
        EXPECT_EQ(WC_EDIT, xvt_vobj_get_type(xvt_win_get_ctl(win, 1215)));
        EXPECT_EQ(WC_CHECKBOX, xvt_vobj_get_type(xvt_win_get_ctl(win, 1007)));
        xvt_vobj_destroy(win);
    }
    // A number that neither the bundle nor any test of this program gives a
    // layout makes no dialog.
    constexpr int kNoTemplate = 31987;
    EXPECT_EQ(NULL_WIN, xvt_dlg_create_res(WD_MODAL, kNoTemplate, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0));
}

// Colour lists show their lines in the colour table's order: the variable
// holds the colour value, not the line.
TEST_F(VarDlog, ColourListsTranslateThroughTheColourTable)
{
    constexpr int kPictBg = 209;
    gColors.PictBg = 9;
    static const int kVars[] = {kPictBg, -1};
    RegisterDlgLayout(kColorListDlg, 300, 200);
    RegisterDlgControls(kColorListDlg, {{WC_LBOX, 1000 + kPictBg, {10, 10, 150, 200}, ""},
                              {WC_PUSHBUTTON, 1, {160, 10, 180, 100}, "OK"}});
    OnOpen([](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, 1000 + kPictBg);
        EXPECT_EQ(16, xvt_list_count_all(list));
        EXPECT_EQ(2, xvt_list_get_sel_index(list)) << "value 9 is the third line";
        xvt_list_set_sel(list, 4, true);
        Click(win, 1);
    });
    Watched dlg(kColorListDlg, 0, 0, 0, kVars);
    EXPECT_EQ(1, dlg.Run(0));
    EXPECT_EQ(15, gColors.PictBg) << "the fifth line is value 15";
}

TEST_F(VarDlog, LoadingVariableLists)
{
    const int list[] = {0, 215, 9999, 7, -1};
    EXPECT_EQ(4, LoadVarNos(list));
    EXPECT_EQ((std::array<int16_t, 5>{0, 215, 0, 7, -1}),
              (std::array<int16_t, 5>{gDlgData.Vars[0], gDlgData.Vars[1], gDlgData.Vars[2], gDlgData.Vars[3],
                                      gDlgData.Vars[4]}));
    EXPECT_NE(Trace().find("9999"), std::string::npos);
    std::vector<int> many(45, 7);
    many.push_back(-1);
    EXPECT_EQ(39, LoadVarNos(many.data())) << "at most 39, the 40th slot ends the list";
    EXPECT_EQ(-1, gDlgData.Vars[39]);
    EXPECT_NE(Trace().find("i < MAXDLGVARS - 1"), std::string::npos);
}

TEST_F(VarDlog, SpinShowsTheStepUntilOk)
{
    gCheckNodes.NearNodeErrMaxDiff = 0.3f;
    OnOpen([](WINDOW win) {
        SpinVarCtl(win, kNearDiff, 0);
        EXPECT_EQ("0.40", Title(win, 1000 + kNearDiff)) << "snapped to the step, in the variable's format";
        EXPECT_FLOAT_EQ(0.3f, gCheckNodes.NearNodeErrMaxDiff) << "kept until OK";
        xvt_vobj_set_title(xvt_win_get_ctl(win, 1000 + kNearDiff), "0");
        EVENT down = Control(3000 + kNearDiff);
        down.v.ctl.ci.v.scroll.what = 2;
        xvt_win_dispatch_event(win, &down);
        EXPECT_EQ("0", Title(win, 1000 + kNearDiff)) << "no step below 0";
        xvt_vobj_set_title(xvt_win_get_ctl(win, 1000 + kNearDiff), "0.3");
        EXPECT_EQ(1, gDlgData.Changed);
        Click(win, 1);
    });
    static const int kVars[] = {kNearDiff, -1};
    RegisterDlgLayout(kSpinDlg, 300, 100);
    RegisterDlgControls(kSpinDlg, {{WC_EDIT, 1000 + kNearDiff, {10, 10, 30, 100}, ""},
                              {WC_PUSHBUTTON, 1, {50, 10, 70, 100}, "OK"}});
    Watched dlg(kSpinDlg, 0, 0, 0, kVars);
    EXPECT_EQ(1, dlg.Run(0));
    EXPECT_FLOAT_EQ(0.3f, gCheckNodes.NearNodeErrMaxDiff);
}

TEST_F(VarDlog, OkStoresRedrawsAndCancelKeeps)
{
    gUserSizes.FachLineSpace = 100;
    gOptnGraf.FachGroes = 0;
    TakeDrawRecord();
    gNetzMngr->mSetVisiblesMs = -1;
    OnOpen(112, [](WINDOW win) {
        EXPECT_EQ("100", Title(win, 1000 + kFachLineSpace));
        xvt_vobj_set_title(xvt_win_get_ctl(win, 1000 + kFachLineSpace), "3");
        Click(win, 1000 + kFachGroes);
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, 1000 + kFachGroes))) << "a click ticks the box";
        Click(win, 1);
    });
    RunDlog(112);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(3, gUserSizes.FachLineSpace);
    EXPECT_EQ(1, gOptnGraf.FachGroes);
    const auto drawn = TakeDrawRecord();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "InvalidateGrafWin"), drawn.end());
    EXPECT_GE(gNetzMngr->mSetVisiblesMs, 0.0) << "the visibility was recomputed";
    EXPECT_EQ(1, gKnfModified) << "a refresh dialog with a touched control modifies the configuration";
    EXPECT_NE(Trace().find("Control 1 Touched \n"), std::string::npos);

    gKnfModified = 0;
    OnOpen(112, [](WINDOW win) {
        xvt_vobj_set_title(xvt_win_get_ctl(win, 1000 + kFachLineSpace), "77");
        Click(win, 1000 + kFachGroes);
        Click(win, 2);
    });
    RunDlog(112);
    EXPECT_EQ(2, gDlgData.Result);
    EXPECT_EQ(3, gUserSizes.FachLineSpace);
    EXPECT_EQ(1, gOptnGraf.FachGroes);
    EXPECT_EQ(0, gKnfModified);
}

TEST_F(VarDlog, UnattendedDialogTakesOkAtOnce)
{
    gColors.WinTransp = 50;
    double opacity = 0.0;
    OnOpen(112, [&opacity](WINDOW win) { opacity = kit::GetWindowOpacity(win); });
    gUserSizes.FachLineSpace = 120;
    gOptnEdi.Dimens = 1;
    const std::size_t before = Trace().size();
    // Nobody in front of the kit, then an unattended run.
    kit::SetUnattended(true);
    gUnattendedRun = 0;
    RunDlog(112);
    int result = gDlgData.Result;
    kit::SetUnattended(false);
    gUnattendedRun = 1;
    RunDlog(121);
    result += gDlgData.Result;
    EXPECT_EQ(2, result);
    EXPECT_DOUBLE_EQ((255 - 2 * 50) / 255.0, opacity) << "the dialog takes the window transparency";
    gColors.WinTransp = 0;
    EXPECT_EQ(120, gUserSizes.FachLineSpace);
    EXPECT_EQ(1, gOptnEdi.Dimens);
    const std::string trace = Trace().substr(before);
    EXPECT_NE(trace.find("\n -> DIALOG-Event = E_CREATE     , win = "), std::string::npos) << trace;
    EXPECT_NE(trace.find("Control 1 Touched \n"), std::string::npos);
    EXPECT_NE(trace.find("Trying to read Dlog Item 1215 = \"120\"\n"), std::string::npos) << trace;
    gUnattendedRun = 0;
}

// While the automatic tests run, headless or not, the dialog waits for the
// answers a test plays into it: here a changed value and Cancel, played
// after the dialog has gone idle once.
TEST_F(VarDlog, DuringTheAutomaticTestsTheDialogWaitsForItsAnswers)
{
    gUserSizes.FachLineSpace = 120;
    kit::SetUnattended(true);
    gUnattendedRun = 1;
    gAutoTestRunning = 1;
    OnOpen(112, [](WINDOW win) {
        kit::PostToGuiThread([win] {
            if (!xvt_vobj_is_valid(win))
                return;
            xvt_vobj_set_title(xvt_win_get_ctl(win, 1000 + kFachLineSpace), "3");
            Click(win, 2);
        });
    });
    RunDlog(112);
    const int result = gDlgData.Result;
    gAutoTestRunning = 0;
    gUnattendedRun = 0;
    kit::SetUnattended(false);
    EXPECT_EQ(2, result) << "the played Cancel answers the dialog, not an OK of its own";
    EXPECT_EQ(120, gUserSizes.FachLineSpace);
}

TEST_F(VarDlog, NestedApplyStoresTheParentFirst)
{
    gOptnGraf.FachGroes = 0;
    gOptnEdi.Dimens = 0;
    OnOpen([this](WINDOW parent) {
        Click(parent, 1000 + kFachGroes);
        OnOpen(121, [this, parent](WINDOW nested) {
            EXPECT_NE(nested, parent);
            // One level only: a second nesting opens nothing.
            const std::size_t mark0 = Trace().size();
            RunNestedDlog(nested, 161, 0);
            EXPECT_EQ(Trace().find("DIALOG-Event = E_CREATE", mark0), std::string::npos);
            Click(nested, 1000 + kEdiDimens);
            const std::size_t mark = Trace().size();
            Click(nested, 50);
            const std::string trace = Trace().substr(mark);
            EXPECT_NE(trace.find("Restoring Parent"), std::string::npos);
            EXPECT_LT(trace.find("Trying to read Dlog Item 1007"), trace.find("Trying to read Dlog Item 1084"))
                << trace;
            EXPECT_EQ(1, gOptnGraf.FachGroes);
            EXPECT_EQ(1, gOptnEdi.Dimens);
            Click(nested, 2);
        });
        Click(parent, 121);
        EXPECT_EQ(2, gDlgData.Result) << "Cancel after Apply";
        EXPECT_EQ(1, gOptnEdi.Dimens) << "the applied value stays";
        EXPECT_EQ(kFachGroes, gDlgData.Vars[0]) << "the parent has its variables back";
        Click(parent, 2);
    });
    RunDlog(kParentDlg);
    EXPECT_NE(Trace().find("gDlgData.DlgBuff already alloced"), std::string::npos);
    EXPECT_FALSE(gDlgData.DlgBuff);
}

TEST_F(VarDlog, FollowUpButtonsAndLookup)
{
    gOptnGraf.FachGroes = 0;
    gOptnEdi.Dimens = 0;
    OnOpen([](WINDOW parent) {
        Click(parent, 1000 + kFachGroes);
        OnOpen([parent](WINDOW follow) {
            EXPECT_FALSE(xvt_vobj_is_valid(parent)) << "the first dialog is closed";
            EXPECT_EQ(1, gOptnGraf.FachGroes) << "and its values stored";
            Click(follow, 2);
        });
        Click(parent, kFollowDlg);
    });
    RunDlog(kParentDlg);
    EXPECT_EQ(1, gOptnGraf.FachGroes) << "Cancel in the follow-up keeps them";

    // Hidden or disabled, the button is an ordinary control.
    for (const bool hide : {true, false}) {
        OnOpen([hide](WINDOW parent) {
            const WINDOW button = xvt_win_get_ctl(parent, kFollowDlg);
            hide ? xvt_vobj_set_visible(button, false) : xvt_vobj_set_enabled(button, false);
            Click(parent, kFollowDlg);
            EXPECT_TRUE(xvt_vobj_is_valid(parent));
            EXPECT_EQ(parent, sOpen) << "nothing opened";
            EXPECT_EQ(1, gDlgData.Changed);
            Click(parent, 2);
        });
        RunDlog(kParentDlg);
    }

    // A number nothing handles, and one without a template.
    RunDlog(248);
    EXPECT_NE(Trace().find("Case Invalid"), std::string::npos);
    EXPECT_NE(Trace().find("248"), std::string::npos);
    CVarMapDlog lone(kNoTemplateDlg, 0, 0, 0, nullptr);
    kit::TakeQuestionLog();
    EXPECT_EQ(-1, lone.Run(0));
    const auto shown = kit::TakeQuestionLog();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const std::string& l) { return l.find("Unable to create Dialog!") != l.npos; }));
}

// The field list shows the display names of the field descriptions in their
// order, after the none line that the list's kind asks for; the chosen line
// stores its own field, whatever its place.
TEST_F(VarDlog, FieldListSelectionIsStoredAtOnce)
{
    Table(LEIMNGR, {{"NAME", 'C', 20, 0}, {"LAENGE", 'N', 10, 2}, {"DN", 'N', 6, 0}}, {{"P1", "1", "100"}}, {});
    CKyxDbObj* t = mTables[LEIMNGR].get();
    const struct {
        const char* Name;
        const char* Text;
    } texts[] = {{"NAME", "Name"}, {"LAENGE", "Laenge"}, {"DN", "Nennweite"}};
    for (const auto& f : texts)
        std::snprintf(t->FldDesc(t->FldNo(f.Name))->Text, sizeof t->FldDesc(1)->Text, "%s", f.Text);
    gDlgData.CurObjNo = LEIMNGR;
    gOptnTool.RoutAuxFld1 = CFldRef("NAME", 0);
    OnOpen([](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, 1000 + kRoutAuxFld);
        char text[64];
        ASSERT_GE(xvt_list_count_all(list), 4);
        EXPECT_STREQ("Laenge", xvt_list_get_elt(list, 1, text, sizeof text));
        EXPECT_STREQ("Nennweite", xvt_list_get_elt(list, 3, text, sizeof text));
        EXPECT_EQ(2, xvt_list_get_sel_index(list));
        xvt_list_set_sel(list, 3, true);
        Click(win, 1000 + kRoutAuxFld);
        EXPECT_STREQ("DN", gOptnTool.RoutAuxFld1.Name()) << "stored at once";
        EXPECT_EQ(0, gDlgData.Changed);
        Click(win, 2);
    });
    RunDlog(kFieldDlg);
    EXPECT_STREQ("DN", gOptnTool.RoutAuxFld1.Name()) << "Cancel keeps the selection";
    EXPECT_EQ(0, gKnfModified);
    OnOpen([](WINDOW win) {
        Click(win, 1000 + kEdiDimens);
        Click(win, 1);
    });
    RunDlog(kFieldDlg);
    EXPECT_EQ(1, gKnfModified) << "a ticked box marks the configuration as modified";
}

// A field list whose variable marks fields offers the editor's columns and
// the variable's own field, by display name, and none of the others (the
// table's record-count, deleted and record-number entries among them); the
// list of a computed term starts with the none line.
TEST_F(VarDlog, MarkingFieldListsOfferTheEditorsColumns)
{
    constexpr int kReplFld = 104;
    constexpr int kTermFld = 347;
    constexpr int kMarkedDlg = 9996;
    static const int kVars[] = {kReplFld, kTermFld, -1};
    (void)RegisterVarDlog(new Watched(kMarkedDlg, 0, 0, 0, kVars));
    RegisterDlgLayout(kMarkedDlg, 300, 200);
    RegisterDlgControls(kMarkedDlg, {{WC_LBOX, 1000 + kReplFld, {10, 10, 100, 140}, ""},
                                     {WC_LBOX, 1000 + kTermFld, {10, 150, 100, 290}, ""},
                                     {WC_PUSHBUTTON, 2, {150, 110, 170, 200}, "Abbrechen"}});
    Table(LEIMNGR,
          {{"NAME", 'C', 20, 0}, {"LAENGE", 'N', 10, 2}, {"DN", 'N', 6, 0}, {"BAUJAHR", 'N', 4, 0},
           {"STATUS", 'C', 8, 0}},
          {{"P1", "1", "100", "1990", "neu"}}, {});
    CKyxDbObj* t = mTables[LEIMNGR].get();
    std::snprintf(t->FldDesc(t->FldNo("DN"))->Text, sizeof t->FldDesc(1)->Text, "%s", "Nennweite");
    t->EdiFlds().Clear();
    for (const char* column : {"STATUS", "DN", "LAENGE"})
        (void)t->EdiFlds().Insert(t->FldNo(column), -1);
    gDlgData.CurObjNo = LEIMNGR;
    gOptnEdi.ReplFld = t->FldNo("BAUJAHR");
    gExtrDef.Flds[0].FldNo = 0;
    OnOpen([](WINDOW win) {
        const auto lines = [win](int id) {
            const WINDOW list = xvt_win_get_ctl(win, id);
            std::string all;
            char text[64];
            for (int i = 0; i < xvt_list_count_all(list); ++i)
                all += std::string(xvt_list_get_elt(list, i, text, sizeof text)) + "|";
            return all;
        };
        EXPECT_EQ("BAUJAHR|LAENGE|Nennweite|STATUS|", lines(1000 + kReplFld));
        EXPECT_EQ(0, xvt_list_get_sel_index(xvt_win_get_ctl(win, 1000 + kReplFld)));
        EXPECT_EQ(std::string(gNoneText) + "|LAENGE|Nennweite|STATUS|", lines(1000 + kTermFld));
        Click(win, 2);
    });
    RunDlog(kMarkedDlg);
    gOptnEdi.ReplFld = 1;
}

// Field marks of a table that GDAL wrote: the read-only rule, the kind bits
// and the masks.
TEST_F(VarDlog, FieldMarksOfAGdalTable)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const auto path = MakeDbfWithGdal(mScratch.path(), "PIPE",
                                      {"NAME:C:20", "LAENGE:N:10:2", "DN:N:6", "MATERIAL:C:12", "BAUJAHR:N:4",
                                       "STATUS:C:8"},
                                      {{"P1", "12.5", "100", "PE", "1990", "neu"}});
    auto table = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(0, table->Open(path.string().c_str(), 0));
    Arr(LEIMNGR).mDB = table.get();
    mTables[LEIMNGR] = std::move(table);
    CKyxDbObj* t = mTables[LEIMNGR].get();
    ASSERT_EQ(6, t->FldCount());
    // NAME read-only, LAENGE read-only but editable, DN of a kind never
    // offered, MATERIAL with 0x100, BAUJAHR with 0x200, STATUS plain.
    const uint32_t flags[] = {0x2, 0x2 | 0x200000, 0x10, 0x100, 0x200, 0};
    for (int16_t no = 1; no <= 6; ++no)
        t->FldDesc(no)->Flags = flags[no - 1];
    const auto marks = [t] {
        std::string m;
        for (int16_t no = 1; no <= 6; ++no)
            m += (t->FldDesc(no)->Flags & FLD_MARKED) ? '1' : '0';
        return m;
    };
    struct Case {
        int editAll;
        uint32_t include;
        uint32_t exclude;
        const char* marked;
    };
    for (const Case& c : {Case{0, 0, 0, "010111"}, Case{1, 0, 0, "110111"}, Case{0, 0x300, 0, "000110"},
                          Case{0, 0, 0x100, "010011"}, Case{0, 0x300, 0x200, "000100"}, Case{1, 0x2, 0, "110000"}}) {
        gOptnGraf.EditAllFlds = c.editAll;
        const int count = MarkFieldsByFlags(LEIMNGR, c.include, c.exclude);
        EXPECT_EQ(c.marked, marks()) << c.editAll << " " << c.include << " " << c.exclude;
        EXPECT_EQ(int(std::count(c.marked, c.marked + 6, '1')), count);
    }
    gOptnGraf.EditAllFlds = 0;
    EXPECT_EQ(3, MarkNumericFields(LEIMNGR)) << "the N columns GDAL wrote";
    EXPECT_EQ("011010", marks());
    // The editor shows every column of the table: all are marked.
    MarkFields(LEIMNGR, 9);
    EXPECT_EQ("111111", marks());
    // Without columns only the field given; with columns those and the field.
    t->EdiFlds().Clear();
    MarkFields(LEIMNGR, 4);
    EXPECT_EQ("000100", marks());
    MarkFields(LEIMNGR, 9);
    EXPECT_EQ("000000", marks());
    (void)t->EdiFlds().Insert(2, -1);
    (void)t->EdiFlds().Insert(6, -1);
    MarkFields(LEIMNGR, 4);
    EXPECT_EQ("010101", marks());
}

} // namespace
