// Migration steps of older networks that run while a writable network is
// opened, after its tables were read: the layer field inserted into the
// tables, the formulas rewritten to their current form, and, once the
// network is shown, the hydrants moved to their own type.
#pragma once

// Runs the migration steps after reading, in their order: 0 when every
// step ran, -1 when they could not run. None of them is built yet: the
// network stays as it was and the trace file says so.
int RunOpenMigrations(const char* NetName);
// The hydrant migration run once the network is shown (networks of
// version 6 only): 0, or the failure of Migrate6To7Hydrants, which the
// trace file names.
int MigrateHydrants(const char* NetName);
