// The standard mode over an open network, headless with injected mouse
// events: clicks and Ctrl-clicks select, a box selects what it meets once
// it is larger than 10 units, Shift-presses step through stacked objects,
// a drag moves the selection at the release as one undo step, fixed
// objects and house pipes stay where they are, a line grabbed near its end
// on a bar drags the bar node, a double click selects and asks for the
// dialog, and a drag over another window shows whether that window takes
// the object and leaves it in place at the release.
#include "tests/elements/DrawWindowFixture.h"
#include "tests/support/DbfOnDisk.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/edit/StandardMode.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/MainGrafWin.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Core.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Question.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that answers the drop query as told and keeps what it took.
class DropWin : public CKyxChildWin {
public:
    DropWin(int type, bool accept) : mType(type), mAccept(accept) {}
    int WinType() const override { return mType; }
    int MoveObjTo(void* obj, WINDOW, PNT, int commit) override
    {
        if (commit && mAccept)
            mTaken = obj;
        return mAccept ? 1 : 0;
    }
    int mType;
    bool mAccept;
    void* mTaken = nullptr;
};

class StandardModeTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedApplWin = gApplWin;
        ClearUndo();
        OpenFixtureNet();
        if (HasFatalFailure())
            return;
        SetView();
        // Nodes drawn as boxes, which a click hits.
        for (int n = 1; n <= Knos()->Count(); ++n) {
            Kno(n)->SetDisplayClass(2);
            Kno(n)->SetShown(1);
        }
        for (int n = 1; n <= mNetz->Obj(LEIMNGR)->Count(); ++n)
            mNetz->Obj(LEIMNGR)->GetObj(n)->SetShown(1);
        ASSERT_EQ(0, CreateOpModes());
        ASSERT_EQ(d_None, gModes.CurOpMode);
    }
    // K1 and K2 joined by the pipe; K3 and K4 alone; K5 and K6 on top of
    // each other.
    virtual void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {})
    {
        OpenNet('W',
                {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100), NodeRow("K3", 100, 250), NodeRow("K4", 250, 250),
                 NodeRow("K5", 350, 350), NodeRow("K6", 350, 350)},
                {PipeRow("K1", "K2")}, std::move(extra));
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        ClearUndo();
        ClearCurMoveObj();
        gStndMode = StndModeState{};
        DeleteOpModes();
        gApplWin.GrafWin = NULL_WIN;
        kit::detail::ResetClipboard();
        DrawWindowFixture::TearDown();
        // The drag tests give the window's height to the coordinates.
        gApplWin = mSavedApplWin;
    }
    ApplWin mSavedApplWin;

    // Press at (x, y), moves in 10-unit steps to (mx, my), release there;
    // straight into the current mode with the modifiers given.
    void Drag(int x, int y, int mx, int my, bool shift = false, bool ctrl = false)
    {
        Send(E_MOUSE_DOWN, x, y, shift, ctrl);
        const int steps = std::max(std::abs(mx - x), std::abs(my - y)) / 10;
        for (int i = 1; i <= steps; ++i)
            Send(E_MOUSE_MOVE, x + (mx - x) * i / steps, y + (my - y) * i / steps, shift, ctrl);
        Send(E_MOUSE_UP, mx, my, shift, ctrl);
    }
    void Click(int x, int y, bool shift = false, bool ctrl = false) { Drag(x, y, x, y, shift, ctrl); }
    static void Send(EVENT_TYPE type, int x, int y, bool shift, bool ctrl, short button = MOUSE_BUTTON_PRIMARY)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        ev.v.mouse.shift = shift;
        ev.v.mouse.control = ctrl;
        ev.v.mouse.button = button;
        kit::SetMouseButtonDown(button, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }
    // An event at a point given in the graphic window's own coordinates.
    static void SendAt(EVENT_TYPE type, PNT where)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = where;
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }

    // A menu command as the task window receives it.
    static void Command(short tag)
    {
        EVENT ev = MakeEvent(E_COMMAND);
        ev.v.cmd.tag = tag;
        TaskWinEventHandler(NULL_WIN, &ev);
    }

    // The names of the selected nodes, and whether the pipe is selected.
    std::string Selected()
    {
        std::string out;
        for (int n = 1; n <= Knos()->Count(); ++n)
            if (Kno(n)->mSelected & OBJSEL_SELECTED) {
                out += 'K';
                out += std::to_string(n);
            }
        auto* pipe = dynamic_cast<CDrawGraficObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
        if (pipe->mSelected & OBJSEL_SELECTED)
            out += "S";
        return out;
    }

    // The node records as dbfread reads them (deleted ones are skipped):
    // "name:x", blank-separated.
    std::string NodeRecords()
    {
        (void)mNetz->Flush();
        static const char* const kScript = R"(
import sys
from dbfread import DBF
print(' '.join('%s:%d' % (r['KNAM'].strip(), r['XRECHTS']) for r in DBF(sys.argv[1])))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "KTEST.DBF").string()}, out))
            << out;
        return out.substr(0, out.find('\n'));
    }
};

TEST_F(StandardModeTest, AClickSelectsOnlyThatObjectAndCtrlClickToggles)
{
    Click(100, 250);
    EXPECT_EQ("K3", Selected());
    EXPECT_EQ(1, GetIsSelect());
    Click(250, 250);
    EXPECT_EQ("K4", Selected());
    Click(200, 100);
    EXPECT_EQ("S", Selected());
    Click(100, 250, false, true);
    EXPECT_EQ("K3S", Selected());
    EXPECT_EQ(100, GetIsSelect());
    Click(250, 250, false, true);
    EXPECT_EQ("K3K4S", Selected());
    Click(200, 100, false, true);
    EXPECT_EQ("K3K4", Selected()) << "Ctrl-click deselects a selected object and leaves the others";
    // A click on one of several selected objects leaves it alone selected.
    Click(250, 250);
    EXPECT_EQ("K4", Selected());
    EXPECT_EQ(1, GetIsSelect());
    // A click on nothing takes the selection back.
    Click(380, 200);
    EXPECT_EQ("", Selected());
    EXPECT_EQ(0, GetIsSelect());
}

TEST_F(StandardModeTest, ABoxSelectsWhatItMeetsOnceItIsLargerThanTenUnits)
{
    struct Case {
        int x2, y2;
        const char* selected;
        bool status;
    };
    for (const Case& c : {Case{60, 60, "", false}, Case{40, 40, "", false}, Case{61, 50, "", true},
                          Case{350, 150, "K1K2S", true}}) {
        SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
        Click(380, 200);
        gStatusBarTextId = 0;
        Drag(50, 50, c.x2, c.y2);
        EXPECT_EQ(c.selected, Selected());
        EXPECT_EQ(c.status ? 1391 : 0, gStatusBarTextId);
    }
}

TEST_F(StandardModeTest, ShiftPressesStepThroughStackedObjects)
{
    Click(350, 350, true);
    const std::string first = Selected();
    Click(350, 350, true);
    const std::string second = Selected();
    EXPECT_TRUE((first == "K5" && second == "K6") || (first == "K6" && second == "K5")) << first << " " << second;
}

TEST_F(StandardModeTest, ADragMovesTheSelectionAtTheReleaseAsOneUndoStep)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    mApp = true;
    const RCT rct{0, 0, 400, 400};
    const WINDOW graf = xvt_win_create(W_DOC, &rct, "Netz", 0, NULL_WIN, 0, EM_ALL, &GrafWinEvents, 0);
    ASSERT_NE(NULL_WIN, graf);
    gApplWin.GrafWin = gDrawWin = graf;
    gApplWin.GSSyMax = 400;
    const auto inject = [graf](EVENT_TYPE type, int x, int y, bool ctrl) {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        kit::InjectMouse(graf, type, PNT{int32_t(400 - y), int32_t(x)}, MOUSE_BUTTON_PRIMARY, false, ctrl);
        xvt_app_process_pending_events();
    };
    for (int x : {100, 250}) {
        inject(E_MOUSE_DOWN, x, 250, true);
        inject(E_MOUSE_UP, x, 250, true);
    }
    ASSERT_EQ("K3K4", Selected());
    inject(E_MOUSE_DOWN, 100, 250, false);
    for (int x = 110; x <= 150; x += 10) {
        inject(E_MOUSE_MOVE, x, 250, false);
        EXPECT_EQ(100, Kno(3)->mPos.IntX()) << "objects move at the release only";
    }
    inject(E_MOUSE_UP, 150, 250, false);
    EXPECT_EQ(150, Kno(3)->mPos.IntX());
    EXPECT_EQ(300, Kno(4)->mPos.IntX());
    EXPECT_EQ(300, Kno(2)->mPos.IntX()) << "unselected objects stay";
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(100, Kno(3)->mPos.IntX());
    EXPECT_EQ(250, Kno(4)->mPos.IntX());
}

TEST_F(StandardModeTest, FixedObjectsAreNotMoved)
{
    Kno(3)->mLayerWord |= LAYER_DRAGLOCKED;
    const size_t traced = TraceText().size();
    Drag(100, 250, 150, 250);
    EXPECT_EQ(100, Kno(3)->mPos.IntX());
    EXPECT_NE(std::string::npos, TraceText().find("gesperrt", traced));
    Kno(3)->mLayerWord &= ~LAYER_DRAGLOCKED;
    Drag(100, 250, 150, 250);
    EXPECT_EQ(150, Kno(3)->mPos.IntX());
}

// A node dragged onto another node and released there is dropped onto it:
// after the merge question the target absorbs the dragged node and takes
// its name, or, with Ctrl held at the press, the dragged node absorbs the
// target in its own place; Cancel changes nothing, and a drop moves no
// node. The node records left ("name:x") are read back by python3-dbfread.
TEST_F(StandardModeTest, ANodeReleasedOnAnotherNodeIsDroppedOntoIt)
{
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::ClearScriptedAnswers();
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY;
        bool ctrl;
        int answer;
        const char* names;
    };
    for (const Case& c :
         {Case{"K3 on K4, cancelled", 100, 250, 250, 250, false, 1, "K1:100 K2:300 K3:100 K4:250 K5:350 K6:350"},
          Case{"K3 on K4 with Ctrl", 100, 250, 250, 250, true, 0, "K1:100 K2:300 K4:100 K5:350 K6:350"},
          Case{"K4 on K2", 100, 250, 300, 100, false, 0, "K1:100 K4:300 K5:350 K6:350"}}) {
        SCOPED_TRACE(c.what);
        Click(380, 200);
        // K1, which the context menu referred to, is highlighted again
        // after the drag, whose target took the highlight meanwhile.
        gGraphxState.HiLiteObj.Mngr = KNOMNGR;
        gGraphxState.HiLiteObj.ObjNo = 1;
        kit::PushScriptedAnswer(c.answer);
        Send(E_MOUSE_DOWN, c.fromX, c.fromY, false, c.ctrl);
        for (int i = 1; i <= 5; ++i)
            Send(E_MOUSE_MOVE, c.fromX + (c.toX - c.fromX) * i / 5, c.fromY + (c.toY - c.fromY) * i / 5, false, false);
        auto* mode = dynamic_cast<CStandardMode*>(gModes.CurMode);
        ASSERT_NE(nullptr, mode);
        EXPECT_NE(nullptr, mode->mDropObj) << "the node under the pointer is highlighted as the target";
        Send(E_MOUSE_UP, c.toX, c.toY, false, false);
        EXPECT_EQ(nullptr, mode->mDropObj);
        EXPECT_EQ(KNOMNGR, gGraphxState.HiLiteObj.Mngr);
        EXPECT_EQ(1, gGraphxState.HiLiteObj.ObjNo);
        EXPECT_EQ(c.names, NodeRecords());
    }
    kit::ClearScriptedAnswers();
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
}

// The edit menu follows the selection: a click that selects an object
// enables cut, copy and delete, a click on empty space disables them
// again (paste stays disabled without network objects on the clipboard).
// The clicked graphic window stays the front sub window; the table editor
// the click on a node opens goes behind it and does not answer for it.
TEST_F(StandardModeTest, TheEditCommandsFollowTheSelectionOfAClick)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    mApp = true;
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    ASSERT_NE(NULL_WIN, task);
    RCT grafRect{0, 0, 400, 400};
    auto graf = std::make_unique<DropWin>(GRAFSUBWIN, false);
    graf->mWin = xvt_win_create(W_DOC, &grafRect, "g", 0, NULL_WIN, 0, EM_ALL,
                                [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(nullptr, gSubWinMgr.AddSub(std::move(graf), 1));
    char t[] = "x", top[] = "Edit";
    MENU_ITEM items[] = {{32042, t, 0, 0, nullptr}, {32043, t, 0, 0, nullptr}, {32044, t, 0, 0, nullptr},
                         {32045, t, 0, 0, nullptr}, {0, nullptr, 0, 0, nullptr}};
    MENU_ITEM bar[] = {{1, top, 0, MENU_FLAG_ENABLED, items}, {0, nullptr, 0, 0, nullptr}};
    xvt_menu_set_tree(task, bar);
    // "1" for each of cut, copy, paste and delete that is enabled.
    const auto enabled = [task] {
        MENU_ITEM* tree = xvt_menu_get_tree(task);
        std::string out;
        for (MENU_ITEM* item = tree ? tree[0].child : nullptr; item && item->tag; ++item)
            out += (item->flags & MENU_FLAG_ENABLED) ? "1" : "0";
        xvt_res_free_menu_tree(tree);
        return out;
    };
    ASSERT_EQ("0000", enabled());
    // Undocked, the editor the click opens leaves the graphic window where
    // it is, so that the second click still lands on empty space.
    const auto savedDock = gOptn.DockWindows;
    gOptn.DockWindows = 0;
    Click(100, 250);
    EXPECT_NE(nullptr, FindEdiObjWin(KNOMNGR));
    EXPECT_EQ("1101", enabled());
    Click(380, 200);
    EXPECT_EQ("0000", enabled());
    gOptn.DockWindows = savedDock;
}

// The graphic window (400 x 400) and, beside it, a window that answers
// the drop query; both known to the window manager.
class StandardModeDropTest : public StandardModeTest {
protected:
    void SetUp() override
    {
        StandardModeTest::SetUp();
        if (HasFatalFailure())
            return;
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        mGraf = AddWin(RCT{0, 0, 400, 400}, GRAFSUBWIN, false);
        mOther = AddWin(RCT{0, 500, 200, 700}, TEXTWIN, true);
        gApplWin.GrafWin = gDrawWin = mGraf->mWin;
        gApplWin.GSSyMax = 400;
        mMode = dynamic_cast<CStandardMode*>(gModes.CurMode);
        ASSERT_NE(nullptr, mMode);
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        StandardModeTest::TearDown();
    }
    DropWin* AddWin(RCT rct, int type, bool accept)
    {
        auto win = std::make_unique<DropWin>(type, accept);
        win->mWin = xvt_win_create(W_DOC, &rct, "w", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        return static_cast<DropWin*>(gSubWinMgr.AddSub(std::move(win), 1));
    }
    // A point of the other window in the graphic window's coordinates.
    PNT OverOther() const
    {
        PNT p{50, 50};
        xvt_vobj_translate_points(mOther->mWin, mGraf->mWin, &p, 1);
        return p;
    }
    int GrafCursor() const { return kit::detail::Find(mGraf->mWin)->cursor; }

    DropWin* mGraf = nullptr;
    DropWin* mOther = nullptr;
    CStandardMode* mMode = nullptr;
};

TEST_F(StandardModeDropTest, TheDragCursorTellsWhetherTheWindowUnderThePointerTakesTheObject)
{
    struct Case {
        const char* what;
        bool overOther;
        int grafType;
        bool accept;
        int cursor;
    };
    for (const Case& c : {Case{"a window that takes it", true, GRAFSUBWIN, true, 260},
                          Case{"a window that refuses it", true, GRAFSUBWIN, false, 270},
                          Case{"the graphic window itself", false, GRAFSUBWIN, true, 0},
                          Case{"the graphic window as a table editor", false, EDIWIN, true, 260}}) {
        SCOPED_TRACE(c.what);
        mGraf->mType = c.grafType;
        mOther->mAccept = c.accept;
        EVENT ev = MakeEvent(E_MOUSE_MOVE);
        ev.v.mouse.where = c.overOther ? OverOther() : PNT{150, 100};
        EXPECT_EQ(c.cursor == 260, mMode->DragOverWindow(&ev, Kno(3)));
        EXPECT_EQ(c.cursor, GrafCursor());
    }
}

// Released over another window the object stays where it was: a window
// that takes it gets it, one that refuses it gets nothing.
TEST_F(StandardModeDropTest, AReleaseOverAnotherWindowLeavesTheObjectInPlace)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "takes it" : "refuses it");
        mOther->mAccept = accept;
        mOther->mTaken = nullptr;
        SendAt(E_MOUSE_DOWN, PNT{150, 100});
        SendAt(E_MOUSE_MOVE, PNT{150, 110});
        SendAt(E_MOUSE_MOVE, PNT{150, 120});
        SendAt(E_MOUSE_MOVE, OverOther());
        EXPECT_EQ(accept ? 260 : 270, GrafCursor());
        SendAt(E_MOUSE_UP, OverOther());
        EXPECT_EQ(100, Kno(3)->mPos.IntX());
        EXPECT_EQ(250, Kno(3)->mPos.IntY());
        EXPECT_EQ(accept ? static_cast<void*>(Kno(3)) : nullptr, mOther->mTaken);
        EXPECT_EQ(0, GrafCursor());
    }
    // Back inside the graphic window the drag moves the node again.
    mOther->mAccept = true;
    SendAt(E_MOUSE_DOWN, PNT{150, 100});
    SendAt(E_MOUSE_MOVE, OverOther());
    SendAt(E_MOUSE_MOVE, PNT{150, 130});
    SendAt(E_MOUSE_MOVE, OverOther());
    EXPECT_EQ(260, GrafCursor());
    SendAt(E_MOUSE_UP, PNT{150, 130});
    EXPECT_EQ(0, GrafCursor()) << "released inside, the drag cursor goes";
    EXPECT_EQ(130, Kno(3)->mPos.IntX());
}

// After a release over another window the pointer is over that window,
// not over a selected object of the plan: the next press, made without a
// hover in between, searches the plan from its top; one after a hover over
// the selected object finds that object, as the move cursor shows it.
TEST_F(StandardModeDropTest, APressAfterADropOutsideSearchesFromTheTop)
{
    const PNT stack{50, 350}; // K5 under K6
    SendAt(E_MOUSE_DOWN, stack);
    SendAt(E_MOUSE_UP, stack);
    ASSERT_EQ("K6", Selected()) << "the search finds the upper one first";
    for (const bool hover : {false, true}) {
        SCOPED_TRACE(hover ? "with a hover" : "without a hover");
        // K5 alone selected and dragged onto the other window.
        mNetz->SelectAll(1, 0, 1, 0);
        Kno(5)->SetSelected(1);
        SetCurMoveObj(Kno(5));
        mNetz->UpdateSelection();
        SendAt(E_MOUSE_MOVE, stack);
        SendAt(E_MOUSE_DOWN, stack);
        SendAt(E_MOUSE_MOVE, PNT{60, 350});
        SendAt(E_MOUSE_MOVE, OverOther());
        SendAt(E_MOUSE_UP, OverOther());
        ASSERT_EQ(static_cast<void*>(Kno(5)), mOther->mTaken);
        ASSERT_EQ("K5", Selected());
        if (hover)
            SendAt(E_MOUSE_MOVE, stack);
        SendAt(E_MOUSE_DOWN, stack);
        SendAt(E_MOUSE_UP, stack);
        EXPECT_EQ(hover ? "K5" : "K6", Selected());
    }
}

// The secondary press selects the object under the pointer alone, or with
// Ctrl beside the others, and pops the context menu up on the graphic
// window; on empty space it keeps the selection and forgets the object the
// menu referred to. It starts no drag.
TEST_F(StandardModeDropTest, ASecondaryPressSelectsTheObjectAndPopsTheContextMenuUp)
{
    struct Case {
        const char* what;
        int x, y;
        bool ctrl;
        const char* selected;
        int16_t menuObjMngr;
    };
    Click(100, 250);
    for (const Case& c :
         {Case{"on K4", 250, 250, false, "K4", KNOMNGR}, Case{"on K3 with Ctrl", 100, 250, true, "K3K4", KNOMNGR},
          Case{"on empty space", 380, 200, false, "K3K4", 0}}) {
        SCOPED_TRACE(c.what);
        gGraphxState.HiLiteObj.Mngr = KNOMNGR;
        gGraphxState.HiLiteObj.ObjNo = 4;
        Send(E_MOUSE_DOWN, c.x, c.y, false, c.ctrl, MOUSE_BUTTON_SECONDARY);
        Send(E_MOUSE_MOVE, c.x + 30, c.y, false, false, MOUSE_BUTTON_SECONDARY);
        Send(E_MOUSE_UP, c.x + 30, c.y, false, false, MOUSE_BUTTON_SECONDARY);
        EXPECT_EQ(c.selected, Selected());
        EXPECT_EQ(100, Kno(3)->mPos.IntX()) << "no drag";
        EXPECT_EQ(250, Kno(4)->mPos.IntX());
        WINDOW win = NULL_WIN;
        MENU_ITEM* popup = kit::PendingPopupMenu(&win);
        EXPECT_NE(nullptr, popup);
        EXPECT_EQ(mGraf->mWin, win);
        xvt_res_free_menu_tree(popup);
        (void)kit::AnswerPopupMenu(0);
        EXPECT_EQ(c.menuObjMngr, gGraphxState.HiLiteObj.Mngr);
    }
}

// A house pipe K3-K4 beside the pipe K1-K2.
class StandardModeHouseTest : public StandardModeTest {
protected:
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {}) override
    {
        extra.push_back({"STEST.CON", "ANFNAM C(20); ENDNAM C(20)", {"('K3', 'K4')"}});
        StandardModeTest::OpenFixtureNet(std::move(extra));
        if (HasFatalFailure())
            return;
        CKyxObjArr* house = mNetz->Obj(HLEIMNGR);
        ASSERT_NE(nullptr, house);
        ASSERT_EQ(1, house->Count());
        auto* pipe = dynamic_cast<CStrObj*>(house->GetObj(1));
        ASSERT_NE(nullptr, pipe);
        ASSERT_EQ(0, pipe->mStart.SetKno(Kno(3)));
        ASSERT_EQ(0, pipe->mEnd.SetKno(Kno(4)));
        pipe->SetShown(1);
    }
};

// Dragging a pipe moves it by its nodes; a house pipe stays.
// With the link and its nodes selected, dragging the pipe moves it with
// its nodes; a house pipe stays.
TEST_F(StandardModeHouseTest, HouseConnectionsAreNotDragged)
{
    struct Case {
        const char* what;
        int a, xa, b, xb, y;
        int movedY;
    };
    for (const Case& c : {Case{"house pipe", 3, 100, 4, 250, 250, 250}, Case{"pipe", 1, 100, 2, 300, 100, 140}}) {
        SCOPED_TRACE(c.what);
        Click(380, 200);
        Click(200, c.y, false, true);
        Click(c.xa, c.y, false, true);
        Click(c.xb, c.y, false, true);
        ASSERT_EQ(100, GetIsSelect());
        const size_t traced = TraceText().size();
        Drag(200, c.y, 200, c.y + 40);
        EXPECT_EQ(c.movedY, Kno(c.a)->mPos.IntY());
        EXPECT_EQ(c.movedY, Kno(c.b)->mPos.IntY());
        EXPECT_NE(std::string::npos, TraceText().find("getting Node from", traced)) << "the drag reached the link";
    }
}

// In an electric network: B1 a bar from (300, 100) to (300, 300), the line
// L from B1 (its end on the bar at (300, 200)) to B2 at (500, 200), away
// from the origin so that the bar and the line's start are real.
class StandardModeBarTest : public StandardModeTest {
protected:
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {}) override
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('E', True)"}},
            {"KTEST.DBF", "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); XRECHTS2 N(12,3); YHOCH2 N(12,3)",
             {"('B1', 1000, 1000, 1000, 1200)", "('B2', 1200, 1000, 0, 0)"}},
            {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)", {"('B1', 'B2', 1, 2)"}},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }
    void Arrange()
    {
        auto* bar = dynamic_cast<CPwrBusObj*>(Kno(1));
        ASSERT_NE(nullptr, bar);
        bar->mPos.SetDev(300.0, 100.0);
        bar->mSecondPos.SetDev(300.0, 300.0);
        Kno(2)->mPos.SetDev(500.0, 200.0);
        for (int n = 1; n <= 2; ++n)
            Kno(n)->SetDisplayClass(3);
        mLine = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
        ASSERT_NE(nullptr, mLine);
        ASSERT_TRUE(mLine->mStart.IsLinkedTo(bar));
        mLine->mStart.SetOwnPos(CWorldPoint(300.0, 200.0));
        ResetStrPartCache();
        ASSERT_EQ(1, bar->IsBar());
        gOptnGraf.Grid = 0;
    }
    CStrObj* mLine = nullptr;
};

// A line grabbed within 4 x 5 units of its end on a bar drags the bar
// node, whose drag slides the line's end along the bar; grabbed farther
// away the line alone is not dragged.
TEST_F(StandardModeBarTest, ALineGrabbedNearItsEndOnABarDragsTheBarNode)
{
    struct Case {
        int x;
        int startY;
    };
    for (const Case& c : {Case{450, 200}, Case{315, 240}}) {
        SCOPED_TRACE(c.x);
        Arrange();
        ASSERT_FALSE(HasFatalFailure());
        Drag(c.x, 200, c.x, 240);
        ASSERT_NE(nullptr, mLine->StartPos(0));
        EXPECT_EQ(300, mLine->StartPos(0)->IntX());
        EXPECT_EQ(c.startY, mLine->StartPos(0)->IntY());
        auto* bar = dynamic_cast<CPwrBusObj*>(Kno(1));
        EXPECT_EQ(100, bar->mPos.IntY()) << "the bar stays";
        EXPECT_EQ(300, bar->mSecondPos.IntY());
        EXPECT_EQ(200, Kno(2)->mPos.IntY()) << "the other end stays";
    }
}

TEST_F(StandardModeTest, ADoubleClickSelectsTheObjectAndOpensItsDialog)
{
    // The first press of a Ctrl double click takes K4 out of the
    // selection; the double click selects it again. Its locked layer
    // answers the dialog with 3578.
    Click(100, 250);
    Click(250, 250, false, true);
    ASSERT_EQ("K3K4", Selected());
    Kno(4)->mLayerWord |= LAYER_LOCKED;
    const size_t traced = TraceText().size();
    Send(E_MOUSE_DOWN, 250, 250, false, true);
    Send(E_MOUSE_UP, 250, 250, false, true);
    ASSERT_EQ("K3", Selected());
    Send(E_MOUSE_DBL, 250, 250, false, true);
    Kno(4)->mLayerWord &= ~LAYER_LOCKED;
    EXPECT_EQ("K3K4", Selected());
    EXPECT_NE(std::string::npos, TraceText().find("gesperrt", traced)) << "the dialog was asked for";
    // On empty space nothing happens.
    Click(380, 200);
    Send(E_MOUSE_DBL, 380, 200, false, false);
    EXPECT_EQ("", Selected());
}

// The pipe K1-K2 with its bend 1 at (250, 100) on its straight line: part
// 0 has its middle marker at (175, 100), part 1 at (275, 100).
class StandardModeVertexTest : public StandardModeTest {
protected:
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {}) override
    {
        extra.push_back({"YTEST.DBF", "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)",
                         {"(1, 1, '', 250.0, 100.0)"}});
        StandardModeTest::OpenFixtureNet(std::move(extra));
    }
    void TearDown() override
    {
        gOptnGraf.Grid = mSavedGrid;
        gApplWin.GSSyMax = mSavedSyMax;
        StandardModeTest::TearDown();
    }
    // The graphic window, whose handler wraps each gesture into an undo
    // step, and a drag through it in 10-unit steps.
    void GrafWindow()
    {
        mSavedGrid = gOptnGraf.Grid;
        mSavedSyMax = gApplWin.GSSyMax;
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        const RCT rct{0, 0, 400, 400};
        mGraf = xvt_win_create(W_DOC, &rct, "Netz", 0, NULL_WIN, 0, EM_ALL, &GrafWinEvents, 0);
        ASSERT_NE(NULL_WIN, mGraf);
        gApplWin.GrafWin = gDrawWin = mGraf;
        gApplWin.GSSyMax = 400;
    }
    void Inject(EVENT_TYPE type, int x, int y)
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        kit::InjectMouse(mGraf, type, PNT{int32_t(400 - y), int32_t(x)}, MOUSE_BUTTON_PRIMARY);
        xvt_app_process_pending_events();
    }
    void GrafDrag(int x, int y, int mx, int my)
    {
        Inject(E_MOUSE_DOWN, x, y);
        const int steps = std::max(std::abs(mx - x), std::abs(my - y)) / 10;
        for (int i = 1; i <= steps; ++i)
            Inject(E_MOUSE_MOVE, x + (mx - x) * i / steps, y + (my - y) * i / steps);
        Inject(E_MOUSE_UP, mx, my);
    }
    // The bend records as dbfread reads them: "SNUM KNICKNO XRECHTS YHOCH".
    std::vector<std::string> BendRows()
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1]):
    print(r['SNUM'], r['KNICKNO'], r['XRECHTS'], r['YHOCH'])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "YTEST.DBF").string()}, out))
            << out;
        std::vector<std::string> rows;
        for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
            rows.push_back(out.substr(at, end - at));
        return rows;
    }
    WINDOW mGraf = NULL_WIN;
    int mSavedGrid = gOptnGraf.Grid;
    int mSavedSyMax = gApplWin.GSSyMax;
};

// A press on the middle marker of a part of the pipe selected alone drags
// a new vertex: at the release it is bend 1 at the release point, the old
// bend is numbered 2, the end nodes stay where they are and are not left
// selected, the grid snap is back as it was, and one undo takes the bend.
TEST_F(StandardModeVertexTest, AVertexDraggedFromAPartsMiddleBecomesABendUndoneInOneStep)
{
    GrafWindow();
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.Grid = 1;
    Click(130, 100);
    ASSERT_EQ("S", Selected());
    const size_t traced = TraceText().size();
    GrafDrag(176, 101, 176, 161);
    EXPECT_NE(std::string::npos, TraceText().find("mFoundObj = ", traced));
    EXPECT_EQ(BendRows(), (std::vector<std::string>{"1 2 250.0 100.0", "1 1 176.0 161.0"}));
    EXPECT_EQ(2, mNetz->Obj(KNIMNGR)->Count());
    EXPECT_EQ("S", Selected()) << "the end nodes are left unselected";
    EXPECT_EQ(1, gOptnGraf.Grid);
    EXPECT_EQ(100, Kno(1)->mPos.IntX());
    EXPECT_EQ(300, Kno(2)->mPos.IntX());
    EXPECT_EQ(100, Kno(2)->mPos.IntY());
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(BendRows(), (std::vector<std::string>{"1 1 250.0 100.0"}));
    EXPECT_EQ(1, mNetz->Obj(KNIMNGR)->Count());
}

// Elsewhere on the pipe, or on the middle marker of a pipe that is not
// selected alone, a drag adds no vertex.
TEST_F(StandardModeVertexTest, APressAwayFromTheMiddleMarkerAddsNoVertex)
{
    struct Case {
        const char* what;
        int x;
        bool alsoNode;
    };
    for (const Case& c : {Case{"beside the marker", 130, false}, Case{"marker, not alone", 175, true}}) {
        SCOPED_TRACE(c.what);
        Click(380, 200);
        Click(130, 100);
        if (c.alsoNode)
            Click(100, 250, false, true);
        Drag(c.x, 100, c.x, 60);
        EXPECT_EQ(1, mNetz->Obj(KNIMNGR)->Count());
        EXPECT_EQ(1u, BendRows().size());
    }
}

// The network of the standard-mode tests with a pipe table that keeps the
// end-node numbers beside the names, as networks do, so that a pasted pipe
// is renumbered; the drawing rectangle is the window's.
class CopyPasteTest : public StandardModeVertexTest {
protected:
    void SetUp() override
    {
        mSavedWin = gApplWin;
        StandardModeVertexTest::SetUp();
        gApplWin.GrafRect.Set(0, 0, 400, 400, GSS);
        gApplWin.UseRect = gApplWin.GrafRect;
    }
    void TearDown() override
    {
        StandardModeVertexTest::TearDown();
        gApplWin = mSavedWin;
    }
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {}) override
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
            {"KTEST.DBF", kNodeFields,
             {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100), NodeRow("K3", 100, 250), NodeRow("K4", 250, 250),
              NodeRow("K5", 350, 350), NodeRow("K6", 350, 350)}},
            {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10)",
             {"('K1', 'K2', 1, 2, '')"}},
            {"YTEST.DBF", "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)",
             {"(1, 1, '', 250.0, 100.0)"}},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
    }
    ApplWin mSavedWin;
};

// The user's copy and paste: a click selects the pipe, copy (32043) and
// paste (32044) arrive as command events of the task window, and the
// paste's question is answered with OK. The pipe comes back with its own
// end nodes and bend, renumbered, shifted by 5 units times the display
// factor and selected; the tables on disk hold the copy; one Undo takes it
// all back.
TEST_F(CopyPasteTest, ACopiedPipeComesBackWithItsNodesAndBendAndOneUndoTakesItBack)
{
    gSize.UnitX = 2;
    kit::ClearScriptedAnswers();
    Click(130, 100);
    ASSERT_EQ("S", Selected());
    Command(32043);
    EXPECT_TRUE(xvt_cb_has_format(kClipFormatName));
    kit::PushScriptedAnswer(0);
    Command(32044);
    kit::ClearScriptedAnswers();
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    EXPECT_EQ(8, Knos()->Count());
    ASSERT_EQ(2, pipes->Count());
    auto* copy = dynamic_cast<CStrObj*>(pipes->GetObj(2));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(7, copy->mStart.mKnoNo);
    EXPECT_EQ(8, copy->mEnd.mKnoNo);
    EXPECT_NEAR(Kno(7)->mPos.x, 110.0, 1e-3);
    EXPECT_NEAR(Kno(7)->mPos.y, 110.0, 1e-3);
    EXPECT_NEAR(Kno(8)->mPos.x, 310.0, 1e-3);
    EXPECT_TRUE(copy->mSelected & OBJSEL_SELECTED);
    EXPECT_EQ("K7K8", Selected()) << "the pasted nodes are selected, the original pipe no longer";
    EXPECT_EQ(BendRows(), (std::vector<std::string>{"1 1 250.0 100.0", "2 1 260.0 110.0"}));

    Command(32041);
    EXPECT_EQ(6, Knos()->Count());
    EXPECT_EQ(1, pipes->Count());
    EXPECT_EQ(BendRows(), (std::vector<std::string>{"1 1 250.0 100.0"}));
}

// A node with two pipes and a consumer, deleted with its dependants through
// the edit menu: Undo gives back every record byte for byte and a box then
// selects the same objects as before; Redo deletes them again and a second
// Undo gives them back once more.
class UndoDeleteTest : public StandardModeTest {
protected:
    // The pipes carry their end nodes' numbers, as the program's own
    // tables do, so that a record read again finds its nodes.
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> = {}) override
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(
            mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                   {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                   {"KTEST.DBF", kNodeFields, {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100), NodeRow("K3", 300, 250)}},
                   {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10)",
                    {"('K1', 'K2', 1, 2, '')", "('K2', 'K3', 2, 3, '')"}},
                   {"ATEST.DBF",
                    "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); DXSCHEMA N(10,0); "
                    "DYSCHEMA N(10,0); VERBRAUCH N(12,3)",
                    {"('K2', 2, 30, 0, 30, 0, 1.5)"}}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
    }
    // The records of the node, pipe and consumer tables on disk.
    std::vector<std::string> Records()
    {
        (void)mNetz->Flush();
        std::vector<std::string> out;
        for (const char* table : {"KTEST.DBF", "STEST.DBF", "ATEST.DBF"})
            for (const std::string& rec : zlxtest::DbfOnDisk::Read(mDir / table).records)
                out.push_back(std::string(table) + ":" + rec);
        return out;
    }
    // What a box over the whole plan selects, by manager and number, and
    // which objects are deleted; the objects in view are found first, as
    // the repaint after a change of the view does.
    std::string BoxSelection()
    {
        mNetz->SetVisibles();
        Click(390, 390);
        Drag(20, 20, 390, 390);
        std::string out;
        for (const uint16_t m : {KNOMNGR, LEIMNGR, ABNMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(m);
            for (int n = 1; n <= arr->Count(); ++n) {
                auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
                out += std::to_string(m) + "/" + std::to_string(n) + (obj && obj->Selected() ? "s" : "") +
                       (obj && obj->IsDeleted() ? "d" : "") + " ";
            }
        }
        Click(390, 390);
        return out;
    }
};

TEST_F(UndoDeleteTest, ANodeDeletedWithItsPipesAndConsumerComesBackExactly)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    mApp = true;
    CKyxObjArr* abns = mNetz->Obj(ABNMNGR);
    ASSERT_NE(nullptr, abns);
    ASSERT_EQ(1, abns->Count());
    abns->GetObj(1)->SetShown(1);
    const std::vector<std::string> before = Records();
    const std::string boxBefore = BoxSelection();
    EXPECT_NE(std::string::npos, boxBefore.find("5/1s")) << boxBefore;

    Click(300, 100);
    ASSERT_EQ("K2", Selected());
    for (int i = 0; i < 4; ++i)
        kit::PushScriptedAnswer(0);
    Command(32045);
    kit::ClearScriptedAnswers();
    ASSERT_TRUE(Kno(2)->IsDeleted()) << TraceText();
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(mNetz->Obj(LEIMNGR)->GetObj(n)->IsDeleted()) << n;
    EXPECT_TRUE(abns->GetObj(1)->IsDeleted());
    const std::vector<std::string> deleted = Records();
    EXPECT_NE(before, deleted);

    Command(32041);
    EXPECT_EQ(before, Records()) << "Undo";
    EXPECT_EQ(boxBefore, BoxSelection());
    Command(20418);
    EXPECT_TRUE(Kno(2)->IsDeleted());
    EXPECT_EQ(deleted, Records()) << "Redo";
    Command(32041);
    EXPECT_EQ(before, Records()) << "the second Undo";
    EXPECT_EQ(boxBefore, BoxSelection());
}

// A meter dragged onto a node is attached to it: while dragging the node
// under the pointer is the target, away from it there is none; the drop
// asks once and the meter's record names the node.
class MeterDropTest : public StandardModeTest {
protected:
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {}) override
    {
        extra.push_back({"MTEST.CON",
                         "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); HAUSINDEX N(8,0); "
                         "PIPENO N(8,0); CLIENTTYP N(4,0); CLIENTID C(40)",
                         {"('', 0, 200.0, 300.0, 0, 0, 0, '')"}});
        StandardModeTest::OpenFixtureNet(std::move(extra));
    }
    // A point in GSS coordinates as the kit gives it to the window.
    static PNT KitPoint(int x, int y) { return PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)}; }
};

TEST_F(MeterDropTest, AMeterDroppedOnANodeIsAttachedToIt)
{
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::ClearScriptedAnswers();
    (void)kit::TakeQuestionLog();
    auto* meter = dynamic_cast<CKyxDrawObj*>(mNetz->Obj(METERMNGR)->GetObj(1));
    ASSERT_NE(nullptr, meter);
    CMainGrafWin win;
    EXPECT_EQ(1, win.MoveObjTo(meter, NULL_WIN, KitPoint(100, 250), 0)) << "K3 lies under the pointer";
    EXPECT_EQ(0, win.MoveObjTo(meter, NULL_WIN, KitPoint(200, 180), 0)) << "nothing lies there";
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(1, win.MoveObjTo(meter, NULL_WIN, KitPoint(100, 250), 1));
    EXPECT_EQ(1u, kit::TakeQuestionLog().size());
    (void)mNetz->Flush();
    static const char* const kScript = R"(
import sys
from dbfread import DBF
print(' '.join('%s %d' % (r['KNAM'].strip(), r['KNONUM']) for r in DBF(sys.argv[1])))
)";
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "MTEST.CON").string()}, out)) << out;
    EXPECT_EQ("K3 3\n", out);
    kit::ClearScriptedAnswers();
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
}

// A pipe that shows its values in a flag box 40 flag units above its
// middle: a press in the box and a drag move the flag, and the pipe's
// record holds the new place at once.
class PipeFlagDragTest : public StandardModeTest {
protected:
    void OpenFixtureNet(std::vector<zlxtest::DbfSpec> extra = {}) override
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
            {"KTEST.DBF", kNodeFields, {NodeRow("K1", 100, 100), NodeRow("K2", 400, 100)}},
            {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); RORL N(10,2); "
                          "TXROTATE N(2,0); FLAGOFFX N(6,0); FLAGOFFY N(6,0)",
             {"('K1', 'K2', 1, 2, 300.0, 2, 0, 40)"}},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }
    // The pipe's TXROTATE, FLAGOFFX and FLAGOFFY as dbfread reads them
    // from the file.
    std::string StoredFlag()
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1]))[0]
print(r['TXROTATE'], r['FLAGOFFX'], r['FLAGOFFY'])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "STEST.DBF").string()}, out))
            << out;
        return out;
    }
};

TEST_F(PipeFlagDragTest, AFlagDraggedInTheStandardModeIsWrittenAtTheRelease)
{
    gOptnGraf.FachData = 1;
    // One flag unit per view unit, a little less: 13 becomes 12 when
    // truncated.
    gSize.SymScalX = 3.7f;
    auto* pipe = dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, pipe);
    ResetStrPartCache();
    StrPartGeom rec{};
    int ox = 0, oy = 0, w = 0, h = 0;
    pipe->FlagBox(&ox, &oy, &w, &h, &rec);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const int x = rec.mMidX + ox, y = rec.mMidY + oy;
    const CWorldPoint in{double(x), double(y)};
    ASSERT_EQ(1, pipe->HitFlag(&in));
    Drag(x, y, x + 13, y + 9);
    EXPECT_EQ(12, pipe->mFlagOffX);
    EXPECT_EQ(48, pipe->mFlagOffY);
    EXPECT_EQ("2 12 48\n", StoredFlag());
    EXPECT_EQ("", Selected()) << "the flag drag selects nothing";
    EXPECT_EQ(100, Kno(1)->mPos.IntX()) << "the pipe's nodes stay";
}

} // namespace
