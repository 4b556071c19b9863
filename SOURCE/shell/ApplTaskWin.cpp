// The task window of the start: the task timer, the saved place of the
// window, and the end the user asks for.
#include "SOURCE/shell/ApplStart.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

constexpr long kTaskTimerMs = 500;
constexpr int kTxtNoTimer = 1306;

// The screen area of all monitors (headless: the kit's one screen).
RCT VirtualScreenRct()
{
    RCT rct{0, 0, 0, 0};
    const WINDOW screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    if (screen)
        xvt_vobj_get_client_rect(screen, &rct);
    return rct;
}

bool Intersects(const KitRct& a, const RCT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

long StartTaskTimer(WINDOW task)
{
    const long id = xvt_timer_create(task, kTaskTimerMs);
    gApplState.BlinkTimerId = id == XVT_TIMER_ERROR ? -1 : id;
    if (gApplState.BlinkTimerId == -1)
        MessageDlogTxt(kTxtNoTimer);
    return gApplState.BlinkTimerId;
}

int RestoreTaskWinPlace(WINDOW task)
{
    if (!task || gApplWin.DocWinSaved <= 1 || !Intersects(gApplWin.DocWinRect, VirtualScreenRct()))
        return 0;
    const KitRct& r = gApplWin.DocWinRect;
    const RCT rct{r.top, r.left, r.bottom, r.right};
    xvt_vobj_move(task, &rct);
    TraceMsg(1, "RestoreTaskWinPlace: %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    return 1;
}

void ExitApplication()
{
    if (gSubWinMgr.CanCloseAll())
        EndApplication();
    else
        TraceMsg(1, "ExitApplication: the program can not end now\n");
}

void EndApplication()
{
    const int running = gRunningMenuCommand;
    gRunningMenuCommand = 0;
    ShutdownApplication();
    xvt_app_destroy();
    gRunningMenuCommand = running;
}
