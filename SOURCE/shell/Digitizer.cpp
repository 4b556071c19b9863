// Polling the digitizer tablet.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/Timer.h"

#include <cstdio>

namespace {

constexpr int kTxtFlushing = 1260;
constexpr long kPollMs = 200;

void StopPollTimer()
{
    if (gApplState.SpareTimerId == -1)
        return;
    xvt_timer_destroy(gApplState.SpareTimerId);
    gApplState.SpareTimerId = -1;
}

void StartPollTimer()
{
    if (gApplState.SpareTimerId != -1)
        return;
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const long id = task ? xvt_timer_create(task, kPollMs) : XVT_TIMER_ERROR;
    if (id == XVT_TIMER_ERROR) {
        TraceMsg(0, "DigiFollowOpMode: the digitizer's timer cannot be created\n");
        return;
    }
    gApplState.SpareTimerId = id;
}

} // namespace

void DigiTimerPoll()
{
    TraceMsg(2, "DigiTimerPoll: the digitizer tablet is not available yet\n");
}

int DigiDisplayText(const char* text)
{
    char line[40];
    std::snprintf(line, sizeof line, "%-38.38s\n", text ? text : "");
    TraceMsg(0, "DigiDisplayText: the tablet's serial line is not available, not sent: \"%.38s\"\n", line);
    return -1;
}

int DigiFlushInput()
{
    StatusBarTextIdKeep(kTxtFlushing);
    const int discarded = 0;
    TraceMsg(0, "%d Zeichen aus Puffer entfernt\n", discarded);
    StatusBarDefault();
    return discarded;
}

void DigiFollowOpMode(int mode)
{
    if (mode == 0) {
        StopPollTimer();
        return;
    }
    if (!gOptnDigi.Active)
        return;
    DigiFlushInput();
    StartPollTimer();
}
