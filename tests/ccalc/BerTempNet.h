// A small network for the temperature stages: node and link arrays in
// 1-based vectors, the stage arrays over them and the shared cells of a
// water run with the temperature calculation on.
#pragma once

#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zlxtest {

struct TempNet {
    // Nodes 1 .. n; links (from, to, flow) in order, all of them pipes.
    struct Link {
        int32_t from, to;
        double flow;
    };

    TempNet(int32_t n, const std::vector<Link>& links) : n(n), l(static_cast<int32_t>(links.size()))
    {
        flow.assign(l + 1, 0.0);
        ext.assign(n + 1, 0.0);
        press.assign(n + 1, 2.0);
        next.assign(n + 1, 0);
        prev.assign(n + 1, 0);
        knoa.assign(l + 1, 0);
        knob.assign(l + 1, 0);
        firstEntry.assign(n + 1, 0);
        nextEntry.assign(2 * l + 1, 0);
        perNode.assign(n + 1, 0);
        kni.assign(n + 1, 0);
        sni.assign(l + 1, 0);
        t.assign(n + 1, 283.15f);
        gh.assign(n + 1, 0.0f);
        for (auto* v : {&rol, &dr, &wdz, &fl, &linkTempSet, &qw, &linkCond, &linkMeanVap})
            v->assign(l + 1, 0.0f);
        for (auto* v : {&tmess, &b, &nodeCond, &nodeMoist, &nodeVapFeed, &nodeGasFeed})
            v->assign(n + 1, 0.0f);
        for (int32_t j = 1; j <= l; ++j) {
            knoa[j] = links[j - 1].from;
            knob[j] = links[j - 1].to;
            flow[j] = links[j - 1].flow;
            rol[j] = 100.0f;
            dr[j] = 100.0f;
            fl[j] = 0.00785398f;
        }
        for (int32_t v = 1; v <= n; ++v) {
            next[v] = v < n ? v + 1 : 0;
            prev[v] = v - 1;
        }
        first = n > 0 ? 1 : 0;
        last = n;
        SolverCommon& c = gBerCom;
        c.medium = 'W';
        c.temp = 1;
        c.rhon[0] = 1000.0;
        c.eta = 1.3e-3;
        c.cg = c.cw;
        c.qbaltol = 1e-5;
        c.flowfactor = 1.0;
        c.tu = 278.15;
        c.llei = l;
        c.lvenEnd = l;
        c.lpumEnd = l;
        c.regEnd = l;
        c.linkTotal = l;
    }

    TempKernelArrays& Arrays()
    {
        a = TempKernelArrays{};
        a.nodes = n;
        a.links = l;
        a.linkFlow = flow.data();
        a.nodeExtFlow = ext.data();
        a.nodePress = press.data();
        a.nextNode = next.data();
        a.prevNode = prev.data();
        a.knoa = knoa.data();
        a.knob = knob.data();
        a.firstEntry = firstEntry.data();
        a.nextEntry = nextEntry.data();
        a.linksPerNode = perNode.data();
        a.kni = kni.data();
        a.sni = sni.data();
        a.t = t.data();
        a.gh = gh.data();
        a.rol = rol.data();
        a.dr = dr.data();
        a.wdz = wdz.data();
        a.fl = fl.data();
        a.linkTempSet = linkTempSet.data();
        a.tmess = tmess.data();
        a.qw = qw.data();
        a.b = b.data();
        a.linkCond = linkCond.data();
        a.linkMeanVap = linkMeanVap.data();
        a.nodeCond = nodeCond.data();
        a.nodeMoist = nodeMoist.data();
        a.nodeVapFeed = nodeVapFeed.data();
        a.nodeGasFeed = nodeGasFeed.data();
        a.cd = cd;
        return a;
    }

    int Order(int mode = 2) { return OrderNodesByFlow(Arrays(), mode, first, last); }
    int Sweep(int mode = 2) { return bertem(Arrays(), mode, first); }

    // The nodes of the chain from `first`.
    std::vector<int32_t> Chain() const
    {
        std::vector<int32_t> order;
        for (int32_t v = first; v != 0 && order.size() <= static_cast<size_t>(n); v = next[v])
            order.push_back(v);
        return order;
    }

    int32_t n, l;
    int32_t first = 0, last = 0;
    std::vector<double> flow, ext, press;
    std::vector<int32_t> next, prev, knoa, knob, firstEntry, nextEntry, perNode;
    std::vector<int16_t> kni, sni;
    std::vector<float> t, gh, rol, dr, wdz, fl, linkTempSet, tmess, qw, b, linkCond, linkMeanVap;
    std::vector<float> nodeCond, nodeMoist, nodeVapFeed, nodeGasFeed;
    CCalcData* cd = nullptr;
    TempKernelArrays a;
};

} // namespace zlxtest
