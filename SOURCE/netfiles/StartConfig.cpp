// The start's take-over of an older configuration as far as it is built:
// each call says in the trace what it did not do.
#include "SOURCE/netfiles/StartConfig.h"

#include "SOURCE/base/Trace.h"

int TakeOverOldConfig()
{
    TraceMsg(1, "TakeOverOldConfig: the older configuration is not copied: not available yet\n");
    return -1;
}

int FindOldConfig(int Flag)
{
    TraceMsg(1, "FindOldConfig(%d): the older ZOLVEX.INI is not read: not available yet\n", Flag);
    return -1;
}
