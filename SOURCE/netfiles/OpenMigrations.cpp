// The migration steps of older networks in the order the network open
// runs them.
#include "SOURCE/netfiles/OpenMigrations.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/Bends6To7.h"
#include "SOURCE/netfiles/LayerMigrate.h"
#include "SOURCE/netfiles/MigrateSteps.h"
#include "SOURCE/netfiles/RuleMigrate.h"
#include "SOURCE/netfiles/Valves6To7.h"

int RunMigrationStep(const char* name, const std::function<int()>& step)
{
    TraceMsg(0, "Migration step %s\n", name);
    const int result = step();
    TraceMsg(0, "Migration step %s: %d\n", name, result);
    return result;
}

int RunOpenMigrations(const char* NetName)
{
    TraceMsg(0, "Migrating \"%s\" after reading\n", NetName);
    RunMigrationStep("Migrate6To7Bends", Migrate6To7Bends);
    RunMigrationStep("MigrateDrawingObjTables", MigrateDrawingObjTables);
    RunMigrationStep("MigrateLayers", MigrateLayers);
    RunMigrationStep("MigrateRuleFormulas", MigrateRuleFormulas);
    RunMigrationStep("MigrateFlowUnit", MigrateFlowUnit);
    return 0;
}

int MigrateHydrants(const char* NetName)
{
    const int result = RunMigrationStep("Migrate6To7Hydrants", Migrate6To7Hydrants);
    if (result != 0)
        TraceMsg(1, "MigrateHydrants: the hydrants of \"%s\" were not all moved (%d)\n", NetName, result);
    return result;
}
