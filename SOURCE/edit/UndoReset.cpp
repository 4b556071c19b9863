// Emptying the undo buffer; there is no buffer yet.
#include "SOURCE/edit/UndoReset.h"

#include "SOURCE/base/Trace.h"

void ResetUndoBuffer()
{
    TraceMsg(2, "ResetUndoBuffer: no undo buffer exists yet; nothing to reset\n");
}
