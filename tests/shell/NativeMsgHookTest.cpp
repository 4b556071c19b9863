// The native message hook with raw messages injected into the headless
// kit: the temporary modes of Ctrl and Shift, the middle button, the wheel
// over windows with and without a vertical bar, F1, companion controls,
// the minimum tracking size and the type-ahead search in lists.
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/FontChooser.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/DockLayout.h"
#include "SOURCE/views/WinMetrics.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FontMap.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Menu.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zlxtest;
using kit::RawKind;
using kit::RawMsg;

namespace {

std::map<WINDOW, std::vector<EVENT>>& Received()
{
    static std::map<WINDOW, std::vector<EVENT>> events;
    return events;
}

long Recorder(WINDOW win, EVENT* ev)
{
    Received()[win].push_back(*ev);
    return 0;
}

std::vector<EVENT> EventsOf(WINDOW win, EVENT_TYPE type)
{
    std::vector<EVENT> out;
    for (const EVENT& ev : Received()[win])
        if (ev.type == type)
            out.push_back(ev);
    return out;
}

class NativeHookTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, Recorder, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        for (int mode : {0, 8, 135, 136, 140})
            gModes.OpModes[size_t(mode)] = std::make_unique<COpMode>(0, 0, 0, 0, 0, 0, 0, 0);
        SetOpMode(0);
        InstallNativeMsgHook();
        ResetNativeMsgHookState();
        const RCT grafRct{0, 0, 400, 600};
        mGraf = xvt_win_create(W_PLAIN, &grafRct, "graf", 0, mTask, 0, EM_ALL, Recorder, 0);
        gApplWin.GrafWin = mGraf;
        Received().clear();
        OpenTraceFile();
        gTraceLevel = 1;
    }
    void TearDown() override
    {
        ResetNativeMsgHookState();
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
        DeleteOpModes();
        gModes.CurOpMode = d_None;
        gModes.PrevOpMode = -1;
        gModes.OptnPreview = 0;
        gApplWin.GrafWin = NULL_WIN;
        xvt_app_destroy();
        NetzManagerFixture::TearDown();
    }
    void OpenNetwork()
    {
        CNetzManager& netz = Build(2, {});
        netz.mIsOpen = 1;
    }
    // A raw message for win at a screen point; the hook's answer.
    static int Send(RawKind kind, WINDOW win, int key = 0, PNT screen = {}, int delta = 0)
    {
        RawMsg msg;
        msg.kind = kind;
        msg.win = win;
        msg.key = key;
        msg.screen = screen;
        msg.delta = delta;
        return kit::InjectRawMsg(msg);
    }
    static PNT ScreenOf(WINDOW win, PNT p)
    {
        xvt_vobj_translate_points(win, reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), &p,
                                  1);
        return p;
    }

    WINDOW mTask = NULL_WIN;
    WINDOW mGraf = NULL_WIN;
};

TEST_F(NativeHookTest, CtrlAndShiftSwitchTemporaryModes)
{
    struct Step {
        RawKind kind;
        int key;
        int mode;
    };
    OpenNetwork();
    SetOpMode(8);
    ASSERT_EQ(8, gModes.CurOpMode);
    const Step steps[] = {{RawKind::KeyDown, kit::VK_CONTROL, 0}, {RawKind::KeyDown, kit::VK_SHIFT, 136},
                          {RawKind::KeyUp, kit::VK_SHIFT, 0},     {RawKind::KeyUp, kit::VK_CONTROL, 8},
                          {RawKind::KeyDown, kit::VK_SHIFT, 8},   {RawKind::KeyDown, 'A', 8},
                          {RawKind::KeyUp, kit::VK_SHIFT, 8}};
    for (const Step& s : steps) {
        EXPECT_EQ(1, Send(s.kind, mGraf, s.key));
        EXPECT_EQ(s.mode, gModes.CurOpMode) << "key " << s.key;
    }
    EXPECT_EQ(0, IsCtrlDown());
    gModes.OptnPreview = 1;
    Send(RawKind::KeyDown, mGraf, kit::VK_CONTROL);
    EXPECT_EQ(1, IsCtrlDown());
    Send(RawKind::KeyDown, mGraf, kit::VK_SHIFT);
    EXPECT_EQ(140, gModes.CurOpMode) << "the print preview's mode";
    Send(RawKind::KeyUp, mGraf, kit::VK_SHIFT);
    Send(RawKind::KeyUp, mGraf, kit::VK_CONTROL);
    EXPECT_EQ(8, gModes.CurOpMode);
}

TEST_F(NativeHookTest, MiddleButtonPansOnlyInTheGraphicWindow)
{
    const RCT otherRct{0, 400, 300, 700};
    const WINDOW other = xvt_win_create(W_PLAIN, &otherRct, "other", 0, mTask, 0, EM_ALL, Recorder, 0);
    EXPECT_EQ(1, Send(RawKind::MButtonDown, other, 0, ScreenOf(other, {50, 60})));
    EXPECT_EQ(0, gModes.CurOpMode);
    EXPECT_TRUE(EventsOf(other, E_MOUSE_DOWN).empty() || EventsOf(other, E_MOUSE_DOWN)[0].v.mouse.button != 0);
    Send(RawKind::MButtonUp, other, 0, ScreenOf(other, {50, 60}));

    EXPECT_EQ(0, Send(RawKind::MButtonDown, mGraf, 0, ScreenOf(mGraf, {120, 70})));
    EXPECT_EQ(135, gModes.CurOpMode);
    const auto downs = EventsOf(mGraf, E_MOUSE_DOWN);
    ASSERT_EQ(1u, downs.size()) << "sent at once, nothing queued behind it";
    EXPECT_EQ(120, downs[0].v.mouse.where.v);
    EXPECT_EQ(70, downs[0].v.mouse.where.h);
    EXPECT_EQ(0, downs[0].v.mouse.button);
    EXPECT_EQ(0, downs[0].v.mouse.shift + downs[0].v.mouse.control);
    xvt_app_process_pending_events();
    EXPECT_EQ(1u, EventsOf(mGraf, E_MOUSE_DOWN).size());
    Send(RawKind::MButtonUp, mGraf, 0, ScreenOf(mGraf, {120, 70}));
    EXPECT_EQ(0, gModes.CurOpMode);
}

TEST_F(NativeHookTest, WheelScrollsTheWindowUnderThePointerWithAVerticalBar)
{
    const RCT barRct{0, 400, 300, 700};
    const WINDOW withBar = xvt_win_create(W_DOC, &barRct, "text", 0, mTask, WSF_VSCROLL, EM_ALL, Recorder, 0);
    const RCT plainRct{310, 400, 500, 700};
    const WINDOW plain = xvt_win_create(W_DOC, &plainRct, "text2", 0, mTask, 0, EM_ALL, Recorder, 0);
    // No network: nothing at all.
    Send(RawKind::Wheel, mTask, 0, ScreenOf(withBar, {20, 20}), kit::WHEEL_NOTCH);
    EXPECT_TRUE(EventsOf(withBar, E_VSCROLL).empty());
    OpenNetwork();
    Send(RawKind::Wheel, mTask, 0, ScreenOf(withBar, {20, 20}), kit::WHEEL_NOTCH);
    Send(RawKind::Wheel, mTask, 0, ScreenOf(withBar, {20, 20}), -kit::WHEEL_NOTCH);
    Send(RawKind::Wheel, mTask, 0, ScreenOf(plain, {20, 20}), -kit::WHEEL_NOTCH);
    const auto scrolls = EventsOf(withBar, E_VSCROLL);
    ASSERT_EQ(2u, scrolls.size());
    EXPECT_EQ(SC_LINE_UP, scrolls[0].v.scroll.what);
    EXPECT_EQ(SC_LINE_DOWN, scrolls[1].v.scroll.what);
    EXPECT_TRUE(EventsOf(plain, E_VSCROLL).empty()) << "a window without a vertical bar gets nothing";
}

TEST_F(NativeHookTest, F1ReleasedOpensHelpAndLeftButtonFlagFollowsTheButton)
{
    Send(RawKind::KeyDown, mGraf, kit::VK_F1);
    CloseTraceFile();
    EXPECT_EQ(std::string::npos, TraceText().find("ShowHtmlHelp"));
    OpenTraceFile();
    Send(RawKind::KeyUp, mGraf, kit::VK_F1);
    CloseTraceFile();
    EXPECT_NE(std::string::npos, TraceText().find("ShowHtmlHelp"));
    OpenTraceFile();
    EXPECT_EQ(0, IsLButtonDown());
    Send(RawKind::LButtonDown, mGraf, 0, ScreenOf(mGraf, {5, 5}));
    EXPECT_EQ(1, IsLButtonDown());
    Send(RawKind::LButtonUp, mGraf, 0, ScreenOf(mGraf, {5, 5}));
    EXPECT_EQ(0, IsLButtonDown());
}

TEST_F(NativeHookTest, ArrowKeysStepTheCompanionOfAnEditField)
{
    const RCT dlgRct{0, 0, 200, 300};
    const WINDOW dlg = xvt_win_create(W_DOC, &dlgRct, "dlg", 0, mTask, 0, EM_ALL, Recorder, 0);
    const RCT r{10, 10, 30, 100};
    const WINDOW edit = xvt_ctl_create(WC_EDIT, &r, "", dlg, 0, 10);
    const WINDOW lone = xvt_ctl_create(WC_EDIT, &r, "", dlg, 0, 11);
    const RCT spin{10, 110, 30, 130};
    xvt_ctl_create(WC_VSCROLL, &spin, "", dlg, 0, 2010);
    EXPECT_EQ(0, Send(RawKind::KeyDown, edit, kit::VK_UP));
    EXPECT_EQ(0, Send(RawKind::KeyDown, edit, kit::VK_DOWN));
    EXPECT_EQ(1, Send(RawKind::KeyDown, lone, kit::VK_UP)) << "no companion 2011";
    const auto controls = EventsOf(dlg, E_CONTROL);
    ASSERT_EQ(2u, controls.size());
    EXPECT_EQ(2010, controls[0].v.ctl.id);
    EXPECT_EQ(SC_LINE_UP, controls[0].v.ctl.ci.v.scroll.what);
    EXPECT_EQ(SC_LINE_DOWN, controls[1].v.ctl.ci.v.scroll.what);
}

TEST_F(NativeHookTest, MinimumTrackingSizeIsAtMostHundredByHundred)
{
    struct Case {
        int w, h, wantW, wantH;
    };
    for (const Case& c : {Case{300, 250, 100, 100}, Case{60, 400, 60, 100}, Case{40, 30, 40, 30}}) {
        RawMsg msg;
        msg.kind = RawKind::MinMaxInfo;
        msg.win = mGraf;
        msg.rect = {0, 0, c.h, c.w};
        EXPECT_EQ(1, kit::RunNativeHook(msg));
        EXPECT_EQ(c.wantW, msg.rect.right);
        EXPECT_EQ(c.wantH, msg.rect.bottom);
    }
}

class TypeAheadTest : public NativeHookTest {
protected:
    WINDOW MakeList(WIN_TYPE kind, long flags, std::vector<std::string> lines)
    {
        const RCT dlgRct{0, 0, 200, 300};
        mDlg = xvt_win_create(W_DOC, &dlgRct, "dlg", 0, mTask, 0, EM_ALL, Recorder, 0);
        const RCT r{10, 10, 150, 200};
        const WINDOW list = xvt_ctl_create(kind, &r, "", mDlg, flags, 77);
        for (const auto& line : lines)
            xvt_list_add(list, -1, line.c_str());
        return list;
    }
    WINDOW mDlg = NULL_WIN;
};

TEST_F(TypeAheadTest, TwoLettersWithinTheLimitSelectTheBestLine)
{
    const WINDOW list = MakeList(WC_LBOX, 0, {"XAB", "ABC", "QQQ"});
    EXPECT_EQ(1, Send(RawKind::Char, list, 'a')) << "one letter is left to the list";
    kit::AdvanceClock(300);
    EXPECT_EQ(0, Send(RawKind::Char, list, 'b'));
    EXPECT_EQ(1, xvt_list_get_sel_index(list)) << "ABC begins with AB";
    ASSERT_EQ(1u, EventsOf(mDlg, E_CONTROL).size());
    EXPECT_EQ(77, EventsOf(mDlg, E_CONTROL)[0].v.ctl.id);
    // After a pause the pattern starts anew: B alone is the list's.
    kit::AdvanceClock(700);
    EXPECT_EQ(1, Send(RawKind::Char, list, 'b'));
    kit::AdvanceClock(100);
    EXPECT_EQ(0, Send(RawKind::Char, list, 'q'));
    EXPECT_EQ(1, xvt_list_get_sel_index(list)) << "no line holds BQ; the selection stays";
}

TEST_F(TypeAheadTest, ALineHoldingThePatternIsTakenWhenNoneBeginsWithIt)
{
    const WINDOW list = MakeList(WC_LBOX, 0, {"ZZAB", "XAB", "QQ"});
    Send(RawKind::Char, list, 'A');
    EXPECT_EQ(0, Send(RawKind::Char, list, 'B'));
    EXPECT_EQ(1, xvt_list_get_sel_index(list)) << "XAB holds AB at the smallest position";
}

TEST_F(TypeAheadTest, MultiSelectListsOwnerDrawnCombosAndBlanksAreLeftAlone)
{
    const WINDOW multi = MakeList(WC_LBOX, kit::CTL_FLAG_MULTI_SELECT, {"XAB", "ABC"});
    Send(RawKind::Char, multi, 'A');
    EXPECT_EQ(1, Send(RawKind::Char, multi, 'B'));
    const WINDOW owner = MakeList(WC_LISTBUTTON, kit::CTL_FLAG_OWNER_DRAWN, {"XAB", "ABC"});
    Send(RawKind::Char, owner, 'A');
    EXPECT_EQ(1, Send(RawKind::Char, owner, 'B'));
    const WINDOW combo = MakeList(WC_LISTBUTTON, 0, {"XAB", "ABC"});
    EXPECT_EQ(1, Send(RawKind::Char, combo, ' ')) << "a blank first is the control's";
    Send(RawKind::Char, combo, 'A');
    EXPECT_EQ(0, Send(RawKind::Char, combo, 'B'));
    EXPECT_EQ(1, xvt_list_get_sel_index(combo));
}

TEST_F(TypeAheadTest, ALineTooLongForTheSearchEndsItUnconsumed)
{
    const WINDOW list = MakeList(WC_LBOX, 0, {"XAB", std::string(300, 'A'), "ABC"});
    Send(RawKind::Char, list, 'A');
    EXPECT_EQ(1, Send(RawKind::Char, list, 'B'));
    EXPECT_EQ(-1, xvt_list_get_sel_index(list));
}

// An accelerator ends the temporary mode and clears the modifier flags; in
// a document window one that is no control of it arrives as E_CONTROL.
TEST_F(NativeHookTest, AnAcceleratorEndsTheTemporaryModeAndReachesADocumentWindow)
{
    OpenNetwork();
    SetOpMode(8);
    Send(RawKind::KeyDown, mGraf, kit::VK_CONTROL);
    Send(RawKind::KeyDown, mGraf, kit::VK_SHIFT);
    ASSERT_EQ(136, gModes.CurOpMode);
    const RCT docRct{0, 0, 200, 300};
    const WINDOW doc = xvt_win_create(W_DOC, &docRct, "doc", 0, mTask, 0, EM_ALL, Recorder, 0);
    const RCT r{10, 10, 30, 100};
    xvt_ctl_create(WC_PUSHBUTTON, &r, "ok", doc, 0, 31);
    for (int command : {30, 31}) {
        RawMsg msg;
        msg.kind = RawKind::Command;
        msg.win = doc;
        msg.command = command;
        msg.accelerator = 1;
        EXPECT_EQ(1, kit::RunNativeHook(msg));
    }
    EXPECT_EQ(8, gModes.CurOpMode);
    const auto controls = EventsOf(doc, E_CONTROL);
    ASSERT_EQ(1u, controls.size()) << "31 is a control of the window";
    EXPECT_EQ(30, controls[0].v.ctl.id);
    // With the flags cleared, Shift alone changes no mode.
    Send(RawKind::KeyUp, mGraf, kit::VK_SHIFT);
    EXPECT_EQ(8, gModes.CurOpMode);
}

// A theme change empties the metrics cache: the next query reads the
// display's new caption height.
TEST_F(NativeHookTest, AThemeChangeForgetsTheCachedMetrics)
{
    static long caption = 30;
    kit::detail::ScreenHooks hooks;
    hooks.Metric = [](ATTR_NUM attr) -> long { return attr == ATTR_TITLE_HEIGHT ? caption : -1; };
    kit::detail::SetScreenHooks(hooks);
    ForgetWinMetrics();
    int h = 0;
    GetWinMetrics(&h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(30, h);
    caption = 40;
    GetWinMetrics(&h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(30, h) << "cached";
    RawMsg msg;
    msg.kind = RawKind::ThemeChanged;
    EXPECT_EQ(1, kit::RunNativeHook(msg));
    GetWinMetrics(&h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(40, h);
    kit::detail::SetScreenHooks({});
    ForgetWinMetrics();
}

TEST_F(NativeHookTest, RightAlignmentOfTextsAndEditFields)
{
    const RCT dlgRct{0, 0, 200, 300};
    const WINDOW dlg = xvt_win_create(W_DOC, &dlgRct, "dlg", 0, mTask, 0, EM_ALL, Recorder, 0);
    const RCT r{10, 10, 30, 100};
    const WINDOW text = xvt_ctl_create(WC_TEXT, &r, "1.5", dlg, 0, 10);
    const WINDOW edit = xvt_ctl_create(WC_EDIT, &r, "2.5", dlg, 0, 11);
    const WINDOW button = xvt_ctl_create(WC_PUSHBUTTON, &r, "b", dlg, 0, 12);
    for (WINDOW ctl : {text, edit, button})
        SetCtlAlignRight(ctl, 4);
    EXPECT_TRUE(kit::IsCtlRightAligned(text));
    EXPECT_TRUE(kit::IsCtlRightAligned(edit));
    EXPECT_FALSE(kit::IsCtlRightAligned(button)) << "only texts and edit fields have an alignment";
    SetCtlAlignRight(edit, 1);
    EXPECT_FALSE(kit::IsCtlRightAligned(edit));
}

class FontChooserTest : public NativeHookTest {
protected:
    void TearDown() override
    {
        SetFontChoiceScript(nullptr);
        NativeHookTest::TearDown();
    }
};

// The size in tenths of points sets the description's height (millimetres
// times 3.7, negative); the chosen height comes back as the size; the
// keyboard focus returns to the window.
TEST_F(FontChooserTest, TheSizeGoesInAsHeightAndComesBackFromTheChoice)
{
    const RCT dlgRct{0, 0, 200, 300};
    const WINDOW dlg = xvt_win_create(W_DOC, &dlgRct, "dlg", 0, mTask, 0, EM_ALL, Recorder, 0);
    int32_t seenHeight = 0;
    std::string seenName;
    SetFontChoiceScript([&](const char* name, LogFontRec& font) {
        seenName = name;
        seenHeight = font.height;
        font.height = -30;
        std::strcpy(font.faceName, "Arial");
        return 1;
    });
    LogFontRec font;
    int tenths = 120;
    xvt_scr_set_focus_vobj(mGraf);
    EXPECT_EQ(1, ChooseFontDlog(&font, &tenths, CF_INITTOLOGFONTSTRUCT, "Beschriftung", dlg));
    EXPECT_EQ("Beschriftung", seenName);
    EXPECT_EQ(-16, seenHeight) << "12 pt = 4.23 mm, times 3.7, rounded";
    EXPECT_EQ(230, tenths) << "30 units = 8.11 mm = 23.0 pt";
    EXPECT_STREQ("Arial", font.faceName);
    EXPECT_EQ(dlg, xvt_scr_get_focus_vobj());

    SetFontChoiceScript([](const char*, LogFontRec& font) {
        font.height = -99;
        return 0;
    });
    tenths = 100;
    EXPECT_EQ(0, ChooseFontDlog(&font, &tenths, 0, "x", dlg));
    EXPECT_EQ(100, tenths) << "a cancelled choice keeps the size";
}

TEST_F(FontChooserTest, WithoutAChooserTheChoiceIsCancelledAndTraced)
{
    LogFontRec font;
    std::strcpy(font.faceName, "Arial");
    int tenths = 100;
    EXPECT_EQ(0, ChooseFontDlog(&font, &tenths, 0, "Legende", mGraf));
    EXPECT_EQ(100, tenths);
    EXPECT_STREQ("Arial", font.faceName);
    CloseTraceFile();
    EXPECT_NE(std::string::npos, TraceText().find("\"Legende\" cancelled"));
    OpenTraceFile();
}

// The standard font goes into the chooser with its family, size and style
// and takes the choice back.
TEST_F(FontChooserTest, TheStandardFontMakesTheRoundTrip)
{
    XVT_FNTID stnd = xvt_font_create();
    xvt_font_set_family(stnd, "Times New Roman");
    xvt_font_set_size(stnd, 10);
    xvt_font_set_style(stnd, kit::KFS_ITALIC);
    LogFontRec seen;
    std::string seenName;
    SetFontChoiceScript([&](const char* name, LogFontRec& font) {
        seenName = name;
        seen = font;
        std::strcpy(font.faceName, "Courier New");
        font.weight = 700;
        font.italic = 0;
        font.underline = 1;
        font.height = -18; // 14 pt
        return 1;
    });
    EXPECT_EQ(1, ChooseStndFont(mGraf, stnd));
    EXPECT_EQ("Standard Font", seenName);
    EXPECT_STREQ("Times New Roman", seen.faceName);
    EXPECT_EQ(-13, seen.height);
    EXPECT_EQ(400, seen.weight);
    EXPECT_EQ(1, seen.italic);
    char family[64] = {};
    ASSERT_TRUE(xvt_font_get_family(stnd, family, sizeof family));
    EXPECT_STREQ("Courier New", family);
    EXPECT_EQ(14, xvt_font_get_size(stnd));
    EXPECT_EQ(unsigned(kit::KFS_BOLD | kit::KFS_UNDERLINE), xvt_font_get_style(stnd));
    xvt_font_destroy(stnd);
}

// The kit tells the hook of a highlighted menu item, a popup about to
// open and a modal dialog that waits for input.
TEST_F(NativeHookTest, MenusAndModalDialogsReachTheHook)
{
    static std::vector<RawMsg> heard;
    heard.clear();
    kit::NATIVE_HOOK recorder = [](RawMsg& msg, long*) {
        heard.push_back(msg);
        return 1;
    };
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(recorder));
    kit::HighlightMenuItem(mTask, 20213);
    MENU_ITEM items[2] = {{20206, const_cast<char*>("Zoom"), 0, MENU_FLAG_ENABLED, nullptr}, {}};
    xvt_menu_popup(items, mGraf, PNT{20, 20});
    kit::AnswerPopupMenu(0);
    const RCT rct{0, 0, 100, 200};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, "modal", 0, NULL_WIN, 0, EM_ALL, Recorder, 0);
    kit::RunModalDialog(dlg);
    InstallNativeMsgHook();
    ASSERT_EQ(3u, heard.size());
    EXPECT_EQ(RawKind::MenuSelect, heard[0].kind);
    EXPECT_EQ(20213, heard[0].command);
    EXPECT_EQ(RawKind::InitMenuPopup, heard[1].kind);
    EXPECT_EQ(mGraf, heard[1].win);
    EXPECT_EQ(RawKind::EnterIdle, heard[2].kind);
    EXPECT_EQ(dlg, heard[2].win);
    xvt_vobj_destroy(dlg);
}

// Monitors as the display gives them: at most 24 are kept, the virtual
// screen holds them all, and a rectangle reaching past the first monitor
// it touches is moved back 100 pixels inside it, the left and top edges
// winning over the right and bottom ones.
TEST_F(NativeHookTest, RectanglesAreKeptOnTheirMonitor)
{
    static std::vector<RCT> monitors;
    monitors = {{0, 0, 1000, 1600}, {0, 1600, 900, 3200}};
    kit::detail::ScreenHooks hooks;
    hooks.Monitors = [] { return monitors; };
    kit::detail::SetScreenHooks(hooks);
    RCT all{};
    GetVirtualScreenRct(&all);
    EXPECT_EQ(3200, all.right);
    EXPECT_EQ(1000, all.bottom);
    struct Case {
        RCT in; // top, left, bottom, right
        int moved;
        RCT out;
    };
    const Case cases[] = {
        {{100, 100, 300, 400}, 0, {100, 100, 300, 400}},          // inside
        {{100, 1400, 300, 1590}, 0, {100, 1400, 300, 1590}},      // inside, near the edge
        {{100, 1500, 300, 1650}, 1, {100, 1350, 300, 1500}},      // past the first's right edge
        {{-50, -20, 200, 100}, 1, {100, 100, 350, 220}},          // past its left and top edges
        {{100, -100, 300, 1700}, 1, {100, 100, 300, 1900}},       // both: the left edge wins
        {{800, 1700, 950, 1800}, 1, {650, 1700, 800, 1800}},      // on the second, past its bottom
        {{2000, 100, 2100, 200}, 0, {2000, 100, 2100, 200}},      // on no monitor
    };
    for (const Case& c : cases) {
        RCT r = c.in;
        EXPECT_EQ(c.moved, KeepRectOnMonitor(&r)) << c.in.left << "," << c.in.top;
        EXPECT_EQ(c.out.left, r.left) << c.in.left << "," << c.in.top;
        EXPECT_EQ(c.out.top, r.top) << c.in.left << "," << c.in.top;
        EXPECT_EQ(c.out.right - c.out.left, r.right - r.left);
        EXPECT_EQ(c.out.bottom - c.out.top, r.bottom - r.top);
    }
    monitors.clear();
    for (int i = 0; i < 30; ++i)
        monitors.push_back({0, i * 100, 100, i * 100 + 100});
    EXPECT_EQ(24u, kit::MonitorRects().size());
    kit::detail::SetScreenHooks({});
}

// The task window comes to the front at its place without an arrangement
// of the docked windows; its show state reads back.
TEST_F(NativeHookTest, TheTaskWindowPopsUpAtItsPlace)
{
    RCT before{};
    xvt_vobj_get_outer_rect(mTask, &before);
    kit::SetWindowShowState(mTask, kit::ShowState::Minimised);
    EXPECT_EQ(-1, GetTaskWinShowState(mTask));
    PopUpTaskWin();
    EXPECT_EQ(0, GetTaskWinShowState(mTask));
    EXPECT_EQ(0, gSuppressArrange);
    RCT after{};
    xvt_vobj_get_outer_rect(mTask, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(mTask, kit::LastRaisedWindow());
    kit::SetWindowShowState(mTask, kit::ShowState::Maximised);
    EXPECT_EQ(1, GetTaskWinShowState(mTask));
    EXPECT_EQ(0, ShowWinNormal(mTask));
    EXPECT_EQ(0, GetTaskWinShowState(mTask));
}

} // namespace
