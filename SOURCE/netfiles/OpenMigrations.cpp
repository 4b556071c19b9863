// Migration steps of older networks run while a network is opened.
#include "SOURCE/netfiles/OpenMigrations.h"

#include "SOURCE/base/Trace.h"

int RunOpenMigrations(const char* NetName)
{
    TraceMsg(1, "RunOpenMigrations: \"%s\" is not migrated (layer field, formulas): these migrations are not "
                "available yet\n",
             NetName);
    return -1;
}

int MigrateHydrants(const char* NetName)
{
    TraceMsg(1, "MigrateHydrants: the hydrants of \"%s\" are not migrated: the migration is not available yet\n",
             NetName);
    return -1;
}
