// Messages to the other running copies of the main program. The copies do
// not know of each other yet, so nothing is sent and the call says so.
#include "SOURCE/shell/InstanceNotify.h"

#include "SOURCE/base/Trace.h"

int NotifyOtherInstances(int MsgNo, const char* Text)
{
    TraceMsg(1, "NotifyOtherInstances(%d, \"%s\"): no channel to other running copies yet; nothing sent\n", MsgNo,
             Text ? Text : "");
    return -1;
}
