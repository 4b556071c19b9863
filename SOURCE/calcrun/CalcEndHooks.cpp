// The front end's part in the end of a calculation, as far as this build
// has it.
#include "SOURCE/calcrun/CalcEndHooks.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

namespace {
// The status text of the calculation status dialog.
constexpr int kStatusLineCtl = 10;
} // namespace

long CalcStatusDlgHandler(void* Dlg, int Event)
{
    if (Event == CALCSTATUS_SHOWTEXT) {
        TraceMsg(1, "Calculation status dialog %p: event %d \"%s\"\n", Dlg, Event, gCalcRunState.StatusText);
        if (const WINDOW text = Dlg ? xvt_win_get_ctl(static_cast<WINDOW>(Dlg), kStatusLineCtl) : NULL_WIN)
            xvt_vobj_set_title(text, gCalcRunState.StatusText);
    } else
        TraceMsg(1, "Calculation status dialog %p: event %d\n", Dlg, Event);
    return Event;
}
