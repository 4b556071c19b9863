// The state estimation through the calculation manager: a measured
// pressure anchors a two-node network, the stations carry their estimate
// and the nodes the scatter of their pressure.
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace zlxtest {
namespace {

class BermancSE : public SEFixture {};

TEST_F(BermancSE, MeasuredPressureAnchorsTheRunAndGivesItsScatter)
{
    auto cd = std::make_unique<CCalcData>();
    cd->structsize = kCalcDataStructSize;
    cd->nkmax = 2;
    cd->lmax = 1;
    cd->llei = 1;
    std::vector<float> q{0}, rol{100}, dr{100}, rh{0.1f}, ze{0}, fl{0.00785f}, wdz{0}, qw{0}, lkond{0}, ploss{0};
    std::vector<int16_t> sni{0}, sni2{0}, isnum{0};
    std::vector<int32_t> knoa{1}, knob{2};
    std::vector<float> p{4, 0}, qe{0, -1}, t{0, 0}, gh{0, 0}, b{0, 0}, feuchte{0, 0};
    std::vector<float> tmin{0, 0}, tmax{0, 0}, tmed{0, 0}, tmess{0, 0};
    std::vector<int16_t> kni{3, 0}, iknum{0, 0}, abgaenge{0, 0};
    cd->q = q.data();
    cd->rol = rol.data();
    cd->dr = dr.data();
    cd->rh = rh.data();
    cd->ze = ze.data();
    cd->fl = fl.data();
    cd->sni = sni.data();
    cd->sni2 = sni2.data();
    cd->knoa = knoa.data();
    cd->knob = knob.data();
    cd->wdz = wdz.data();
    cd->qw = qw.data();
    cd->lkond = lkond.data();
    cd->isnum = isnum.data();
    cd->p = p.data();
    cd->qe = qe.data();
    cd->t = t.data();
    cd->gh = gh.data();
    cd->b = b.data();
    cd->kni = kni.data();
    cd->iknum = iknum.data();
    cd->feuchte = feuchte.data();
    cd->tmin = tmin.data();
    cd->tmax = tmax.data();
    cd->tmed = tmed.data();
    cd->tmess = tmess.data();
    cd->abgaenge = abgaenge.data();
    cd->ploss = ploss.data();
    StationTable st(1);
    st.Station(1, 'P', 1, 1, 3.0f);
    st.F("UNCERTAIN", 1) = 0.02f;
    const int slot = st.Bind(*cd);
    std::vector<double> sigmaP(2, -7.0);
    cd->acfld[slot] = {"SIGMAP", sigmaP.data(), 2, 0};

    g.Medi = 'W';
    g.RHON = 1000;
    g.ETA = 1000;
    g.PATM = 1.01325f;
    g.TEMP = 10;
    g.NEUSTART = 'J';
    g.NLEI = 3;
    g.LAM = 1;
    g.IPR = 1;
    g.IMAX = 50;
    g.TOLP = 1e-6f;
    g.TOLQ = 1e-5f;
    g.QFAK = 1.0f;
    g.StateEstRun = 1;
    g.SIGMABER = 1;
    std::strcpy(g.NetName, "TESTNETZ");
    std::strcpy(g.CalcTimeStamp, "20240301120000");
    static const float limits[16][2] = {};
    g.MinMax = limits;
    g.MinMaxCount = 16;

    ASSERT_EQ(bermanc(cd.get(), &g, 0), 0);
    EXPECT_EQ(cd->status, 0) << TraceText();
    EXPECT_TRUE(LogCapture::Has("Start Hydr. Zustandsschaetzung Zeitpunkt: "));
    EXPECT_TRUE(LogCapture::Has("Gueltige Messwerte f\xfcr 01.03.2024 12:00"));
    EXPECT_EQ(g.MPNTSGOODP, 1);
    EXPECT_NEAR(p[0], 3.0, 1e-4) << "the measured node keeps its measured pressure";
    EXPECT_LT(p[1], p[0]);
    EXPECT_NEAR(q[0], 1.0, 1e-4);
    EXPECT_NEAR(st.F("ESTIMATE", 1), 3.0f, 1e-4);
    for (int v = 0; v < 2; ++v) {
        EXPECT_GT(sigmaP[v], 0.0) << v;
        EXPECT_TRUE(std::isfinite(sigmaP[v])) << v;
    }
}

} // namespace
} // namespace zlxtest
