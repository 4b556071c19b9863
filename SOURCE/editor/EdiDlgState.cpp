// The table editor's state that the dialogs use.
#include "SOURCE/editor/EdiDlgState.h"

#include "SOURCE/base/Trace.h"

int16_t gEdiDlgRecNo = 0;
int16_t gEdiSelValue = 0;
int gEdiMarkFlds = 0;

void UpdateAllEdiWins(int flag)
{
    TraceMsg(2, "UpdateAllEdiWins(%d): no table editor is open\n", flag);
}
