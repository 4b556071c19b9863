// The water-quality run: the network goes to the outside water-quality
// program as an EPANET input file with the program's own quality
// sections, the program is started in its directory WQUALITY beside the
// program, and its two result files are read back into the node table and
// the time-series result table.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes WQUALITY.INP into the water-quality directory: 0, or -1 / the
// export's code to abandon the calculation.
int32_t PrepareWQRun();
// Starts the water-quality program with the input file and this
// instance's completion marker: 0, or nonzero when it could not start.
int32_t RunWQ();
// Reads WATERG.TXT and CALERG.TXT and shows WQ-FEHLER.TXT when it holds
// anything: 0, or -1 when a result file could not be read.
int32_t ShowWQResults();

// Kind 0 reads WATERG.TXT, 1 CALERG.TXT: 0, or -1 when it cannot be read.
int ReadWQResultFile(int Kind);
// One pass over the open result file: pass 0 into the time-series table,
// pass 1 into the node table from BlockStart on; remembers in BlockStart
// the first line of the last time step. 0, or -1 when the time-series
// records do not match the file's nodes.
int ReadWQResultPass(std::FILE* File, int Pass, int Kind, long* BlockStart);
// The progress maximum of one result file: nodes * 2 * steps per hour *
// (hours + 1).
long WQProgressMaximum(long Nodes, int32_t StepMinutes, float Hours);
