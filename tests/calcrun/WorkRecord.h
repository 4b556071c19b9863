// A hand-made solver work record for the tests of the front end's solver
// hooks: the per-node and per-link arrays they touch, zero-filled, sized
// from the record's counts and bound to it. A copy binds its own arrays.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstdint>
#include <vector>

struct WorkRecord {
    WorkRecord(int32_t Nodes, int32_t Links)
    {
        cd.nkmax = Nodes;
        cd.lmax = cd.llei = Links;
        Allocate();
    }
    WorkRecord(const WorkRecord& o) { *this = o; }
    WorkRecord& operator=(const WorkRecord& o)
    {
        cd.nkmax = o.cd.nkmax, cd.lmax = o.cd.lmax, cd.llei = o.cd.llei;
        knoa = o.knoa, knob = o.knob, q = o.q, rol = o.rol, dr = o.dr, rh = o.rh, ze = o.ze, sni = o.sni;
        gh = o.gh, p = o.p, qe = o.qe, kni = o.kni, iknum = o.iknum;
        Bind();
        return *this;
    }
    // Sizes every array from the counts (after a reserve changed them),
    // all values 0 and sub-network 1.
    void Allocate()
    {
        const size_t n = size_t(cd.nkmax);
        const size_t l = size_t(cd.lmax);
        for (std::vector<int32_t>* v : {&knoa, &knob})
            v->assign(l, 0);
        for (std::vector<float>* v : {&q, &rol, &dr, &rh, &ze})
            v->assign(l, 0);
        sni.assign(l, 0);
        for (std::vector<float>* v : {&gh, &p, &qe})
            v->assign(n, 0);
        kni.assign(n, 0);
        iknum.assign(n, 1);
        Bind();
    }
    // Points the record at the arrays (after one was replaced).
    void Bind()
    {
        cd.knoa = knoa.data();
        cd.knob = knob.data();
        cd.q = q.data();
        cd.rol = rol.data();
        cd.dr = dr.data();
        cd.rh = rh.data();
        cd.ze = ze.data();
        cd.sni = sni.data();
        cd.gh = gh.data();
        cd.p = p.data();
        cd.qe = qe.data();
        cd.kni = kni.data();
        cd.iknum = iknum.data();
    }
    CCalcData cd;
    std::vector<int32_t> knoa, knob;
    std::vector<float> q, rol, dr, rh, ze;
    std::vector<int16_t> sni;
    std::vector<float> gh, p, qe;
    std::vector<int16_t> kni, iknum;
};
