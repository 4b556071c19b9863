// Steps of the network files run at open and close; neither is available
// yet, and each says so instead of pretending.
#include "SOURCE/netfiles/OpenCloseSteps.h"

#include "SOURCE/base/Trace.h"

int MigrateHeatExchangers()
{
    TraceMsg(1, "MigrateHeatExchangers: the heat exchangers are not migrated: the migration is not available yet\n");
    return -1;
}

int CloseNetworkFiles()
{
    TraceMsg(1, "CloseNetworkFiles: the closing step of the network files is not available yet\n");
    return -1;
}
