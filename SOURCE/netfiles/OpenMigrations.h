// The migration steps of older networks in the order the network open
// runs them: the steps after the tables were read (bends of version-6
// networks, drawing-object tables, layers, rule formulas, flow unit) and,
// once the network is shown, the hydrants of version-6 networks. Every
// step writes its name and result to the trace file; the open goes on
// whatever they give.
#pragma once

#include <functional>

// Runs one step under its name: a trace line before it and one with its
// result. Gives the step's result.
int RunMigrationStep(const char* name, const std::function<int()>& step);
// The steps run after reading a writable network, in their order; 0.
int RunOpenMigrations(const char* NetName);
// The hydrant step of version-6 networks once the network is shown: 0 or
// its failure.
int MigrateHydrants(const char* NetName);
