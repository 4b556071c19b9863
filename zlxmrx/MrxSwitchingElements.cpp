// Transient gas simulation: the element half of the switching check. Each
// regulator, compressor and valve under flow control (mode 1) or pressure
// control (mode 3) is compared with its set-points and limits, and the
// state whose quantity it must now hold is chosen. Compressors and valves
// follow the same tables; an element whose lower flow limit is negative
// may carry reverse flow and follows a table of its own in mode 3.
#include "zlxmrx/MrxSwitchingImpl.h"

namespace {

constexpr int32_t kFlowControl = 1;
constexpr int32_t kPressureControl = 3;
constexpr int32_t kForward = 1;   // flow-direction marks
constexpr int32_t kReverse = 2;

// The working values of one element. The pressure drop DP and the mean
// flow QM are rounded to single precision as stored quantities; the other
// values are single-precision data widened, so that sums formed inside a
// test (P1 - DPS, PH + DPS, ...) are not rounded.
struct SwitchElement {
    bool regulator = false;
    int32_t state = 1;   // a state outside 1..5 is read as 1
    int32_t direction = 0;
    double Q = 0, QU = 0, QM = 0, QS = 0;
    double P1 = 0, P2 = 0, DP = 0, PH = 0, PV = 0, DPS = 0;
};

SwitchElement SwitchValues(const MrxData& d, const SaenzuArgs& a, int32_t k)
{
    SwitchElement e;
    e.regulator = k <= d.NELGRP[1];
    const int32_t s = a.EZUA[k];
    e.state = s >= 1 && s <= 5 ? s : 1;
    e.direction = a.ELRICH[k];
    e.Q = a.QEL[k];
    e.QU = a.ELQGR[k];
    e.QM = SaenzuMeanFlow(a.QELALT[k], a.QEL[k]);
    e.QS = a.ELQN[k];
    const float p1 = a.PKN[a.ELKN[2 * k - 1]], p2 = a.PKN[a.ELKN[2 * k]];
    e.P1 = p1;
    e.P2 = p2;
    e.DP = static_cast<float>(static_cast<double>(p1) - p2);
    e.PH = a.ELPH[k];
    e.PV = a.ELPV[k];
    e.DPS = a.ELDP[k];
    return e;
}

// Outlet pressure held by a regulator (flow or pressure control).
int32_t RegulatorOutletHeld(const SwitchElement& e)
{
    return SaenzuFirst({{e.QU > e.Q, 2}, {e.DP < e.DPS, 5}, {e.QS < e.QM, 1}});
}

// Inlet pressure held under pressure control, by any element.
int32_t PressureInletHeld(const SwitchElement& e)
{
    return SaenzuFirst(
        {{e.QU > e.Q, 2}, {e.DP > e.DPS, 5}, {e.QS < e.QM, 1}, {e.P2 > e.PH, 3}});
}

// A regulator under flow control: it leaves the set flow when its outlet
// pressure passes the limit (holding it when the drop allows, else lying
// open) or when the drop falls below its smallest working drop.
int32_t FlowRegulator(const SwitchElement& e)
{
    switch (e.state) {
    case 2:
        if (e.P2 > e.PH || e.DP < e.DPS)
            return kSaenzuKeep;
        return e.P1 - e.DPS > e.PH ? 3 : 5;
    case 3:
        return RegulatorOutletHeld(e);
    case 4:
        return kSaenzuKeep;
    case 5:
        return SaenzuFirst({{e.QU > e.Q, 2}, {e.P2 > e.PH, 3}, {e.QS < e.QM, 1}});
    default:
        if (e.P2 > e.PH)
            return e.DP > e.DPS || e.P1 - e.DPS > e.PH ? 3 : 5;
        return e.DP < e.DPS ? 5 : kSaenzuKeep;
    }
}

// Outlet pressure held by a compressor or valve (flow or pressure control).
int32_t OutletHeld(const SwitchElement& e)
{
    return SaenzuFirst(
        {{e.QU > e.Q, 2}, {e.P1 < e.PV, 4}, {e.DP > e.DPS, 5}, {e.QS < e.QM, 1}});
}

// A compressor or valve under flow control.
int32_t FlowOther(const SwitchElement& e)
{
    switch (e.state) {
    case 2:
        return e.DP >= e.DPS ? 5 : kSaenzuKeep;
    case 3:
        return OutletHeld(e);
    case 4:
        return SaenzuFirst(
            {{e.QU > e.Q, 2}, {e.P2 > e.PH, 3}, {e.DP > e.DPS, 5}, {e.QS < e.QM, 1}});
    case 5:
        return SaenzuFirst({{e.QU > e.Q, 2},
                            {e.QS < e.QM, kSaenzuKeep},
                            {e.P2 > e.PH, kSaenzuKeep},
                            {e.P1 >= e.PV, 1}});
    default:
        if (e.DP > e.DPS)
            return 5;
        if (e.P1 < e.PV)
            return e.P2 < e.PV ? 5 : 4;
        if (e.P2 < e.PH)
            return kSaenzuKeep;
        return e.P1 > e.PH ? 5 : 3;
    }
}

// Pressure control with a lower flow limit of 0 or more, regulator.
int32_t PressureRegulator(const SwitchElement& e)
{
    switch (e.state) {
    case 2:
        return SaenzuFirst(
            {{e.P2 > e.PH, kSaenzuKeep}, {e.P1 > e.PH + e.DPS, 3}, {e.DP > e.DPS, 5}});
    case 3:
        return RegulatorOutletHeld(e);
    case 4:
        return PressureInletHeld(e);
    case 5:
        return SaenzuFirst({{e.QU > e.Q, 2}, {e.QS < e.QM, 1}, {e.P2 > e.PH, 3}});
    default:
        return SaenzuFirst({{e.DP < e.DPS, 5}, {e.P2 > e.PH, 3}});
    }
}

// Pressure control with a lower flow limit of 0 or more, compressor or
// valve. From the lower flow limit or from lying open it goes to the
// pressure limit nearer to being reached.
int32_t PressureOther(const SwitchElement& e)
{
    switch (e.state) {
    case 2:
        return SaenzuFirst({{e.DP > e.DPS, 5},
                            {e.P2 > e.PH, kSaenzuKeep},
                            {e.P1 < e.PV, kSaenzuKeep},
                            {e.PH - e.P2 > e.P1 - e.PV, 4}, {true, 3}});
    case 3:
        return OutletHeld(e);
    case 4:
        return PressureInletHeld(e);
    case 5:
        return SaenzuFirst({{e.QU > e.Q, 2},
                            {e.P2 > e.PH, kSaenzuKeep},
                            {e.P1 < e.PV, kSaenzuKeep},
                            {e.QS < e.QM, kSaenzuKeep},
                            {(e.PV + e.PH) / 2 < e.P2, 3}, {true, 4}});
    default:
        return SaenzuFirst({{e.P1 < e.PV, 4}, {e.DP > e.DPS, 5}, {e.P2 > e.PH, 3}});
    }
}

// Lying open: with the direction mark at reverse, a flow turned forward
// sets the mark back and closes the element unless it may lie open
// without a drop; otherwise reverse flow closes an element that needs a
// drop and marks one that does not.
MrxElementSwitch OpenReversible(const SwitchElement& e)
{
    if (e.direction == kReverse) {
        if (e.Q < 0)
            return {};
        const bool close = e.P1 > e.DPS + e.PH || e.DPS != 0;
        return {close ? 2 : kSaenzuKeep, kForward};
    }
    if (e.Q < 0)
        return e.DPS != 0 ? MrxElementSwitch{2, 0} : MrxElementSwitch{kSaenzuKeep, kReverse};
    return {SaenzuFirst({{e.QS < e.QM, 1}, {e.P2 > e.PH, 3}}), 0};
}

// Pressure control of an element that may carry reverse flow (its lower
// flow limit is negative), regulator or not. A closed element whose outlet
// pressure reaches its inlet pressure opens for reverse flow.
MrxElementSwitch PressureReversible(const SwitchElement& e)
{
    switch (e.state) {
    case 2:
        if (e.P2 >= e.P1)
            return {5, kReverse};
        if (e.P1 > e.DPS + e.PH)
            return {e.P2 < e.PH ? 3 : kSaenzuKeep, 0};
        return {e.DP > e.DPS ? 5 : kSaenzuKeep, 0};
    case 3:
        return {SaenzuFirst({{e.Q < 0, 2}, {e.DP < e.DPS, 5}, {e.QS < e.QM, 1}}), 0};
    case 4:
        return {};
    case 5:
        return OpenReversible(e);
    default:
        return {SaenzuFirst({{e.DP < e.DPS, 5}, {e.P2 > e.PH, 3}}), 0};
    }
}

} // namespace

MrxElementSwitch SaenzuElement(const MrxData& d, const SaenzuArgs& a, int32_t k)
{
    const float q = a.QEL[k], lower = a.ELQGR[k];
    if (a.ELAEND[k] != 0 && !(lower > q))
        return {};
    const int32_t mode = a.EZU[k];
    if (mode != kFlowControl && mode != kPressureControl)
        return {};
    const SwitchElement e = SwitchValues(d, a, k);
    if (mode == kFlowControl)
        return {e.regulator ? FlowRegulator(e) : FlowOther(e), 0};
    if (e.QU < 0)
        return PressureReversible(e);
    return {e.regulator ? PressureRegulator(e) : PressureOther(e), 0};
}
