// Notifying the table editors of changed records.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/Trace.h"

void EdiRecordChanged(int MngrIndex, int32_t RecNo)
{
    TraceMsg(2, "EdiRecordChanged(%d, %d)\n", MngrIndex, int(RecNo));
}
