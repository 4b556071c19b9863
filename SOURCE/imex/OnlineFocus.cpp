// Bringing the highlighted object into the online simulation's view.
#include "SOURCE/imex/OnlineFocus.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/OnlineMode.h"

int FocusHiliteObjOnline()
{
    if (!IsOnlineMode())
        return 0;
    TraceMsg(0, "FocusHiliteObjOnline: the online simulation's view is not available\n");
    return 0;
}
