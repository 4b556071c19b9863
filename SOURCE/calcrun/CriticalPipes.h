// The critical-pipe analysis: the network is calculated once with all
// pipes open and then once per pipe with just that pipe closed; each pipe
// records how many consuming nodes then fall below their minimum pressure
// and how many lose their pressure, with the consumption of those nodes.
// Pipes whose closure cannot matter or whose result equals another pipe's
// (small diameter, dead ends, closed, small flow, all but one pipe of a
// chain in series) are not calculated.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>

class CStrObj;

// Working marks of the analysis in the pipes' state words, cleared when
// it starts: the dead-end walk's mark (bit 8), bit 9, dead end (bit 12)
// and small flow (bit 13).
inline constexpr uint32_t CRITMARK_WALK = 0x100;
inline constexpr uint32_t CRITMARK_SPARE = 0x200;
inline constexpr uint32_t CRITMARK_DEADEND = 0x1000;
inline constexpr uint32_t CRITMARK_LOWFLOW = 0x2000;

// The analysis's dialog 240: the options CritMinPress, CritMinDiameter,
// UseSelection, CritNoDeadEnds, CritMaxJuncOutflow and CritMinPipeFlow;
// OK closes it and runs the analysis.
class CCriticalPipesDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 240;
    static constexpr int HELP_ID = 10298;
    static constexpr int CTL_USE_SELECTION = 1552;
    static constexpr int CTL_FLOW_UNIT1 = 2713;
    static constexpr int CTL_FLOW_UNIT2 = 2714;

    CCriticalPipesDialog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    int mRunPending = 0;
};

// The analysis. 0 when it ran to its end or was cancelled in its progress
// window; -1 when it did not run (no network or pipes, the calculation
// with all pipes open failed, the user said no) or stopped on an error.
int RunCriticalPipes();
// The counts after a calculation over the consuming nodes (ZUFLUSS below
// 0; nodes where a regulator starts or a tank is attached left out):
// lowCount and lowSum (their consumption) of the nodes below their
// minimum pressure but above 0, zeroCount and zeroSum of those at or
// below 0 pressure, or of all when the calculation failed. Gives whether
// it failed.
int EvalCriticalNodes(int& lowCount, double& lowSum, int& zeroCount, double& zeroSum);
// The pipe marks of the analysis (dead ends, small flow) on a fresh
// global connection list.
void PrepareCriticalMarks();
// 1, with CRITISTAT (the reason or the chain reference "=#n") and "-" in
// the four number fields written, when the pipe is not calculated; else 0.
// -1 when its record could not be written.
int IsPipeExcluded(CStrObj* pipe);
// The lowest-numbered pipe below the pipe's own number in its chain of
// pipes in series, or null.
CStrObj* FindChainPipe(CStrObj* pipe);
// The calculation with the pipe closed: 1 when it failed.
int CalcWithPipeClosed(CStrObj* pipe);
// "ERROR" or "OK" and the four counts into the pipe's result fields: 0,
// or -1 when the record could not be written.
int WriteCriticalResult(CStrObj* pipe, int lowCount, double lowSum, int zeroCount, double zeroSum, int failed);
// Every chain reference "=#n" takes pipe n's result: "<status> (#n)" and
// its four numbers. 0, or -1 on a reference out of range (internal error)
// or a record that could not be written.
int ResolveChainResults();
