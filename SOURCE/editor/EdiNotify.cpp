// Notifying the table editors of changed records.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/Trace.h"

int16_t gEdiDropCol = -1;

std::atomic<int> gNoEdiUpdate{0};

void EdiRecordChanged(int MngrIndex, int32_t RecNo)
{
    if (gNoEdiUpdate)
        return;
    TraceMsg(2, "EdiRecordChanged(%d, %d)\n", MngrIndex, int(RecNo));
}

void RefreshEdiWinsForType(int Typ, int flag)
{
    TraceMsg(2, "RefreshEdiWinsForType(%d, %d)\n", Typ, flag);
}

void CloseEdiWinsForType(int Typ)
{
    TraceMsg(2, "CloseEdiWinsForType(%d)\n", Typ);
}

void ReleaseDbfOfMngr(int Mngr)
{
    TraceMsg(2, "ReleaseDbfOfMngr(%d): no table editor holds the file\n", Mngr);
}

void RefreshEdiWins()
{
    TraceMsg(2, "RefreshEdiWins: no table editor is open\n");
}

void ReapplyEdiFilters(int Typ)
{
    TraceMsg(2, "ReapplyEdiFilters(%d): no table editor holds a filter\n", Typ);
}

CEdiWin* FindEdiObjWin(int Typ)
{
    TraceMsg(2, "FindEdiObjWin(%d): no table editor is open\n", Typ);
    return nullptr;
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

int OpenEdiWin(int Mngr, int32_t RecNo, int flag)
{
    TraceMsg(1, "OpenEdiWin(%d, %d, %d): record not shown: the table editor window is not available yet\n", Mngr,
             int(RecNo), flag);
    return -1;
}

int UpdateEdiCheckMarks()
{
    TraceMsg(2, "UpdateEdiCheckMarks: no menu entry depends on a table editor\n");
    return 0;
}
