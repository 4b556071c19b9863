// Points a work record's node and link arrays at the vectors of a test
// network that holds them under the record's own names.
#pragma once

#include "calc/CCALC/CalcData.h"

namespace zlxtest {

template <class Arrays>
void BindWorkArrays(CCalcData& cd, Arrays& a)
{
    cd.q = a.q.data();
    cd.rol = a.rol.data();
    cd.dr = a.dr.data();
    cd.rh = a.rh.data();
    cd.ze = a.ze.data();
    cd.fl = a.fl.data();
    cd.sni = a.sni.data();
    cd.sni2 = a.sni2.data();
    cd.knoa = a.knoa.data();
    cd.knob = a.knob.data();
    cd.wdz = a.wdz.data();
    cd.qw = a.qw.data();
    cd.lkond = a.lkond.data();
    cd.isnum = a.isnum.data();
    cd.p = a.p.data();
    cd.qe = a.qe.data();
    cd.t = a.t.data();
    cd.gh = a.gh.data();
    cd.b = a.b.data();
    cd.kni = a.kni.data();
    cd.iknum = a.iknum.data();
    cd.feuchte = a.feuchte.data();
    cd.tmin = a.tmin.data();
    cd.tmax = a.tmax.data();
    cd.tmed = a.tmed.data();
    cd.tmess = a.tmess.data();
    cd.abgaenge = a.abgaenge.data();
    cd.ploss = a.ploss.data();
}

} // namespace zlxtest
