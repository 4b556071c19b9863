// What the maximum-flow files share: the module state of a run, the node
// and consumer fields, the texts, and the scope that puts everything a run
// changes back on every way out.
#pragma once

#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <functional>
#include <vector>

class CGraficObjwDB;

namespace maxfl {

// The state of a run, one set for the whole program: the procedures are
// not re-entrant.
struct State {
    int32_t sgCurKno = 0;       // node under examination (1-based)
    int32_t sgViolKno = 0;      // node lowest below its limit in the last calculation (1-based), 0 none
    float sgViolPress = 0;      // its pressure
    float sgCurPress = 0;       // pressure of the node under examination after the last calculation
    int32_t sgStep = 0;         // bisection step; 0 while the node is held at its limit
    float sgTrialFlow = 0;      // inflow given to the node in the current step
    int16_t sgSavedKni = 0;     // flag word and inflow of the node at phase 0
    float sgSavedQe = 0;
    std::vector<float> sgOldFluss; // all-at-once: the inflows the calculation was given
    double sgSumQ = 0;
    int32_t sgReleasedCount = 0;
    int32_t sgNoLimitCount = 0;
    int32_t sgChanged = 0;
};
State& S();

// Solver flag bits of kni: held at the pressure in p; left out of sums.
inline constexpr int16_t kKniHeld = 0x3;
inline constexpr int16_t kKniNoSum = 0x8;
// The flag word bit of nodes on transparent layers.
inline constexpr uint32_t kFlagTransparent = 0x200;

// Texts.
inline constexpr int kTxtNoObjects = 2767;
inline constexpr int kTxtProgress = 3358;
inline constexpr int kTxtCalcFailedLine = 1309;
inline constexpr int kTxtCalcFailed = 2118;
inline constexpr int kTxtNoMemory = 1311;
inline constexpr int kTxtRangeLeft = 3789;
inline constexpr int kTxtCycle = 3807;
inline constexpr int kTxtCycleSum = 3810;
inline constexpr int kTxtNeedsFeed = 3795;
inline constexpr int kTxtInputDraw = 3808;
inline constexpr int kTxtCycleEnd = 3809;
inline constexpr int kTxtNoLimit = 3500;
inline constexpr int kTxtReleased = 3501;
inline constexpr int kTxtNodeHead = 3786;
inline constexpr int kTxtQMax = 3787;
inline constexpr int kTxtBelowLimit = 3693;
inline constexpr int kTxtViolNode = 3788;
inline constexpr int kTxtStep = 3793;
inline constexpr int kTxtSteps = 3794;
inline constexpr int kTxtFinalPress = 3790;
inline constexpr int kTxtNotConverged = 3796;

// Protocol kinds: error lines and notes.
inline constexpr int kLogError = 0x80000;
inline constexpr int kLogNote = 0x20000;

// The node fields (QRESERV also of consumers).
struct Fields {
    CFldRef QMax{"QMAX", 0};
    CFldRef QReserv{"QRESERV", 0};
    CFldRef QMaxErr{"QMAXERR", 0};
    CFldRef PLimitLow{"PLIMITLOW", 0};
    CFldRef PRech{"PRECH", 0};
    CFldRef Zufluss{"ZUFLUSS", 0};
};
Fields& F();

// Node No (1-based) of the open network, or null.
CGraficObjwDB* Node(int32_t No);
int32_t NodeCount();
// The network's flow unit text.
const char* FlowUnit();
// The node's description and its name.
const char* Describe(CGraficObjwDB& Obj, char* Buf);
const char* Name(CGraficObjwDB& Obj, char* Buf);
// A field of the node read as text, and whether it says "N/A".
bool IsNotAvailable(CGraficObjwDB& Obj, CFldRef& Ref);
// A result that may also hold the text "N/A": written as text, so that
// character columns take it as well as numeric ones.
void SetNumber(CGraficObjwDB& Obj, CFldRef& Ref, double Value);
// Such a result read as a number ("N/A" reads as 0).
double GetNumber(CGraficObjwDB& Obj, CFldRef& Ref);
// Every node: QMAX and QRESERV "N/A", QMAXERR empty.
void ClearNodeResults(CGraficObjwDB& Obj);
// Every consumer the filter lets through (skip deleted and hidden; only
// selected ones with UseSelection when there are any) that hangs on a
// node, with that node.
void ForEachConsumer(int UseSelection, const std::function<void(CGraficObjwDB&, CGraficObjwDB&)>& Fn);
// Marks the node of every such consumer as a candidate.
void MarkConsumerNodes(int UseSelection);
// The message of text 2767 when the consumer table has no objects; true
// when there are consumers.
bool HasConsumers();

// The inflows the user gave the nodes, kept before the first calculation
// and put back before every further one, so that a node held at its limit
// or given a trial draw never leaves that value as its input.
class InputInflows {
public:
    InputInflows();
    // Node No's input inflow back into its ZUFLUSS.
    void Restore(int32_t No) const;
    // Every candidate's.
    void RestoreCandidates() const;
    float Of(int32_t No) const;

private:
    std::vector<float> mInflow;
};

// Everything a run changes outside its results, put back on every way
// out: the general parameters (with NEUSTART), the calculation callback,
// the batch-run flag and the temporary status window.
class RunScope {
public:
    RunScope(CalcCallback Callback, int Batch);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    // The general parameters as the run found them.
    void RestoreParams();
    // The batch-run flag as the run found it (before a message the user
    // must see).
    void RestoreBatch();
    const GenFileParams& Params() const { return mParams; }

private:
    GenFileParams mParams;
    CalcCallback mCallback;
    int mBatch;
};

// SeriesRun of the calculation run state set to 1 for a scope.
class SeriesRunScope {
public:
    SeriesRunScope();
    ~SeriesRunScope();
    SeriesRunScope(const SeriesRunScope&) = delete;
    SeriesRunScope& operator=(const SeriesRunScope&) = delete;

private:
    int mSaved;
};

} // namespace maxfl
