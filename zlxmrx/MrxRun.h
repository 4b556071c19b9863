// Transient gas simulation: the state of the solver that the kernel keeps
// from the initial-state block through the time loop. The card tables are
// copied into it when an initial state begins (the hand-over); from then on
// the steady state, the switching check and the control cards of the time
// loop work on these copies.
#pragma once

#include "zlxmrx/MrxCards.h"
#include "zlxmrx/MrxData.h"
#include "zlxmrx/MrxListing.h"
#include "zlxmrx/MrxNodeSetValues.h"
#include "zlxmrx/MrxStep.h"
#include "zlxmrx/MrxSwitching.h"

#include <cstdint>
#include <functional>
#include <vector>

// Number of step levels of the time-step ramp.
inline constexpr int32_t MRX_NSTUF = 16;
// Relative pressure change below which the steady iteration has converged.
inline constexpr float MRX_EPSANF = 1.0e-5f;
// The largest pseudo-step of the steady iteration (s). It starts at twenty
// time steps, which damp the start flows, and doubles from pass to pass up
// to this: twenty steps of a short DELT alone leave a long pipe far from
// its steady line pack after the passes allowed.
inline constexpr float MRX_STEADY_STEP_MAX = 1.0e7f;

struct MrxRun {
    // Per node: pressure (Pa absolute) and flow (kg/s, into the network) of
    // the latest solution and of the last accepted state; the time-dependent
    // flow and pressure values; set value and code of the node's row; the
    // switch state (1 on, 2 off-take switched off).
    std::vector<float> PKN, QKN, PKNALT, QKNALT, QKNZF, PKNZF, KNSOLL;
    std::vector<int32_t> KNKODE, KNSCHA;
    // Start pressures of the initial state and the pressures of the last
    // successful one, both Pa absolute.
    std::vector<float> PK, PKSAV;
    // Per pipe: mass flow at the first and at the second end (kg/s).
    std::vector<float> QRO1, QRO2;
    // Per element (regulators, compressors, valves): flow now and accepted,
    // mode and state, the switched mark, the reverse-flow behaviour, and the
    // limits: flow, lower flow bound, outlet and inlet pressure, pressure
    // difference.
    std::vector<float> QEL, QELALT;
    std::vector<int32_t> EZU, EZUA, ELAEND, ELRICH;
    std::vector<float> ELQN, ELQGR, ELPH, ELPV, ELDP;
    // Per feed node: mode and state, the switched mark and the limits: flow,
    // lower flow bound, set pressure, least pressure.
    std::vector<int32_t> SZU, SZUA, SPAEND;
    std::vector<float> SPQN, SPQGR, SPP, SPPMIN;
    // The network solution step with its call data (DT, DTALT, IVORB, IWDH).
    MrxStep step;
    // Step level of the time loop and the number of solutions made in it.
    int32_t ISTUF = 0, NSCHR = 0;
    // The next output time of the time loop (s).
    float TREP = 0;
};

// The kernel's state of the run data, made at its first use.
MrxRun& KernelState(MrxData& d);

// Sizes the arrays for the network read and copies the feed and element
// tables of the cards into the state.
void HandOver(const MrxData& d, MrxRun& r);

// The argument lists of the solver routines on the state.
MrxStepArrays StepArrays(MrxRun& r);
SkovorArgs SetValueArgs(const MrxData& d, MrxRun& r);
SaenzuArgs SwitchArgs(const MrxData& d, MrxRun& r);
SaunetArgs NetListArgs(const MrxData& d, const MrxRun& r);

// The boundary values of a solution at the clock time ZEIT: hourly profiles
// and time functions, node codes and set values.
void PrepareSolution(const MrxData& d, MrxRun& r);
// The listings of nodes, pipes, feeds and elements that are switched on.
void WriteStateLists(MrxData& d, MrxRun& r);
// Copies the latest solution into the accepted state.
void AcceptState(MrxRun& r);

// The message tail of the kernel's lines and the warning of a solution
// that missed ZEPS, with the nodes whose correction was still too large.
void WriteZepsWarning(MrxData& d, const MrxRun& r);
// The pressure test of a solution: a line for every node whose pressure is
// above its maximum or below its minimum (not above 0 when `lower` is
// false), to the console, the log and the listing; false when one was found.
bool PressuresInLimits(MrxData& d, const MrxRun& r, bool lower);
// The abort line of a phase, to the console and the log, counted.
void WriteAbortLine(MrxData& d);

// The initial-state block /ICO or /ANF; false when the run goes to the
// common end.
bool InitialStateCards(MrxData& d, MrxCardFile& cards);

// Result of the steady initial state.
enum class MrxSteadyEnd { Converged, NotConverged, PressureLimit, StepFailed };
// The steady initial state from the start pressures in PK.
MrxSteadyEnd SteadyState(MrxData& d, MrxRun& r);
// A warning for every feed and element that holds a pressure and whose
// steady flow lies outside its flow limits, to the console, the log and
// the listing.
void WarnSteadyFlowLimits(MrxData& d, const MrxRun& r);

// The simulation block /SIM: its checks, then the time loop; the run goes
// on with the program end (IBA /END), false when it goes to the common end.
bool SimulationCards(MrxData& d, MrxCardFile& cards);

// What the control schedule reader did: read to the next control time, or
// met an INT card of time 0, or the card file failed.
enum class MrxScheduleEnd { NextTime, RunEnds, FileFailed };
// Reads the control cards due at ZEIT and applies them; sets TSTNEU.
MrxScheduleEnd ReadSchedule(MrxData& d, MrxRun& r, MrxCardFile& cards);

// The time loop from the steady state to the end time. The switching check
// is replaceable so that its modes can be driven on their own.
class MrxTimeLoop {
public:
    using Switch = std::function<void(const MrxData&, int32_t&, const SaenzuArgs&)>;
    enum class End { Normal, Ended, Failed, FileFailed };

    MrxTimeLoop(MrxData& d, MrxRun& r, MrxCardFile& cards) : d(d), r(r), cards(cards) {}
    End Run();

    Switch switching = SAENZU;

private:
    void WriteHead();
    bool Solve();
    bool NewStep();
    void NewStepTimes();
    float StepLength() const;
    void Balance();
    void Listings();
    void WriteBalanceRow();

    MrxData& d;
    MrxRun& r;
    MrxCardFile& cards;
    float endTime = 0;
    // The step values and running totals of the volume balance (Nm3).
    float stepIn = 0, stepOut = 0, totalIn = 0, totalOut = 0;
};
