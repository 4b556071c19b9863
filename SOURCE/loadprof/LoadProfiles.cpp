// The standard load profiles of an opened network: its medium decides
// which profile families are in force, so the tables of the previous
// network are dropped and the name list is built anew.
#include "SOURCE/loadprof/LoadProfiles.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/loadprof/TumProfiles.h"

int ReloadGasLoadProfiles()
{
    sgTUMWeekDay = -1;
    GetAllProfileNames();
    if (IsTUMEnabled() && sgTUMNames.empty()) {
        TraceMsg(1, "ReloadGasLoadProfiles: no gas load profiles could be loaded\n");
        return -1;
    }
    return 0;
}
