// The steady-state calculation of netinfo: the tables are held whole in
// memory, the calculation runs, and its results are printed from the
// tables.
#pragma once

class CNetzManager;

// Removes the old error files, runs one calculation of the open network
// and prints its iteration count and the errors and warnings the solver
// reported, then node pressures and heads and pipe flows and velocities, or
// that the calculation failed (its solver log then kept beside the
// network). Nodes the run could not calculate, pressures below vacuum and
// values too large for their column are listed. 0 when it ran, 1 when it
// failed, 2 when its results are incomplete.
int RunNetCalculation(CNetzManager& Netz);
