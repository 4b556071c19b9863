// The child-window base: the kit window made by the window-type table, the
// rectangle kept through closing and minimising, a failed creation, the
// mouse protocol shared with the modes with its temporary modes, mouse
// position and rubber bands, an exception in a handler, and the area a
// resized window is kept in.
#include "tests/views/WinFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/dialogs/OpenNetDlg.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinLimits.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Question.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using zlxtest::CTypedWin;

// A window that records its hooks and scroll events.
class CRecWin : public CTypedWin {
public:
    CRecWin() : CTypedWin(OPTICHARTWIN, W_DOC, 0, 0) {}
    int MouseDown(const CWorldPoint& p, EVENT*) override { return Note("down", p), mDownResult; }
    int MouseMove(const CWorldPoint& p, EVENT*) override { return Note("move", p), 0; }
    int MouseUp(const CWorldPoint& p, EVENT*) override { return Note("up", p), 0; }
    int MouseDouble(const CWorldPoint& p, EVENT*) override
    {
        if (mThrow)
            throw std::bad_cast();
        return Note("double", p), 0;
    }
    int WantsAutoScroll() const override { return 1; }
    long EventHandler(EVENT* ev, WINDOW win) override
    {
        if (ev->type == E_HSCROLL || ev->type == E_VSCROLL) {
            mCalls.push_back((ev->type == E_HSCROLL ? "h" : "v") + std::to_string(ev->v.scroll.what));
            return 0;
        }
        return CTypedWin::EventHandler(ev, win);
    }

    std::vector<std::string> mCalls;
    int mDownResult = 0;
    bool mThrow = false;

private:
    void Note(const char* what, const CWorldPoint& p) { mCalls.push_back(what + std::to_string(p.IntX())); }
};

class ChildWinTest : public zlxtest::WinFixture {
protected:
    CRecWin* Rec()
    {
        auto* w = static_cast<CRecWin*>(gSubWinMgr.AddSub(std::make_unique<CRecWin>()));
        w->Open();
        return w;
    }

    static void Mouse(WINDOW win, EVENT_TYPE type, short h, short v, short button = MOUSE_BUTTON_PRIMARY,
                      bool shift = false)
    {
        kit::InjectMouse(win, type, PNT{v, h}, button, shift);
        xvt_app_process_pending_events();
    }
};

TEST_F(ChildWinTest, OpenFollowsTheWindowTypeTable)
{
    struct Case {
        int type;
        int kind, flags;
        WIN_TYPE kitKind;
        long kitFlags, style;
        bool topLevel;
    };
    const Case cases[] = {
        // Panels become plain sizing windows with native bars instead of
        // the kit's scroll flags.
        {LEGENDWIN, W_DOC, 11, W_PLAIN, WSF_CHILD, WSTYLE_SIZING_FRAME | WSTYLE_VSCROLL, false},
        {MAPWIN, W_PLAIN, 3, W_PLAIN, WSF_CHILD, 0, false},
        {TOOLWIN, W_NO_BORDER, 0, W_PLAIN, WSF_CHILD, WSTYLE_NO_BORDER, false},
        {EDIWIN, W_DOC, 143, W_DOC, 143 | WSF_CHILD, WSTYLE_TOOL_WINDOW | WSTYLE_MAXIMIZE_BOX, false},
        {GRAFSUBWIN, W_DOC, 143, W_DOC, 143 | WSF_CHILD, WSTYLE_NO_CAPTION, false},
        {OPTICHARTWIN, W_DOC, 131, W_DOC, 131 | WSF_CHILD, 0, true},
        {RESULTTEXTWIN, W_DOC, 3, W_DOC, 3 | WSF_CHILD, 0, true},
    };
    for (const Case& c : cases) {
        CTypedWin win(c.type, c.kind, c.flags, CURSOR_MAP);
        win.Open();
        ASSERT_TRUE(win.IsOpen()) << c.type;
        EXPECT_EQ(c.kitKind, xvt_vobj_get_type(win.mWin)) << c.type;
        EXPECT_EQ(c.kitFlags, kit::GetWindowFlags(win.mWin)) << c.type;
        EXPECT_EQ(c.style | WSTYLE_NO_MINIMIZE, xvt_vobj_get_attr(win.mWin, ATTR_WIN_STYLE_HOOK)) << c.type;
        EXPECT_EQ(c.topLevel ? Screen() : Task(), xvt_vobj_get_parent(win.mWin)) << c.type;
        EXPECT_EQ(CURSOR_MAP, xvt_win_get_cursor(win.mWin)) << c.type;
        // The creation options hold for one window only.
        EXPECT_EQ(0, xvt_vobj_get_attr(Task(), ATTR_WIN_STYLE_HOOK));
        EXPECT_EQ(0, xvt_vobj_get_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL));
        win.Close();
    }
    EXPECT_NE(std::string::npos, TraceText().find("Created: WINDOW "));
}

TEST_F(ChildWinTest, TheClientAreaLeavesRoomForCaptionFrameAndScrollBars)
{
    const auto metric = [](ATTR_NUM attr) { return int32_t(xvt_vobj_get_attr(NULL_WIN, attr)); };
    const int32_t frame = metric(ATTR_FRAME_WIDTH);
    const int32_t caption = metric(ATTR_TITLE_HEIGHT);
    const int32_t small = int32_t(kit::SmallCaptionHeight());
    const int32_t vbar = metric(ATTR_CTL_VSCROLL_WIDTH);
    const int32_t hbar = metric(ATTR_CTL_HSCROLL_HEIGHT);
    ASSERT_GT(vbar, 0);
    ASSERT_GT(hbar, 0);
    ASSERT_NE(small, caption);
    // Before start-up has finished a window opens where it is told, with
    // no docked neighbours to make room for.
    gApplState.InitFinished = 0;
    struct Case {
        int type, kind, flags;
        int32_t width, height;  // of the client area inside 500 x 300
    };
    const Case cases[] = {
        {QELAWIN, W_DOC, 2, 500 - 2 * frame, 300 - 2 * frame - caption},
        {OPTICHARTWIN, W_DOC, 14, 500 - 2 * frame - vbar, 300 - 2 * frame - caption - hbar},
        // The table editor's tool-window caption is the small one.
        {EDIWIN, W_DOC, 143, 500 - 2 * frame - vbar, 300 - 2 * frame - small - hbar},
        // A legend's native vertical bar counts like the kit's; its sizing
        // frame takes one more pixel on each side when it opens.
        {LEGENDWIN, W_DOC, 11, 500 - 2 * frame - 2 - vbar, 300 - 2 * frame - 2},
    };
    for (const Case& c : cases) {
        CTypedWin win(c.type, c.kind, c.flags, 0);
        const RCT rect{100, 100, 400, 600};
        win.SetKitRect(rect);
        win.Open();
        ASSERT_TRUE(win.IsOpen()) << c.type;
        RCT client{};
        xvt_vobj_get_client_rect(win.mWin, &client);
        EXPECT_EQ(c.width, client.right - client.left) << c.type;
        EXPECT_EQ(c.height, client.bottom - client.top) << c.type;
        // Placing again reads back the rectangle it was given: nothing
        // creeps by a bar or a caption.
        for (int i = 0; i < 2; ++i) {
            win.Place();
            const RCT now = win.KitRect();
            EXPECT_EQ(rect.top, now.top) << c.type;
            EXPECT_EQ(rect.left, now.left) << c.type;
            EXPECT_EQ(rect.bottom, now.bottom) << c.type;
            EXPECT_EQ(rect.right, now.right) << c.type;
        }
        win.Close();
    }
}

TEST_F(ChildWinTest, AFailedCreationSaysSo)
{
    CTypedWin win(OPTICHARTWIN, 99, 0, 0);
    win.SetTitle("Chart");
    win.Open();
    EXPECT_FALSE(win.IsOpen());
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("Unable to Open Window\n"));
    EXPECT_NE(std::string::npos, trace.find("Das Fenster konnte nicht ge"));
}

TEST_F(ChildWinTest, TheRectangleSurvivesClosingAndMinimising)
{
    RCT area{};
    xvt_vobj_get_client_rect(Task(), &area);
    CTypedWin win(QELAWIN, W_DOC, 2, 0);
    // Starting 40 pixels left of the right edge: the default place.
    win.SetKitRect({100, area.right - 40, 300, area.right + 200});
    win.Open();
    ASSERT_TRUE(win.IsOpen());
    RCT outer{};
    xvt_vobj_get_outer_rect(win.mWin, &outer);
    RCT task{};
    xvt_vobj_get_outer_rect(Task(), &task);
    RCT want{task.top + 55, task.left + 10, task.top + 800, task.left + 650};
    (void)LimitToMaxChildWinRect(&want, 0);
    EXPECT_EQ(want.left, outer.left);
    EXPECT_EQ(want.top, outer.top);

    win.SetKitRect({120, 130, 420, 630});
    win.Place();
    win.Close();
    EXPECT_EQ(130, win.KitRect().left);
    win.Open();
    xvt_vobj_get_outer_rect(win.mWin, &outer);
    EXPECT_EQ(120, outer.top);
    EXPECT_EQ(130, outer.left);
    EXPECT_EQ(420, outer.bottom);
    EXPECT_EQ(630, outer.right);

    kit::SetWindowShowState(win.mWin, kit::ShowState::Minimised);
    RCT moved{0, 0, 50, 50};
    xvt_vobj_move(win.mWin, &moved);
    win.Close();
    EXPECT_EQ(1, win.mIconic);
    EXPECT_EQ(130, win.KitRect().left);
    EXPECT_EQ(630, win.KitRect().right);
}

TEST_F(ChildWinTest, TheMouseProtocol)
{
    CRecWin* w = Rec();
    const WINDOW win = w->mWin;
    Mouse(win, E_MOUSE_DOWN, 10, 10);
    EXPECT_EQ(win, kit::PointerTrapWindow());
    // A second button while the first is held is ignored, also its
    // double click and its release.
    Mouse(win, E_MOUSE_DOWN, 11, 10, MOUSE_BUTTON_SECONDARY);
    Mouse(win, E_MOUSE_DBL, 11, 10, MOUSE_BUTTON_SECONDARY);
    Mouse(win, E_MOUSE_UP, 11, 10, MOUSE_BUTTON_SECONDARY);
    // Moves: an unchanged point with unchanged keys calls no hook.
    Mouse(win, E_MOUSE_MOVE, 20, 10);
    Mouse(win, E_MOUSE_MOVE, 20, 10);
    Mouse(win, E_MOUSE_MOVE, 20, 10, MOUSE_BUTTON_PRIMARY, true);
    Mouse(win, E_MOUSE_UP, 20, 10);
    EXPECT_EQ((std::vector<std::string>{"down10", "move20", "move20", "up20"}), w->mCalls);
    EXPECT_EQ(NULL_WIN, kit::PointerTrapWindow());
    EXPECT_EQ(0, w->PressedButton());

    // A release that never came is substituted on the next move.
    w->mCalls.clear();
    Mouse(win, E_MOUSE_DOWN, 30, 10);
    kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
    Mouse(win, E_MOUSE_MOVE, 40, 10);
    EXPECT_EQ((std::vector<std::string>{"down30", "up40"}), w->mCalls);
    EXPECT_NE(std::string::npos, TraceText().find("*** E_MOUSE_UP substituted by CMouseEv::MouseHandler\n"));

    // ... and at once when the button is up already at the press.
    w->mCalls.clear();
    EVENT down = MakeEvent(E_MOUSE_DOWN);
    down.v.mouse.where = PNT{10, 50};
    w->MouseHandler(win, &down);
    EXPECT_EQ((std::vector<std::string>{"down50", "up50"}), w->mCalls);
    EXPECT_EQ(0, w->PressedButton());

    // A refused press releases the pointer and starts no drag.
    w->mCalls.clear();
    w->mDownResult = -1;
    Mouse(win, E_MOUSE_DOWN, 60, 10);
    EXPECT_EQ(NULL_WIN, kit::PointerTrapWindow());
    EXPECT_EQ(0, w->PressedButton());
    Mouse(win, E_MOUSE_UP, 60, 10);
    EXPECT_EQ((std::vector<std::string>{"down60"}), w->mCalls);
}

TEST_F(ChildWinTest, AutoscrollLeavingTheWindow)
{
    CRecWin* w = Rec();
    const WINDOW win = w->mWin;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    struct Case {
        short h, v;
        const char* scroll;
    };
    const Case cases[] = {
        {-3, 20, "h3"},
        {short(client.right + 2), 20, "h4"},
        {20, 0, "v3"},
        {20, short(client.bottom), "v4"},
        {-3, short(client.bottom + 5), "v4"}, // a vertical exit wins
    };
    for (const Case& c : cases) {
        Mouse(win, E_MOUSE_DOWN, 20, 20);
        w->mCalls.clear();
        Mouse(win, E_MOUSE_MOVE, c.h, c.v);
        Mouse(win, E_MOUSE_UP, c.h, c.v);
        ASSERT_FALSE(w->mCalls.empty());
        EXPECT_EQ(c.scroll, w->mCalls.front()) << c.h << "," << c.v;
    }
    EXPECT_NE(std::string::npos, TraceText().find("Autoscroll done\n"));
}

TEST_F(ChildWinTest, AnExceptionInAHandlerIsReportedAndTheWindowGoesOn)
{
    CRecWin* w = Rec();
    w->mThrow = true;
    Mouse(w->mWin, E_MOUSE_DBL, 5, 5);
    EXPECT_NE(std::string::npos, TraceText().find("BadCast, "));
    EXPECT_EQ(0, w->mBusy);
    w->mThrow = false;
    Mouse(w->mWin, E_MOUSE_DOWN, 7, 5);
    Mouse(w->mWin, E_MOUSE_UP, 7, 5);
    EXPECT_EQ((std::vector<std::string>{"down7", "up7"}), w->mCalls);
}

} // namespace

namespace {

class ChildWinMoreTest : public ChildWinTest {
protected:
    void TearDown() override
    {
        gModes.CurOpMode = d_None;
        gModes.PrevOpMode = -1;
        gNetzMngr = mSavedMngr;
        gColors = mSavedColors;
        ChildWinTest::TearDown();
    }

    CNetzManager* mSavedMngr = gNetzMngr;
    Colors mSavedColors = gColors;
};

TEST_F(ChildWinMoreTest, ATemporaryModeSeesNoModifiersAndEndsAtTheRelease)
{
    CRecWin* w = Rec();
    gModes.CurOpMode = 7;
    gModes.PrevOpMode = 3;
    Mouse(w->mWin, E_MOUSE_DOWN, 10, 10, MOUSE_BUTTON_PRIMARY, true);
    EXPECT_EQ(0, w->ShiftDown());
    Mouse(w->mWin, E_MOUSE_UP, 12, 10);
    EXPECT_EQ(3, gModes.CurOpMode);
    EXPECT_EQ(-1, gModes.PrevOpMode);
    // Without a temporary mode the keys count and nothing is popped.
    Mouse(w->mWin, E_MOUSE_DOWN, 10, 10, MOUSE_BUTTON_PRIMARY, true);
    EXPECT_EQ(1, w->ShiftDown());
    Mouse(w->mWin, E_MOUSE_UP, 12, 10);
    EXPECT_EQ(3, gModes.CurOpMode);

    // A temporary mode's press is not ended at once when the kit has not
    // seen the button go down.
    w->mCalls.clear();
    gModes.PrevOpMode = 0;
    EVENT down = MakeEvent(E_MOUSE_DOWN);
    down.v.mouse.where = PNT{10, 50};
    w->MouseHandler(w->mWin, &down);
    EXPECT_EQ((std::vector<std::string>{"down50"}), w->mCalls);
    EXPECT_EQ(MOUSE_BUTTON_PRIMARY + 1, w->PressedButton());
}

TEST_F(ChildWinMoreTest, AModalDialogKeepsThePointer)
{
    CRecWin* w = Rec();
    const RCT rct{0, 0, 120, 240};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    ASSERT_NE(NULL_WIN, dlg);
    WINDOW found = NULL_WIN;
    EXPECT_EQ(1, FindModalDialog(&found));
    EXPECT_EQ(dlg, found);
    Mouse(w->mWin, E_MOUSE_DOWN, 10, 10);
    EXPECT_EQ(NULL_WIN, kit::PointerTrapWindow());
    Mouse(w->mWin, E_MOUSE_UP, 10, 10);
    EXPECT_EQ((std::vector<std::string>{"down10", "up10"}), w->mCalls);
    xvt_vobj_destroy(dlg);
    EXPECT_EQ(0, IsModalDialogOpen());
    Mouse(w->mWin, E_MOUSE_DOWN, 10, 10);
    EXPECT_EQ(w->mWin, kit::PointerTrapWindow());
    Mouse(w->mWin, E_MOUSE_UP, 10, 10);
}

TEST_F(ChildWinMoreTest, TheNetworkOpenDialogCountsAsModal)
{
    CRecWin* w = Rec();
    // Seen from inside the dialog: modal, without a kit dialog window, and
    // the pointer is left alone.
    int seen = -1;
    WINDOW found = Task();
    const bool unattended = kit::IsUnattended();
    kit::SetUnattended(false);
    kit::SetFileDialogPresenter([&](const kit::FileDialogRequest&) {
        seen = FindModalDialog(&found);
        Mouse(w->mWin, E_MOUSE_DOWN, 10, 10);
        EXPECT_EQ(NULL_WIN, kit::PointerTrapWindow());
        Mouse(w->mWin, E_MOUSE_UP, 10, 10);
        return kit::FileDialogAnswer{};
    });
    char name[256] = "";
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    EXPECT_NE(0, OpenNetworkDlg(name, dir, "Netz", "*.*", 1, nullptr, nullptr));
    kit::SetFileDialogPresenter(nullptr);
    kit::SetUnattended(unattended);
    EXPECT_EQ(1, seen);
    EXPECT_EQ(NULL_WIN, found);
    // Closed, whatever its answer: nothing modal any more.
    EXPECT_EQ(0, IsNetDlgOpen());
    EXPECT_EQ(0, IsModalDialogOpen());
}

TEST_F(ChildWinMoreTest, GainingTheFocusRefreshesTheEditorCheckMarksWithANetwork)
{
    gTraceLevel = 2;
    CRecWin* w = Rec();
    CNetzManager mngr;
    gNetzMngr = &mngr;
    const std::string line = "UpdateEdiCheckMarks\n";
    const auto focus = [w] {
        EVENT ev = MakeEvent(E_FOCUS);
        ev.v.active.active = 1;
        w->EventHandler(&ev, w->mWin);
    };
    mngr.mIsOpen = 0;
    focus();
    EXPECT_EQ(std::string::npos, TraceText().find(line));
    mngr.mIsOpen = 1;
    gApplState.ReadingNetz = 1;
    focus();
    EXPECT_EQ(std::string::npos, TraceText().find(line));
    gApplState.ReadingNetz = 0;
    focus();
    EXPECT_NE(std::string::npos, TraceText().find(line));
    gNetzMngr = nullptr;
}

TEST_F(ChildWinMoreTest, TheMousePositionComesFromTheGraphicWindowWithANetwork)
{
    CNetzManager mngr;
    mngr.mLengthInMetres = 1;
    gNetzMngr = &mngr;
    CKyxChildWin* graf = gSubWinMgr.CreateSub(GRAFSUBWIN);
    ASSERT_NE(nullptr, graf);
    CRecWin* other = Rec();
    const StatusBarField& fx = gStatusBarFields[6];
    const StatusBarField& fy = gStatusBarFields[7];
    auto expected = [](const char* format, double v) {
        char text[64];
        std::snprintf(text, sizeof text, format, v);
        return std::string(text);
    };
    const CWorldPoint at(20, int(gApplWin.GSSyMax - 10));

    Mouse(graf->mWin, E_MOUSE_MOVE, 20, 10);
    EXPECT_EQ(expected("x:%.1lf", at.WorldX()), fx.Text);
    EXPECT_EQ(expected("y:%.1lf", at.WorldY()), fy.Text);
    // While a button is held the position stays.
    Mouse(graf->mWin, E_MOUSE_DOWN, 20, 10);
    Mouse(graf->mWin, E_MOUSE_MOVE, 30, 15);
    EXPECT_EQ(expected("x:%.1lf", at.WorldX()), fx.Text);
    Mouse(graf->mWin, E_MOUSE_UP, 30, 15);
    // Another window empties the fields.
    Mouse(other->mWin, E_MOUSE_MOVE, 5, 5);
    EXPECT_STREQ("", fx.Text);
    EXPECT_STREQ("", fy.Text);
    // Lengths in kilometres show four decimals; no network clears them.
    mngr.mLengthInMetres = 0;
    Mouse(graf->mWin, E_MOUSE_MOVE, 20, 10);
    EXPECT_EQ(expected("x:%.4lf", at.WorldX()), fx.Text);
    gNetzMngr = nullptr;
    Mouse(graf->mWin, E_MOUSE_MOVE, 21, 10);
    EXPECT_STREQ("", fx.Text);
}

TEST_F(ChildWinMoreTest, DragRubberBands)
{
    CRecWin* w = Rec();
    Mouse(w->mWin, E_MOUSE_DOWN, 30, 40);
    Mouse(w->mWin, E_MOUSE_MOVE, 10, 10);
    TakeDrawRecord();
    gColors.WhiteOnBlack = 0;
    gColors.PictBg = 1;
    gColors.PictFg = 3;
    w->XorRubberRect(w->mWin, -1);
    gColors.PictBg = 9;
    w->XorRubberRect(w->mWin, -1);
    w->XorRubberRect(w->mWin, 5);
    w->XorRubberEllipse(w->mWin);
    w->XorCrossHair(w->mWin, RCT{0, 0, 100, 200}, CWorldPoint(50, 60));
    const int y = int(gApplWin.GSSyMax);
    EXPECT_EQ((std::vector<std::string>{
                  "DrawRubberRect 10 10 30 40 colour 3",
                  "DrawRubberRect 10 10 30 40 colour 9",
                  "DrawRubberRect 10 10 30 40 colour 5",
                  "DrawRubberRectEx 10 10 30 40 colour 0 filled 1",
                  "DrawRubberCross 0 " + std::to_string(y) + " 200 " + std::to_string(y - 100) + " at 50 60 colour 0",
              }),
              TakeDrawRecord());
    Mouse(w->mWin, E_MOUSE_UP, 10, 10);
}

TEST_F(ChildWinMoreTest, ASizedWindowIsKeptBelowTheToolBar)
{
    // The limit of undocked windows: docked ones take the docked layout.
    gOptn.DockWindows = 0;
    CKyxChildWin* tool = gSubWinMgr.CreateSub(TOOLWIN);
    ASSERT_NE(nullptr, tool);
    tool->SetKitRect({0, 0, 40, 600});
    tool->Place();
    RCT bar{};
    xvt_vobj_get_outer_rect(tool->mWin, &bar);
    // A child of the task window (top-level windows are not limited).
    CKyxChildWin* w = gSubWinMgr.CreateSub(QELAWIN);
    ASSERT_NE(nullptr, w);
    RCT area{};
    GetMaxChildWinRect(&area, 0);
    EXPECT_EQ(bar.bottom + int32_t(xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT)) +
                  int32_t(xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_WIDTH)),
              area.top);

    // Moved up over the tool bar and resized: pulled back, size kept.
    RCT client{5, 50, 205, 350};
    xvt_vobj_move(w->mWin, &client);
    xvt_app_process_pending_events();
    RCT outer{};
    xvt_vobj_get_outer_rect(w->mWin, &outer);
    const RCT now = ChildClientFromOuter(W_DOC, outer);
    EXPECT_EQ(area.top, now.top);
    EXPECT_EQ(200, now.bottom - now.top);
    EXPECT_NE(std::string::npos, TraceText().find("LimitToMaxChildWinRect\n"));

    // A table editor with scroll bars and the small caption keeps its size
    // when it is pulled back.
    CKyxChildWin* edi = gSubWinMgr.CreateSub(EDIWIN);
    ASSERT_NE(nullptr, edi);
    RCT ediClient{area.top - 30, 50, area.top + 170, 350};
    xvt_vobj_move(edi->mWin, &ediClient);
    xvt_app_process_pending_events();
    xvt_vobj_get_client_rect(edi->mWin, &ediClient);
    EXPECT_EQ(200, ediClient.bottom - ediClient.top);
    EXPECT_EQ(300, ediClient.right - ediClient.left);
    xvt_vobj_get_outer_rect(edi->mWin, &outer);
    EXPECT_EQ(area.top, WinClientFromOuter(edi->mWin, outer).top);

    // A window inside the area stays where it is.
    RCT inside{area.top + 20, 50, area.top + 120, 350};
    EXPECT_EQ(0, LimitToMaxChildWinRect(&inside, 0));
    RCT below{area.bottom - 50, 0, area.bottom + 50, 10};
    EXPECT_EQ(1, LimitToMaxChildWinRect(&below, 0));
    EXPECT_EQ(area.bottom, below.bottom);

    // A task window too small to hold any child limits nothing.
    const RCT tiny{0, 0, 30, 30};
    xvt_vobj_move(Task(), &tiny);
    RCT any{5, 50, 205, 350};
    EXPECT_EQ(0, LimitToMaxChildWinRect(&any, 0));
    EXPECT_EQ(5, any.top);
}

} // namespace
