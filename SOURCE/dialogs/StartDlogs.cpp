// The start tips as far as they are built: each request is traced and
// refused, nothing pretends to have been shown.
#include "SOURCE/dialogs/StartDlogs.h"

#include "SOURCE/base/Trace.h"

int OpenStartTips()
{
    TraceMsg(1, "OpenStartTips: the start tips are not shown: not available yet\n");
    return -1;
}

int RaiseStartTips()
{
    return 0;
}
