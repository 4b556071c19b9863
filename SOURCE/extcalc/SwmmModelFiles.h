// The input files and result readers of the two storm-water model
// versions: the newer model's input file, report and binary results, the
// older model's card file, printed output and time series. The run hooks
// (SwmmRun.h) call them in the work directory of the run.
#pragma once

// Writes ZolvSwmm.inp of the newer model into the work directory, the
// drain-area inflows as dry-weather flows: 0, -1, or the exchange error
// code of the transfer (Swmm5Net.h).
int PrepareSWMM5Input();
// Writes ZolvSwmm.Dat of the older model; 0, -1 or an exchange error code.
int PrepareSWMM4Input();
// Reads the newer model's report; 0 when the run counts as successful and
// the report was read, else -1.
int ReadSWMM5Report();
// Reads the newer model's binary results at `path`; 0, or -1 on any
// failure or a cancel.
int ImportSWMM5Out(const char* path);
// Reads the older model's printed output and its time series; 0 or -1.
int ReadSWMM4Output();
int ReadSWMM4TimeSeries();
