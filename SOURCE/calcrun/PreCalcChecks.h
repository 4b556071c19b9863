// The checks that run before a network is calculated: regulators in
// series, thermal supply, heights, fixed nodes, tank levels, the
// atmospheric pressure, connection rules and extreme length ratios. Their
// details go into the calculation text log BER.TXT, a summary per kind
// into the status messages; only elements in series stop the calculation.
#pragma once

class CLogFile;

// BER.TXT while the checks run; null outside them (the checks then write
// no log lines).
extern CLogFile* gCheckLog;

// What the Calculate command runs before the solver: deletes BER.TXT,
// skips every check when the command was started with Shift held
// (gMenuShift) or a series tool runs (gCalcRunState.SeriesRun), else runs
// the checks with BER.TXT open as gCheckLog. 0 go on; -1 the calculation
// must not run.
[[nodiscard]] int RunPreCalcChecks();
// 1 when BER.TXT can be opened in the temporary directory, else 0.
int CanWriteCalcLog();
