// The layer migration of older networks.
#include "SOURCE/netfiles/LayerMigrate.h"

#include "SOURCE/base/Trace.h"

int MigrateLayers()
{
    TraceMsg(0, "MigrateLayers: the layer migration is not available yet\n");
    return -1;
}
