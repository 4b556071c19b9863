// The summary of the pre-calculation check: per element type, how many
// objects the check flagged, written into the network's log after a
// network was read.
#pragma once

class CLogFile;

// Writes the summary into Log: 0, or -1 when it was not written. The
// pre-calculation check is not built yet, so no summary exists and the
// trace file says so.
[[nodiscard]] int WritePreCalcSummary(CLogFile& Log);
