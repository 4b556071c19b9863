// The hydraulic kernel's call of the quality fronts: its arrays, the link
// velocities and node densities of its last iteration, and the columns of
// the work record the kernel does not carry as 1-based arrays.
#include "calc/CCALC/BerDyQua.h"

#include "calc/CCALC/Berker.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"

#include <cstddef>
#include <vector>

namespace {

// A 1-based copy of a 0-based column of the work record (null: none).
const float* OneBased(std::vector<float>& store, const float* column, int32_t n)
{
    if (!column)
        return nullptr;
    store.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (int32_t i = 1; i <= n; ++i)
        store[i] = column[i - 1];
    return store.data();
}

} // namespace

void berdyqua(int32_t& code, BerkerArgs& a, const float* vel, const float* rho)
{
    const SolverCommon& cells = gBerCom;
    std::vector<float> ambient, nodeSet;
    DyQuaArrays q;
    q.nodes = a.nodes;
    q.links = a.links;
    q.step = cells.stepIndex;
    q.stepSeconds = cells.timeStep;
    q.linkFlow = a.linkFlow;
    q.vel = vel;
    q.rol = a.rol;
    q.dr = a.dr;
    q.wdz = a.wdz;
    q.sni = a.sni;
    q.knoa = a.knoa;
    q.knob = a.knob;
    q.linkBatches = a.linkBatches;
    q.kni = a.kni;
    q.b = a.b;
    q.t = a.t;
    q.age = a.nodeAge;
    q.rho = rho;
    q.nodeExtFlow = a.nodeExtFlow;
    q.prefs = a.prefs;
    if (a.cd) {
        q.linkAmbient = OneBased(ambient, a.cd->tu, a.links);
        q.nodeTempSet = OneBased(nodeSet, a.cd->tmess, a.nodes);
    }
    berdyqua(code, q);
}
