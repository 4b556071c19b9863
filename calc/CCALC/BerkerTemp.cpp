// The hydraulic kernel's coupling with the temperature calculation: the
// flow order and the temperature kernel per sub-network and over the whole
// network, and the pressure and temperature bounds of steam networks.
#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/BerkerRun.h"

namespace berker_detail {

// Steam networks after each pressure step: a steam-side gauge pressure
// outside pmin .. pmax. In the first iteration it is a start value and is
// reset; both resets use pa + pmin, also above pmax, so that results stay
// those the networks were calculated with so far (the reset only moves the
// start of the iteration). Later iterations report the bound.
void KernelRun::SteamPressureBounds()
{
    SolverCommon& c = gBerCom;
    bool limit = false;
    for (int32_t v = sa.netHead[subnet]; v != 0; v = sa.nodeNext[v]) {
        if ((a.kni[v] & kNodeOff) || !(a.kni[v] & kNodeMarked) || a.nodePress[v] == 0.0)
            continue;
        const double pa = AtmPressAtHeight(a.gh[v]);
        const double g = a.nodePress[v] - pa;
        if (g >= c.steamPMin && g <= c.steamPMax)
            continue;
        if (iter == 1) {
            a.nodePress[v] = pa + c.steamPMin;
            continue;
        }
        limit = true;
        if (g < c.steamPMin)
            BerBoth(15151, "%ld %g %g \n", v, g, c.steamPMin);
        else
            BerBoth(15152, "%ld %g %g \n", v, g, c.steamPMax);
    }
    if (limit) {
        c.warnFlag = 1;
        c.troubleFlag = 1;
    }
}

// Steam networks: a node temperature outside Tmin .. Tmax ends the loop.
bool KernelRun::SteamTemperatureRange()
{
    SolverCommon& c = gBerCom;
    bool limit = false;
    for (int32_t v = sa.netHead[subnet]; v != 0; v = sa.nodeNext[v]) {
        if (a.t[v] >= c.steamTMin && a.t[v] <= c.steamTMax)
            continue;
        limit = true;
        c.warnFlag = 1;
        c.troubleFlag = 1;
        BerBoth(15155, "%ld %lg \n", v, static_cast<double>(a.t[v]) - 273.15);
    }
    return limit;
}

// The temperatures of the sub-network in flow order.
Next KernelRun::TemperatureCoupling()
{
    SolverCommon& c = gBerCom;
    BerBoth(15192, "\n");
    int32_t first = sa.netHead[subnet], last = sa.netTail[subnet];
    BindTemperatureKernel(a, sa);
    const int status = OrderNodesByFlow(2, first, last);
    if (status != 0) {
        UnbindTemperatureKernel();
        BerBoth(15153, "\n");
        if (status == 1 || subnets == 1 || Thermal()) {
            Fail(status);
            return Next::Final;
        }
        a.code = status;
        return Next::NextSubnet;
    }
    sa.netHead[subnet] = first;
    sa.netTail[subnet] = last;
    for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
        if (a.kni[v] & kNodeUnsupplied)
            a.b[v] = -2.0f;
        if (a.nodeCond)
            a.nodeCond[v] = 0.0f;
    }
    const int temp = bertem(2, first, last);
    UnbindTemperatureKernel();
    if (temp != 0) {
        c.errorFlag = 1;
        c.troubleFlag = 1;
        BerBoth(15154, "\n");
    }
    return Next::Go;
}

// After a normal end of the loop with the quality flag or quality
// tracking: all sub-networks as one chain through the temperature kernel.
void KernelRun::WholeNetworkPass()
{
    SolverCommon& c = gBerCom;
    int32_t first = 0, last = 0;
    for (int32_t pos = 1; pos <= subnets; ++pos) {
        const int32_t k = sa.netOrder[pos];
        if (sa.netHead[k] == 0)
            continue;
        if (last != 0) {
            sa.nodeNext[last] = sa.netHead[k];
            sa.nodePrev[sa.netHead[k]] = last;
        } else {
            first = sa.netHead[k];
        }
        last = sa.netTail[k];
    }
    for (int32_t v = 1; v <= a.nodes; ++v) {
        a.kni[v] &= static_cast<int16_t>(~kNodeNoFixed);
        if (a.kni[v] & kNodeUnsupplied)
            a.b[v] = -2.0f;
    }
    BerBoth(15192, "\n");
    BindTemperatureKernel(a, sa);
    if (OrderNodesByFlow(2, first, last) != 0) {
        UnbindTemperatureKernel();
        c.errorFlag = 1;
        c.troubleFlag = 1;
        BerBoth(15193, "\n");
        return;
    }
    BerBoth(15194, "\n");
    if (c.qualTracking) {
        UnbindTemperatureKernel();
        QualityFronts();
        return;
    }
    const int status = bertem(2, first, last);
    UnbindTemperatureKernel();
    if (status != 0) {
        c.errorFlag = 1;
        c.troubleFlag = 1;
        BerBoth(15195, "\n");
    }
}

// A time-dependent run with quality tracking moves the quality fronts over
// the step (the first step only set them up).
void KernelRun::QualityFronts()
{
    SolverCommon& c = gBerCom;
    if (c.stepIndex <= 0)
        return;
    int32_t code = 0;
    berdyqua(code, a, vel, rho);
    if (code == 0)
        return;
    c.errorFlag = 1;
    c.troubleFlag = 1;
    BerLogMsg(4, "%s", GetStr1(15195));
    BerBoth(15195, "\n");
}

} // namespace berker_detail
