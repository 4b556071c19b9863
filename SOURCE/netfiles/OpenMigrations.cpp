// Migration steps of older networks run while a network is opened.
#include "SOURCE/netfiles/OpenMigrations.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/Valves6To7.h"

int RunOpenMigrations(const char* NetName)
{
    TraceMsg(1, "RunOpenMigrations: \"%s\" is not migrated (layer field, formulas): these migrations are not "
                "available yet\n",
             NetName);
    return -1;
}

int MigrateHydrants(const char* NetName)
{
    const int result = Migrate6To7Hydrants();
    if (result != 0)
        TraceMsg(1, "MigrateHydrants: the hydrants of \"%s\" were not all moved (%d)\n", NetName, result);
    return result;
}
