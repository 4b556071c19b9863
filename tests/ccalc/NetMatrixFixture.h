// One sub-network's node matrix for the tests of its ordering, elimination
// and factorisation: nodes 1 .. n all in sub-network 1, the links with their
// conductances and residuals, and the slot store and values the kernel
// hands to the solution.
#pragma once

#include "calc/CCALC/BerMatrix.h"
#include "calc/CCALC/SolverCommon.h"

#include <cstdint>
#include <vector>

namespace zlxtest {

struct Link {
    int32_t from;
    int32_t to;
    double g = 1.0;   // conductance
    double res = 0.0; // residual
};

// One sub-network of n nodes (all of sub-network 1, in number order), its
// links and a slot store of `slots` slots.
struct Sub {
    Sub(int32_t nodes, const std::vector<Link>& ls, int32_t slots = 0)
        : n(nodes), links(ls), l(static_cast<int32_t>(ls.size())), s(slots > 0 ? slots : 3 * l)
    {
        g.assign(s + 1, 0.0);
        knoa.assign(s + 1, 0);
        knob.assign(s + 1, 0);
        sni.assign(s + 1, 0);
        next.assign(2 * s + 1, 0);
        res.assign(l + 1, 0.0);
        deriv.assign(l + 1, 0.0);
        flow.assign(l + 1, 0.0);
        for (int32_t j = 1; j <= l; ++j) {
            knoa[j] = ls[j - 1].from;
            knob[j] = ls[j - 1].to;
            res[j] = ls[j - 1].res;
            deriv[j] = ls[j - 1].g;
            flow[j] = 10.0;
        }
        for (auto* v : {&head, &degree, &pos, &atPos, &nodeNext})
            v->assign(n + 1, 0);
        for (auto* v : {&pivot, &x, &press, &nodeFlow})
            v->assign(n + 1, 0.0);
        kni.assign(n + 1, 0);
        first = {0, 1};
        for (int32_t k = 1; k < n; ++k)
            nodeNext[k] = k + 1;
        m = NetMatrixArrays{n, l, s, g.data(), knoa.data(), knob.data(), next.data(), head.data(),
                            degree.data(), pos.data(), atPos.data(), pivot.data(), kni.data(), sni.data(),
                            first.data(), nodeNext.data()};
        RebuildNetMatrixLists(m);
        for (int32_t k = 1; k <= n; ++k)
            press[k] = 2.0;
        v.x = x.data();
        v.press = press.data();
        v.nodeFlow = nodeFlow.data();
        v.linkFlow = flow.data();
        v.res = res.data();
        v.deriv = deriv.data();
    }

    // The kernel's part before an elimination: the conductances into the
    // link slots, the used-slot counter and the head of the free slots.
    void Fill()
    {
        for (int32_t j = 1; j <= l; ++j)
            g[j] = links[j - 1].g;
        gBerCom.usedSlots = l;
        gBerCom.freeHead = l + 1;
    }

    int32_t n;
    std::vector<Link> links;
    int32_t l, s;
    std::vector<double> g, pivot, x, press, nodeFlow, res, deriv, flow;
    std::vector<int32_t> knoa, knob, next, head, degree, pos, atPos, first, nodeNext;
    std::vector<int16_t> kni, sni;
    NetMatrixArrays m;
    NetSystemValues v;
    NetOrdering o;
};

} // namespace zlxtest
