// House-connection repairs after a network was read.
#include "SOURCE/elements/OpenRepairs.h"

#include "SOURCE/base/Trace.h"

int RepairHouseConnections(int32_t& Repairs)
{
    Repairs = 0;
    TraceMsg(1, "RepairHouseConnections: pipe connections and house pipes are not checked: house connections are "
                "not available yet\n");
    return -1;
}
