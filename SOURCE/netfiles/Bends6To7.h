// Networks of version 6 drew a pipe's bends as nodes; opened with the
// option 6To7, chains of pipes joined at such bend nodes are to become one
// pipe with curve points, and parallel pipes the two curve points that
// hold them at the parallel distance.
#pragma once

// 0 nothing to do (no option 6To7, a curve-point table exists, or no bend
// node and no parallel pipe to spread); -1 when there is work: the
// conversion is not available yet, the network stays as it was and the
// trace file says so.
int Migrate6To7Bends();
