// The refresh of the views after settings changed, so far without the
// settings it compares.
#include "SOURCE/dialogs/ViewRefresh.h"

#include "SOURCE/base/Trace.h"

int SaveViewStateBeforeDlog()
{
    TraceMsg(1, "SaveViewStateBeforeDlog: no snapshot of the view settings taken: not available yet\n");
    return -1;
}

int RefreshAfterDlog(int OnlyData)
{
    TraceMsg(1, "RefreshAfterDlog %d: the views are not refreshed after changed settings: not available yet\n",
             OnlyData);
    return -1;
}
