// What the last calculation left incomplete or doubtful: nodes of a part of
// the network without a fixed pressure, nodes without any pipe, nodes whose
// pressure lies below vacuum, and result values too large for their
// column. The result processing fills it, the driver reports it to the
// user, and callers without a window (netinfo) print it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A count of nodes and the names of the first of them.
struct CalcNodeList {
    static constexpr size_t kNamesKept = 5;
    int32_t Count = 0;
    std::vector<std::string> First;

    void Add(const std::string& Name);
    // "K1, K2, K3 ..." (CP1252 as the names are stored).
    std::string Names() const;
};

struct CalcRunReport {
    CalcNodeList NoFixedPressure;
    CalcNodeList NoPipe;
    CalcNodeList BelowVacuum;
    // One entry per value that did not fit: "<type> <name>: <field> = <value>".
    std::vector<std::string> Unfit;

    // Some node was not calculated or some value not stored.
    bool Incomplete() const { return NoFixedPressure.Count || NoPipe.Count || !Unfit.empty(); }
    bool Doubtful() const { return Incomplete() || BelowVacuum.Count; }
};

// The report of the last calculation.
const CalcRunReport& LastCalcReport();
// Cleared at the start of every calculation, filled during its result
// processing.
CalcRunReport& CalcReportToFill();
void ResetCalcReport();
// The report as status messages (warnings), one per kind found.
void ReportCalcRun();
