// The steady-state calculation of netinfo: the tables are held whole in
// memory, the calculation runs, and its results are printed from the
// tables.
#pragma once

class CNetzManager;

// Removes the old error files, runs one calculation of the open network
// and prints node pressures and heads and pipe flows and velocities, or
// that the calculation failed. 0 when it ran, 1 when it failed.
int RunNetCalculation(CNetzManager& Netz);
