// The native message hook with raw messages injected into the headless
// kit: the temporary modes of Ctrl and Shift, the middle button, the wheel
// over windows with and without a vertical bar, F1, companion controls,
// the minimum tracking size and the type-ahead search in lists.
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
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

} // namespace
