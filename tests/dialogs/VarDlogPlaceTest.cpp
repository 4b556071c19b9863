// A variable dialog opens at the position remembered from the last mouse
// event (left of and above it, inside the task window), and where it was
// made when none is remembered.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

namespace {

using namespace zlxtest;

class VarDlogPlace : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        // The scripts below answer the dialog.
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        RegisterVarDlogs();
        const RCT task{100, 200, 900, 1400};
        xvt_vobj_move(Task(), &task);
        SetDlgPosFromEvent(NULL_WIN, nullptr);
    }
    void TearDown() override
    {
        SetDlgPosFromEvent(NULL_WIN, nullptr);
        gApplWin.GSSyMax = 0;
        DeleteVarDlogs();
        kit::SetUnattended(true);
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    static WINDOW Task() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }
    static WINDOW Screen() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)); }

    // Opens dialog 112 and gives its client rectangle on the screen as it
    // was while open; the script cancels it.
    static RCT OpenedAt()
    {
        RCT seen{};
        kit::PostToGuiThread([&seen] {
            for (int i = 0; i < gDlgData.VarDlogCount; ++i) {
                if (gDlgData.VarDlogs[i]->ResId() != 112)
                    continue;
                const WINDOW win = gDlgData.VarDlogs[i]->Win();
                RCT client{};
                xvt_vobj_get_client_rect(win, &client);
                PNT origin{};
                xvt_vobj_translate_points(win, Screen(), &origin, 1);
                seen = {origin.v, origin.h, origin.v + client.bottom, origin.h + client.right};
                EVENT cancel = MakeEvent(E_CONTROL);
                cancel.v.ctl.id = CTL_CANCEL;
                xvt_win_dispatch_event(win, &cancel);
            }
        });
        RunDlog(112);
        EXPECT_EQ(2, gDlgData.Result);
        return seen;
    }
};

TEST_F(VarDlogPlace, OpensAtTheRememberedMousePosition)
{
    const RCT unplaced = OpenedAt();
    ASSERT_NE(RCT{}, unplaced) << "the dialog was open";
    EXPECT_EQ(100, unplaced.top) << "without a remembered position it stays where it was made";
    EXPECT_EQ(200, unplaced.left);
    const int w = unplaced.right - unplaced.left;
    const int h = unplaced.bottom - unplaced.top;

    // A double click in a graphic window at (50, 10) of the task window,
    // 900 view units high: view point (x 1000, y 300) is 600 pixels down.
    const RCT graf{50, 10, 950, 1190};
    const WINDOW grafWin = xvt_win_create(W_PLAIN, &graf, "Graphic", 0, Task(), 0, EM_ALL, nullptr, 0);
    ASSERT_NE(NULL_WIN, grafWin);
    gApplWin.GSSyMax = 900;
    EVENT click = MakeEvent(E_MOUSE_DBL);
    click.v.mouse.where = PNT{300, 1000};
    SetDlgPosFromEvent(grafWin, &click);
    const int pointV = 100 + 50 + 600;  // on the screen
    const int pointH = 200 + 10 + 1000;

    const RCT placed = OpenedAt();
    EXPECT_EQ(pointH - 50, placed.right) << "left of the click with 50 pixels to spare";
    EXPECT_EQ(pointV - 50, placed.bottom) << "above the click with 50 pixels to spare";
    EXPECT_EQ(w, placed.right - placed.left);
    EXPECT_EQ(h, placed.bottom - placed.top);

    // The position stays for the next dialog until it is forgotten.
    EXPECT_EQ(placed, OpenedAt());
    SetDlgPosFromEvent(grafWin, nullptr);
    EXPECT_EQ(unplaced, OpenedAt());
}

} // namespace
