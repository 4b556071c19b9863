// Undo recording of table changes, while no undo buffer exists.
#include "SOURCE/edit/Undo.h"

#include "SOURCE/base/Trace.h"

int gUndoRedoActive = 0;

void RecordUndoEvent(int kind, CDbObj* /*table*/, int32_t recNo, char* /*oldImage*/, const char* /*newImage*/,
                     int /*length*/)
{
    TraceMsg(2, "RecordUndoEvent %d, RecNo %d: undo recording is not available yet\n", kind, recNo);
}
