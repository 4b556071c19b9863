// Notifying the table editors of changed records.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/Trace.h"

void EdiRecordChanged(int MngrIndex, int32_t RecNo)
{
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
