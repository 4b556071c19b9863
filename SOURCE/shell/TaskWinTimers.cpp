// The task window's timers, offered a tick in their fixed order: the
// archive reader, the blink timer, the one-shot timer of the automatic
// import/export run (also the one that brings the configuration dialogs
// back after a text table's definition), the calculation's end, the
// digitizer while a mode other than the standard mode waits for it, the
// watch folders and last the tooltip, which checks the id itself.
#include "SOURCE/shell/TaskWinEvents.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveReaderBG.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcJobTimers.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/ViewCommands.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/Timer.h"

int gBlinkPhase = 0;

namespace {

// Switches the value texts' background fill off and marks the blink
// drawing for its scope; both are restored however the scope ends.
class BlinkDrawScope {
public:
    BlinkDrawScope() : mFillBg(gOptnGraf.FachFillBg)
    {
        gApplState.BlinkDrawing = 1;
        gOptnGraf.FachFillBg = 0;
    }
    ~BlinkDrawScope()
    {
        gApplState.BlinkDrawing = 0;
        gOptnGraf.FachFillBg = mFillBg;
    }
    BlinkDrawScope(const BlinkDrawScope&) = delete;
    BlinkDrawScope& operator=(const BlinkDrawScope&) = delete;

private:
    int32_t mFillBg;
};

void DrawNetwork(int phase)
{
    if (IsNetworkOpen())
        gNetzMngr->DrawAll(phase);
}

void IMEXAutoStep()
{
    xvt_timer_destroy(gApplState.IMEXTimerId);
    gApplState.IMEXTimerId = -1;
    CHandleLock lock;
    (void)OpenIMEXConfList(); // an open list is raised
    UpdateMenu();
}

void WatchFolderTick(long TimerId)
{
    static int sRunning = 0;
    if (sRunning)
        return;
    sRunning = 1;
    {
        CHandleLock lock;
        WatchFolderTimerTick(TimerId);
    }
    sRunning = 0;
}

} // namespace

void DrawBlinkPhase(void (*drawAll)(int phase))
{
    {
        BlinkDrawScope scope;
        drawAll(gBlinkPhase + 1);
    }
    gBlinkPhase = !gBlinkPhase;
}

void BlinkStep()
{
    if (gModes.OptnPreview || gModes.OutDev != 1 || gApplState.NetBusy || !gStyleMngr.HasBlinkingStyle(0))
        return;
    DrawBlinkPhase(DrawNetwork);
}

void TaskWinTimer(long TimerId)
{
    if (OnArchiveUpdateTimer(TimerId))
        return;
    if (TimerId == gApplState.BlinkTimerId) {
        BlinkStep();
    } else if (TimerId == gApplState.IMEXTimerId && (gApplState.IMEXAutoRun || gApplState.IMEXAutoShowDlog)) {
        IMEXAutoStep();
    } else if (TimerId != -1 && TimerId == gCalcTimerId) {
        CalcEnd(TimerId);
    } else if (gModes.CurOpMode != d_None && gOptnDigi.Active) {
        DigiTimerPoll();
    } else if (TimerId != -1 && TimerId == gWatchState.WatchTimer) {
        WatchFolderTick(TimerId);
    } else {
        ProcessHintTimer(TimerId);
    }
}
