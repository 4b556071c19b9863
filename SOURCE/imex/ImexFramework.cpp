// The import/export framework's globals and entry points: the run of the
// configuration list's buttons and the start of a batch of watch-folder
// runs. The coupling switch is not available yet: it says so
// in the trace file and answers with a failure, never with success.
#include "SOURCE/imex/ImexFramework.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexStartDlg.h"

char gImExExpectedMedium = 0;
int gImExFromWatchFolder = 0;
long gImExLastRecCount = 0;

int RunIMEXConfig(int Index, int Import, CStructArrDlg* List)
{
    return RunImexFromMenu(Index, Import, List);
}

int RunBatchStartDlog(const char* text)
{
    return AskRunStart(text, 0, 0, -1) ? 1 : 0;
}

int gVOSKMode = 0;

int SetVOSKMode(int mode)
{
    if (mode == gVOSKMode)
        return 0;
    TraceMsg(0, "SetVOSKMode(%d): switching the coupling to the dynamic simulation is not available\n", mode);
    return -1;
}
