// The hydraulic kernel's way into the temperature stages: its arrays are
// bound for the time of one temperature coupling, and the short forms of
// the flow order and the temperature kernel work on them. The entry
// chains and the link and node values the kernel does not carry as
// 1-based arrays are kept here.
#include "calc/CCALC/BerTemp.h"

#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Trace.h"

#include <vector>

namespace {

struct Binding {
    bool bound = false;
    TempKernelArrays arr;
    std::vector<int32_t> firstEntry, nextEntry, linksPerNode;
    std::vector<float> linkTempSet, tmess, linkMeanVap, vapFeed;
};

Binding gBinding;

// A 1-based copy of a 0-based column of the work record (null: none).
float* OneBased(std::vector<float>& store, const float* column, int32_t n)
{
    if (!column)
        return nullptr;
    store.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (int32_t i = 1; i <= n; ++i)
        store[i] = column[i - 1];
    return store.data();
}

int Unavailable(const char* stage, int mode, int32_t first)
{
    TraceMsg(0, "%s: no network arrays are bound (mode %d, first node %ld)\n", stage, mode,
             static_cast<long>(first));
    gBerCom.tempFailFlags[0] = gBerCom.tempFailFlags[1] = 1;
    return 2;
}

} // namespace

void BindTemperatureKernel(BerkerArgs& a, SubnetArrays& sa)
{
    Binding& b = gBinding;
    TempKernelArrays& t = b.arr;
    t = TempKernelArrays{};
    t.nodes = a.nodes;
    t.links = a.links;
    t.linkFlow = a.linkFlow;
    t.nodeExtFlow = a.nodeExtFlow;
    t.nodePress = a.nodePress;
    t.nextNode = sa.nodeNext;
    t.prevNode = sa.nodePrev;
    t.knoa = a.knoa;
    t.knob = a.knob;
    b.firstEntry.assign(static_cast<size_t>(a.nodes) + 1, 0);
    b.linksPerNode.assign(static_cast<size_t>(a.nodes) + 1, 0);
    b.nextEntry.assign(2 * static_cast<size_t>(a.links) + 1, 0);
    t.firstEntry = b.firstEntry.data();
    t.nextEntry = b.nextEntry.data();
    t.linksPerNode = b.linksPerNode.data();
    t.kni = a.kni;
    t.sni = a.sni;
    t.sni2 = a.sni2;
    t.t = a.t;
    t.gh = a.gh;
    t.rol = a.rol;
    t.dr = a.dr;
    t.wdz = a.wdz;
    t.fl = a.fl;
    t.qw = a.qw;
    t.b = a.b;
    t.linkCond = a.linkCond;
    t.nodeCond = a.nodeCond;
    t.nodeMoist = a.nodeMoist;
    t.nodeGasFeed = a.nodeGasFeed;
    t.nodeVapFeed = a.nodeVapFeed;
    if (!t.nodeVapFeed) {
        b.vapFeed.assign(static_cast<size_t>(a.nodes) + 1, 0.0f);
        t.nodeVapFeed = b.vapFeed.data();
    }
    b.linkMeanVap.assign(static_cast<size_t>(a.links) + 1, 0.0f);
    t.linkMeanVap = b.linkMeanVap.data();
    t.cd = a.cd;
    if (a.cd) {
        t.linkTempSet = OneBased(b.linkTempSet, a.cd->tu, a.links);
        t.tmess = OneBased(b.tmess, a.cd->tmess, a.nodes);
    }
    b.bound = true;
}

void UnbindTemperatureKernel()
{
    gBinding.bound = false;
    gBinding.arr = TempKernelArrays{};
}

int OrderNodesByFlow(int mode, int32_t& first, int32_t& last)
{
    if (!gBinding.bound)
        return Unavailable("OrderNodesByFlow", mode, first);
    return OrderNodesByFlow(gBinding.arr, mode, first, last);
}

int bertem(int mode, int32_t first, int32_t)
{
    if (!gBinding.bound)
        return Unavailable("bertem", mode, first);
    return bertem(gBinding.arr, mode, first);
}
