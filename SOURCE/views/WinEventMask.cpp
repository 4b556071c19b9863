// The event mask of all windows: the windows do not keep one yet.
#include "SOURCE/views/WinEventMask.h"

#include "SOURCE/base/Trace.h"

int SetAllWinsEventMask(long mask, int cursor)
{
    TraceMsg(2, "SetAllWinsEventMask(%ld, %d): the windows keep no event mask yet; nothing set\n", mask, cursor);
    return -1;
}
