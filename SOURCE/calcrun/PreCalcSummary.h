// The summary of the pre-calculation check: per element type, how many
// objects have a link to a node that could not be resolved, written into
// the network's log after a network was read and into the calculation log
// before a calculation.
#pragma once

class CLogFile;

// Writes the summary into Log: 0.
[[nodiscard]] int WritePreCalcSummary(CLogFile& Log);
