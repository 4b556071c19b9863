// The clipboard copy's start-up preparation as far as it is built.
#include "SOURCE/edit/StartModes.h"

#include "SOURCE/base/Trace.h"

int InitClipboardCopy()
{
    TraceMsg(1, "InitClipboardCopy: the clipboard copy of network objects is not prepared: not available yet\n");
    return -1;
}
