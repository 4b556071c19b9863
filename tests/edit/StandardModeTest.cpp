// The standard mode over an open network, headless with injected mouse
// events: clicks and Ctrl-clicks select, a box selects what it meets once
// it is larger than 10 units, Shift-presses step through stacked objects,
// a drag moves the selection at the release as one undo step, and fixed
// objects stay where they are.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Inject.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class StandardModeTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        ClearUndo();
        // K1 and K2 joined by the pipe; K3 and K4 alone; K5 and K6 on top of
        // each other.
        OpenNet('W',
                {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100), NodeRow("K3", 100, 250), NodeRow("K4", 250, 250),
                 NodeRow("K5", 350, 350), NodeRow("K6", 350, 350)},
                {PipeRow("K1", "K2")});
        SetView();
        // Nodes drawn as boxes, which a click hits.
        for (int n = 1; n <= Knos()->Count(); ++n) {
            Kno(n)->SetDisplayClass(2);
            Kno(n)->SetShown(1);
        }
        mNetz->Obj(LEIMNGR)->GetObj(1)->SetShown(1);
        ASSERT_EQ(0, CreateOpModes());
        ASSERT_EQ(d_None, gModes.CurOpMode);
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        ClearUndo();
        ClearCurMoveObj();
        gStndMode = StndModeState{};
        DeleteOpModes();
        gApplWin.GrafWin = NULL_WIN;
        DrawWindowFixture::TearDown();
    }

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
    static void Send(EVENT_TYPE type, int x, int y, bool shift, bool ctrl)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        ev.v.mouse.shift = shift;
        ev.v.mouse.control = ctrl;
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }

    // The names of the selected nodes, and whether the pipe is selected.
    std::string Selected()
    {
        std::string out;
        for (int n = 1; n <= Knos()->Count(); ++n)
            if (Kno(n)->mSelected & OBJSEL_SELECTED)
                out += "K" + std::to_string(n);
        auto* pipe = dynamic_cast<CDrawGraficObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
        if (pipe->mSelected & OBJSEL_SELECTED)
            out += "S";
        return out;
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

} // namespace
