// The start-up dialogs as far as they are built: each request is traced and
// refused, nothing pretends to have been shown.
#include "SOURCE/dialogs/StartDlogs.h"

#include "SOURCE/base/Trace.h"

int RegisterVarDlogs()
{
    TraceMsg(1, "RegisterVarDlogs: no variable-map dialog is registered: not available yet\n");
    return -1;
}

void FreeVarDlogs()
{
    TraceMsg(1, "FreeVarDlogs: no variable-map dialog to delete\n");
}

int RunDlog(int DlogNo)
{
    TraceMsg(1, "RunDlog: dialog %d is not shown: not available yet\n", DlogNo);
    return -1;
}

int OpenStartTips()
{
    TraceMsg(1, "OpenStartTips: the start tips are not shown: not available yet\n");
    return -1;
}

int RaiseStartTips()
{
    return 0;
}
