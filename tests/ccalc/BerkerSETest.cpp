// The hydraulic kernel with the state estimation: a network anchored by one
// measured pressure settles where the ordinary run with that pressure held
// settles.
#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSteam.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zlxtest {
namespace {

KernelNet Loop()
{
    KernelNet net({0, 2, 1, 3, 4},
                  {{1, 2, 300, 150, 0.1f}, {2, 3, 250, 100, 0.1f}, {3, 4, 400, 100, 0.1f},
                   {4, 1, 350, 150, 0.1f}, {2, 4, 200, 80, 0.1f}, {4, 5, 150, 80, 0.1f}});
    net.Fix(1, 5.0);
    net.ext = {0, 53, -20, -15, -10, -8};
    return net;
}

class BerkerSE : public SEFixture {};

TEST_F(BerkerSE, OneMeasuredPressureAnchorsTheNetworkLikeAHeldPressure)
{
    KernelNet plain = Loop();
    const double h = AtmPressAtHeight(0.0f);
    plain.press[1] = 4.0 + h;
    ASSERT_EQ(plain.Run(), 0);
    gCalcArrTable.ForEach([](auto& e) { FreeCalcArr(e); });

    KernelNet net = Loop();
    gBerCom.stateEstimation = 1;
    StationTable st(1);
    st.Station(1, 'P', 1, 1, 4.0f);
    st.F("ERRCONSTA", 1) = 0.0f;
    st.F("UNCERTAIN", 1) = 0.02f;
    st.Bind(cd);
    cd.objcnt[2] = net.l;
    std::strcpy(g.CalcTimeStamp, "20240301120000");
    BerkerArgs& a = net.Args();
    a.cd = &cd;
    a.prefs = &g;
    berker(a);
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(gBerCom.errorFlag, 0);
    EXPECT_LT(gBerCom.iterations, 20) << "the estimated state settles";
    EXPECT_EQ(g.MPNTSGOODP, 1);
    for (int32_t v = 1; v <= net.n; ++v)
        EXPECT_NEAR(net.press[v], plain.press[v], 1e-6) << "node " << v;
    for (int32_t j = 1; j <= net.l; ++j)
        EXPECT_NEAR(net.flow[j], plain.flow[j], 1e-5) << "link " << j;
    EXPECT_NEAR(st.F("ESTIMATE", 1), 4.0f, 1e-4);
}

TEST_F(BerkerSE, WithoutParametersTheEstimationFailsTheRun)
{
    KernelNet net = Loop();
    gBerCom.stateEstimation = 1;
    EXPECT_EQ(net.Run(), 1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.iterations, 0);
}

TEST_F(BerkerSE, SubnetWithoutReferenceEndsTheRun)
{
    KernelNet net = Loop();
    gBerCom.stateEstimation = 1;
    StationTable st(1);
    st.Bind(cd);
    BerkerArgs& a = net.Args();
    a.cd = &cd;
    a.prefs = &g;
    berker(a);
    EXPECT_EQ(a.code, 30);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_TRUE(LogCapture::Has("Teilnetz 1: Zu wenig Druckvorgaben"));
    EXPECT_TRUE(LogCapture::Has("Abbruch Hydraulische Zustandsschaetzung"));
}

} // namespace
} // namespace zlxtest
