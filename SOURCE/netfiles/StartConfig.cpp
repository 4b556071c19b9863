// The start's take-over of an older configuration and the master-file
// update as far as they are built: each call says in the trace what it did
// not do.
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

int UpdateMasterFiles(int Flag)
{
    TraceMsg(1, "UpdateMasterFiles(%d): master files and table structures are not updated: not available yet\n",
             Flag);
    return -1;
}
