// Notifying the table editors of changed records.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiWin.h"

int16_t gEdiDropCol = -1;

void ReleaseDbfOfMngr(int Mngr)
{
    TraceMsg(2, "ReleaseDbfOfMngr(%d): no table editor holds the file\n", Mngr);
}

void EdiClearRowSelection(CEdiWin* win)
{
    TraceMsg(2, "EdiClearRowSelection(%p)\n", static_cast<void*>(win));
}

void EdiSelectRow(CEdiWin* win, int32_t RecNo)
{
    TraceMsg(2, "EdiSelectRow(%p, %d)\n", static_cast<void*>(win), int(RecNo));
}

void EdiNewObjInput(int Typ)
{
    TraceMsg(2, "EdiNewObjInput(%d): no table editor is open\n", Typ);
}

int UpdateEdiCheckMarks()
{
    CEdiWin::UpdateMenuMarks();
    return 0;
}
