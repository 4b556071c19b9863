// The import/export framework's globals and entry points: the run of the
// configuration list's buttons and the start of a batch of watch-folder
// runs.
#include "SOURCE/imex/ImexFramework.h"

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
