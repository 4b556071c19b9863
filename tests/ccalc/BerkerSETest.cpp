// The hydraulic kernel with the state estimation: a network anchored by one
// measured pressure settles where the ordinary run with that pressure held
// settles.
#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSteam.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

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

// Flow stations at a heat generator (type 50) and a heat exchanger (type
// 31) measure the links the manager's cells give them: behind the first
// heat generator, or without heat generators at the end of the pipe group.
// The estimate written back is the flow of exactly that link.
TEST_F(BerkerSE, FlowStationsOfHeatGeneratorsAndHeatExchangersMeasureTheirLinks)
{
    struct Case {
        const char* name;
        int32_t genFirst, generators, exchangers;
        int32_t genNo, genLink, exNo, exLink;
    };
    for (const Case& k : {Case{"links 4 heat generator, 5 and 6 heat exchangers", 4, 1, 2, 1, 4, 1, 5},
                          Case{"no heat generator, links 5 and 6 heat exchangers", 0, 0, 2, 0, 0, 2, 6},
                          Case{"links 3 and 4 heat generators, 5 and 6 heat exchangers", 3, 2, 2, 2, 4, 2, 6}}) {
        SCOPED_TRACE(k.name);
        KernelNet net = Loop();
        gBerCom.stateEstimation = 1;
        gBerCom.heatGenFirst = k.genFirst;
        gBerCom.heatGenEnd = k.genFirst + k.generators;
        cd = CCalcData{};
        cd.structsize = kCalcDataStructSize;
        cd.objcnt[50] = k.generators;
        cd.objcnt[31] = k.exchangers;
        StationTable st(3);
        st.Station(1, 'P', 1, 1, 4.0f);
        st.F("UNCERTAIN", 1) = 0.02f;
        st.Station(2, 'F', 31, k.exNo, 1.0f);
        st.Station(3, 'F', 50, k.genNo, 1.0f);
        st.C("AKTIV", 3) = k.genNo ? 'J' : ' ';
        st.Bind(cd);
        std::strcpy(g.CalcTimeStamp, "20240301120000");
        BerkerArgs& a = net.Args();
        a.cd = &cd;
        a.prefs = &g;
        berker(a);
        ASSERT_EQ(a.code, 0) << TraceText();
        EXPECT_EQ(g.MPNTSGOODQ, k.genNo ? 2 : 1);
        for (int32_t j = 1; j <= net.l; ++j) {
            if (j == k.exLink)
                continue;
            ASSERT_GT(std::fabs(net.flow[j] - net.flow[k.exLink]), 0.1) << "link " << j << " has the same flow";
        }
        EXPECT_NEAR(st.F("ESTIMATE", 2), net.flow[k.exLink], 1e-4);
        EXPECT_NEAR(st.F("RESIDUAL", 2), net.flow[k.exLink] - 1.0, 1e-4);
        if (k.genNo) {
            EXPECT_NEAR(st.F("ESTIMATE", 3), net.flow[k.genLink], 1e-4);
        }
        gCalcArrTable.ForEach([](auto& e) { FreeCalcArr(e); });
        gBerCom = SolverCommon{};
        gSECells = SECells{};
    }
}

// A regulator that holds its outlet sub-network at its set pressure
// delivers the outlet's inflow, which the estimation of the inlet
// sub-network draws at the regulator's inlet node: both sub-networks settle
// where the ordinary run settles.
TEST_F(BerkerSE, RegulatedOutletFlowIsDrawnFromTheInletSubnet)
{
    const auto network = [] {
        KernelNet net({0, 0, 0, 0}, {{1, 2, 400, 100, 0.1f}, {3, 4, 300, 80, 0.1f}, {2, 3, 0, 80, 0}});
        net.SetRegulators(1, 0);
        net.Fix(1, 5.0);
        net.ext = {0, 0, -6, 0, -9};
        net.sni[3] = 0x8; // regulating
        net.regPs[1] = 3.0f;
        net.Fix(3, 3.0);
        return net;
    };
    KernelNet plain = network();
    ASSERT_EQ(plain.Run(), 0) << TraceText();
    ASSERT_NEAR(plain.flow[3], 9.0, 1e-3);
    gCalcArrTable.ForEach([](auto& e) { FreeCalcArr(e); });

    KernelNet net = network();
    gBerCom.stateEstimation = 1;
    const double h = AtmPressAtHeight(0.0f);
    StationTable st(2);
    st.Station(1, 'P', 1, 1, static_cast<float>(5.0 - h));
    st.Station(2, 'P', 1, 3, static_cast<float>(3.0 - h));
    for (int32_t i = 1; i <= 2; ++i)
        st.F("UNCERTAIN", i) = 0.02f;
    st.Bind(cd);
    std::strcpy(g.CalcTimeStamp, "20240301120000");
    BerkerArgs& a = net.Args();
    a.cd = &cd;
    a.prefs = &g;
    berker(a);
    ASSERT_EQ(a.code, 0) << TraceText();
    EXPECT_EQ(gBerCom.errorFlag, 0);
    for (int32_t v = 1; v <= net.n; ++v)
        EXPECT_NEAR(net.press[v], plain.press[v], 1e-4) << "node " << v;
    EXPECT_NEAR(net.flow[1], 15.0, 1e-3) << "the inlet pipe carries the inlet draw and the regulated flow";
    EXPECT_NEAR(net.flow[2], 9.0, 1e-3);
}

// The mean of the sub-networks' relative imbalances, balanced with the
// start values of a heat medium, goes to the network parameters: a
// sub-network (supply side) whose only measured flow is a feed of 10 t/h is
// 100 % out of balance, one (return side) without measured flows 0 %: 50 %.
// The start values form their sub-networks apart at the heat generator,
// so a pipe beside it holds the supply side together.
TEST_F(BerkerSE, MeanImbalanceOfTheSubnetsIsStored)
{
    KernelNet net({0, 0, 0, 0}, {{1, 2, 400, 100, 0.1f}, {3, 4, 300, 80, 0.1f}, {1, 2, 400, 100, 0.1f}});
    net.Fix(1, 5.0);
    net.Fix(3, 4.0);
    net.ext = {0, 0, -10, 0, -9};
    net.sni[1] = 0x800; // a measured feed
    net.kni[1] |= 0x80;
    net.kni[2] |= 0x80;
    gBerCom.medium = 'F';
    gBerCom.neus = 'J';
    gBerCom.stateEstimation = 1;
    g.BDFAKTOR = -1.0;
    StationTable st(4);
    const double h = AtmPressAtHeight(0.0f);
    st.Station(1, 'P', 1, 1, static_cast<float>(5.0 - h));
    st.Station(2, 'P', 1, 2, static_cast<float>(4.9 - h));
    st.Station(3, 'P', 1, 3, static_cast<float>(4.0 - h));
    st.Station(4, 'F', 2, 1, 10.0f);
    for (int32_t i = 1; i <= 3; ++i)
        st.F("UNCERTAIN", i) = 0.02f;
    st.Bind(cd);
    std::strcpy(g.CalcTimeStamp, "20240301120000");
    BerkerArgs& a = net.Args();
    a.cd = &cd;
    a.prefs = &g;
    berker(a);
    EXPECT_TRUE(LogCapture::Has("Feste+disp.Einsp./Abgabe: 10.0 + 0.0 / 0.0 + 0.0 t/h"));
    EXPECT_TRUE(LogCapture::Has("Feste+disp.Einsp./Abgabe: 0.0 + 0.0 / 0.0 + 0.0 t/h"));
    EXPECT_DOUBLE_EQ(g.BDFAKTOR, 50.0);
}

// Without the network parameters and the work record the estimation
// cannot run: the run fails before its first iteration and keeps no
// estimation arrays.
TEST_F(BerkerSE, WithoutParametersTheEstimationFailsTheRun)
{
    KernelNet net = Loop();
    gBerCom.stateEstimation = 1;
    EXPECT_EQ(net.Run(), 1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.iterations, 0);
    EXPECT_EQ(gCalcArrTable.rhok.mData, nullptr);
    EXPECT_NE(TraceText().find("berker: the state estimation needs the network parameters and the work record"),
              std::string::npos);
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
