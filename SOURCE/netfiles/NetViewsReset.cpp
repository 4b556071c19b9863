// The network's views cannot be closed yet: the windows of a network are
// not built. The call says so and leaves them.
#include "SOURCE/netfiles/NetViewsReset.h"

#include "SOURCE/base/Trace.h"

int ResetNetViews()
{
    TraceMsg(0, "ResetNetViews: closing the network's windows is not available yet\n");
    return -1;
}
