// The card-file writer is not built yet: no node is marked and every write
// fails, so that no transient calculation starts on a file never written.
#include "SOURCE/extcalc/MeroxaNet.h"

#include "SOURCE/base/Trace.h"

void MarkMEROXANodes() {}

bool IsMEROXAIsolatedNode(int32_t) { return false; }

int WriteMEROXANet()
{
    TraceMsg(0, "WriteMEROXANet: the card file of the transient gas simulation is not available\n");
    return -1;
}
