// Simulation controls of the tool bar. The time-dependent simulation is not
// built yet: the controls are not created, and the stop and start commands
// of the tool buttons are traced as not available instead of being taken.
#include "SOURCE/calcrun/SimControls.h"

#include "SOURCE/base/Trace.h"
#include "platform/kit/KitConst.h"

namespace {

constexpr short kStopCtl = 10;
constexpr short kStartCtl = 11;

} // namespace

void PlaceSimControls(WINDOW, int create, int x, int y, int height)
{
    if (create)
        TraceMsg(1, "Simulation controls at %d, %d (height %d): not available\n", x, y, height);
}

void UpdateSimControls() {}

long SimControlsEvent(WINDOW, EVENT* ev)
{
    if (ev && ev->type == E_CONTROL && (ev->v.ctl.id == kStopCtl || ev->v.ctl.id == kStartCtl))
        TraceMsg(0, "Simulation %s: the time-dependent simulation is not available\n",
                 ev->v.ctl.id == kStartCtl ? "start" : "stop");
    return 0;
}
