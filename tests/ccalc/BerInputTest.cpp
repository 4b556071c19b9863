// Preparation of the node, link and regulator inputs of the solver: the
// conversions of the node data, the defaults of the link data, the heat
// generators and regulators, and the checks with their messages on the
// log unit 10 and the text unit 9.
#include "calc/CCALC/BerInput.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"
#include "tests/ccalc/SolverFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class BerInput : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    }

    void TearDown() override
    {
        SetSolverKindNameHook(nullptr);
        SolverFixture::TearDown();
    }

    // Closes both units and gives the log and the text file.
    void CloseUnits()
    {
        f_close(10, "KEEP");
        f_close(9, "KEEP");
        mLog = zlxtest::ScratchDir::read(File("BER.LOG"));
        mTxt = zlxtest::ScratchDir::read(File("BER.TXT"));
    }

    bool OnBothUnits(const std::string& text) const
    {
        return mLog.find(text) != std::string::npos && mTxt.find(text) != std::string::npos;
    }

    std::string mLog;
    std::string mTxt;
};

// Node arrays of n nodes (index 0 unused).
struct Nodes {
    explicit Nodes(int n)
        : ext(n + 1), vap(n + 1), gas(n + 1), moist(n + 1), cond(n + 1), press(n + 1), t(n + 1), gh(n + 1),
          pabs(n + 1), kni(n + 1), b(n + 1), tmin(n, 5.0f), tmax(n, 5.0f), tmed(n, 5.0f), tmess(n)
    {
        a = {ext.data(), vap.data(), gas.data(), moist.data(), cond.data(), press.data(), t.data(), gh.data(),
             pabs.data(), kni.data(), b.data()};
        cd.nkmax = n;
        cd.tmin = tmin.data();
        cd.tmax = tmax.data();
        cd.tmed = tmed.data();
        cd.tmess = tmess.data();
    }
    int32_t Run()
    {
        int32_t status = -1;
        PrepareNodeInput(a, static_cast<int32_t>(kni.size() - 1), status, cd);
        return status;
    }
    std::vector<double> ext;
    std::vector<float> vap, gas, moist, cond;
    std::vector<double> press;
    std::vector<float> t, gh;
    std::vector<double> pabs;
    std::vector<int16_t> kni;
    std::vector<float> b, tmin, tmax, tmed, tmess;
    NodeInputArrays a;
    CCalcData cd;
};

TEST_F(BerInput, NodeChecksOfPressureAndFeedNodes)
{
    struct Case {
        const char* what;
        char medium;
        std::vector<int16_t> bits;
        double pressNode; // relative pressure of node 1
        int16_t timeDepGas, stateEstimation;
        int32_t status;
        const char* message;
    };
    const Case cases[] = {
        {"gas without pressure node", 'G', {0, 0, 0}, 0.0, 0, 0, 0, nullptr},
        {"gas, positive pressure", 'G', {3, 0, 0}, 0.05, 0, 0, 0, nullptr},
        {"gas, absolute pressure below 0", 'G', {3, 0, 0}, -1.5, 0, 0, 3, "Absolutdruck der Druckknoten nicht positiv"},
        {"gas, absolute pressure 0", 'G', {3, 0, 0}, -double(1.01325f), 0, 0, 3, "Druckknoten nicht positiv:"},
        {"time-dependent gas skips the check", 'G', {3, 0, 0}, -1.5, 1, 0, 0, nullptr},
        {"water ignores the gas check", 'W', {3, 0, 0}, -1.5, 0, 0, 0, nullptr},
        {"more feed than pressure nodes", 'W', {3, 2, 0}, 1.0, 0, 0, 3, "Anzahl Druckknoten      1 ungleich Anzahl Einspeiseknoten      2"},
        {"pressure node without feed", 'W', {1, 0, 0}, 1.0, 0, 0, 3, "ungleich Anzahl Einspeiseknoten      0"},
        {"estimation runs skip the count", 'W', {3, 2, 1}, 1.0, 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBerCom = SolverCommon{};
        gBerCom.medium = c.medium;
        gBerCom.timeDepGas = c.timeDepGas;
        gBerCom.stateEstimation = c.stateEstimation;
        Nodes n(3);
        for (int i = 0; i < 3; ++i)
            n.kni[i + 1] = c.bits[i];
        n.press[1] = c.pressNode;
        EXPECT_EQ(n.Run(), c.status);
        EXPECT_EQ(gBerCom.errorFlag, c.status == 3 ? 1 : 0);
        EXPECT_EQ(gBerCom.nodeInputReady, 1);
        CloseUnits();
        if (c.message)
            EXPECT_TRUE(OnBothUnits(c.message)) << mLog << "|" << mTxt;
        else
            EXPECT_EQ(mLog + mTxt, "");
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
        f_close(10, "DELETE");
        f_close(9, "DELETE");
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    }
}

// Moist gas: moisture inputs, the split of the external flow into vapour
// and dry gas, and a node outside the calculation that keeps every value.
TEST_F(BerInput, MoistGasNodes)
{
    gBerCom.medium = 'G';
    gBerCom.kond = 1;
    gBerCom.fe = 60.0;
    gBerCom.qfak = 2.0;
    gBerCom.tempm = 288.15;
    gBerCom.patm = 1.0;
    Nodes n(4);
    n.kni = {0, 3, 0, 0, 4};
    n.press = {0, 0.05, 0.02, 0.03, 7.0};
    n.moist = {0, 0, 150, 0, 150};
    n.ext = {0, 0, 10, 5, 9};
    n.t = {0, 0, 0, 0, 12};
    n.gh = {0, 0, 0, 0, 300};
    ASSERT_EQ(n.Run(), 0);

    EXPECT_FLOAT_EQ(n.moist[2], 1.0f);  // 150 % is taken as 100 %
    EXPECT_FLOAT_EQ(n.moist[3], 0.6f);  // 0 % takes fe
    const double moistMean = (1.0 + 0.6) / 2;
    const double ps = bersatp(288.15f);
    const double pMean = 1.05; // the pressure node's absolute pressure
    const double pv = moistMean * ps;
    const double pg = pMean - pv;
    EXPECT_FLOAT_EQ(n.gas[2], 20.0f);
    EXPECT_NEAR(n.vap[2], pv * 20.0 / pg, 1e-5);
    EXPECT_NEAR(n.ext[2], 20.0 + pv * 20.0 / pg, 1e-4);
    EXPECT_NEAR(n.vap[3], pv * 10.0 / pg, 1e-5);
    EXPECT_DOUBLE_EQ(n.press[1], 1.05);
    EXPECT_DOUBLE_EQ(n.press[2], 1.0); // new start: ambient
    EXPECT_EQ(gBerCom.pressNodeCount, 1);

    // The node outside the calculation is left as it came.
    EXPECT_FLOAT_EQ(n.moist[4], 150.0f);
    EXPECT_DOUBLE_EQ(n.ext[4], 9.0);
    EXPECT_DOUBLE_EQ(n.press[4], 7.0);
    EXPECT_FLOAT_EQ(n.t[4], 12.0f);
    EXPECT_FLOAT_EQ(n.vap[4], 0.0f);
}

TEST_F(BerInput, MoistGasWithoutDryGasPressureIsRejected)
{
    gBerCom.medium = 'G';
    gBerCom.kond = 1;
    gBerCom.neus = 'N';
    gBerCom.temp = 1;
    Nodes n(2);
    n.kni = {0, 3, 0};
    n.press = {0, 0.05, -0.99}; // about 0.02 bar absolute
    n.moist = {0, 0, 100};
    n.t = {0, 0, 80}; // saturation pressure 0.47 bar
    n.ext = {0, 0, 1};
    EXPECT_EQ(n.Run(), 3);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    CloseUnits();
    EXPECT_TRUE(OnBothUnits("Knoten      2: Gaspartialdruck nicht positiv")) << mLog;
}

TEST_F(BerInput, NodeTemperaturesPressuresAndFlows)
{
    gBerCom.medium = 'F';
    gBerCom.temp = 1;
    gBerCom.qual = 1;
    gBerCom.tempm = 343.15;
    gBerCom.tempr = 343.15;
    gBerCom.patm = 1.01325;
    Nodes n(3);
    n.kni = {0, 3, 0, 4};
    n.t = {0, 90, 0, 30};
    n.press = {0, 4.0, 2.0, 2.0};
    n.gh = {0, 100, 0, 0};
    n.ext = {0, -3, 12, 8};
    n.cond = {0, 1, 1, 1};
    ASSERT_EQ(n.Run(), 0);
    EXPECT_NEAR(n.t[1], 363.15f, 1e-4);
    EXPECT_NEAR(n.t[2], 343.15f, 1e-4); // not given: the calculation temperature
    EXPECT_NEAR(gBerCom.tempm, 343.25, 1e-9); // raised by 0.1 K once
    EXPECT_NEAR(n.press[1], 4.0 + AtmPressAtHeight(100.0f), 1e-6);
    EXPECT_DOUBLE_EQ(n.press[2], 1.01325); // new start
    // District heating: no external flows in the calculation.
    EXPECT_DOUBLE_EQ(n.ext[1], 0.0);
    EXPECT_DOUBLE_EQ(n.ext[2], 0.0);
    EXPECT_FLOAT_EQ(n.cond[2], 0.0f);
    EXPECT_DOUBLE_EQ(n.ext[3], 8.0); // outside the calculation
    // Ages are cleared for the nodes in the calculation.
    EXPECT_EQ(n.tmin, (std::vector<float>{0, 0, 5}));
    EXPECT_EQ(n.tmed, (std::vector<float>{0, 0, 5}));

    // Water continuing from the last state: flows scaled, pressures kept.
    gBerCom = SolverCommon{};
    gBerCom.neus = 'N';
    gBerCom.qfak = 1.5;
    gBerCom.timeDepGas = 1;
    Nodes w(2);
    w.kni = {0, 3, 0};
    w.press = {0, 2.0, 1.5};
    w.ext = {0, -4, 4};
    ASSERT_EQ(w.Run(), 0);
    EXPECT_DOUBLE_EQ(w.ext[1], -6.0);
    EXPECT_DOUBLE_EQ(w.ext[2], 6.0);
    EXPECT_NEAR(w.press[2], 1.5 + 1.01325, 1e-6);
    EXPECT_DOUBLE_EQ(w.pabs[2], w.press[2]);
}

TEST_F(BerInput, SteamFeedIsSaturated)
{
    gBerCom.medium = 'D';
    gBerCom.kond = 1;
    gBerCom.fe = 5.0;
    gBerCom.iprint = 6;
    Nodes n(2);
    n.kni = {0, 3 | 0x80, 0};
    n.press = {0, 9.0, 1.0};
    n.moist = {0, 0, 40};
    ASSERT_EQ(n.Run(), 0);
    EXPECT_FLOAT_EQ(n.moist[1], 0.05f);
    EXPECT_FLOAT_EQ(n.moist[2], 0.0f);
    EXPECT_NEAR(n.tmess[0], bersatt(float(9.0 + 1.01325)) - 273.15, 1e-3);
    EXPECT_FLOAT_EQ(n.tmess[1], 0.0f);
    // The node listing goes to the log only.
    CloseUnits();
    EXPECT_NE(mLog.find(" Knoten      1 Status    131"), std::string::npos) << mLog;
    EXPECT_NE(mLog.find(" Knoten      2 Feuchte  0.000000E+00"), std::string::npos) << mLog;
    EXPECT_EQ(mTxt, "");
}

// A small network of every link kind: 2 plain pipes, 1 heat generator,
// 1 valve, 1 pump, 2 regulators and 1 check valve over 6 nodes.
struct Links {
    static constexpr int kNodes = 6;
    static constexpr int kLinks = 8;
    Links()
        : sni(kLinks + 1), kni(kNodes + 1), knoa(kLinks + 1), knob(kLinks + 1), rol(kLinks + 1, 10.0f),
          flow(kLinks + 1), fl(kLinks + 1), dr(kLinks + 1, 100.0f), pstat(2, 10.0f), pq2(2, 5.0f), pq1(2, 2.0f),
          psoll(4), qsoll(4), press(kNodes + 1), gh(kNodes + 1), rh(kLinks + 1, 0.1f), ze(kLinks + 1),
          ext(kNodes + 1), wdz(kLinks + 1), qw(kLinks + 1), cond(kLinks + 1), moist(kNodes + 1), sni2(kLinks),
          tmess(kNodes), setPress(kNodes), tsup{95}, tret{0}, psup{6}, pret{2}, pmid{4}, hum{0}
    {
        knoa = {0, 1, 2, 3, 4, 4, 0, 5, 6};
        knob = {0, 2, 3, 4, 5, 6, 5, 6, 1};
        a = {sni.data(), kni.data(), knoa.data(), knob.data(), rol.data(), flow.data(), fl.data(), dr.data(),
             pstat.data(), pq2.data(), pq1.data(), psoll.data(), qsoll.data(), press.data(), gh.data(), rh.data(),
             ze.data(), ext.data(), wdz.data(), qw.data(), cond.data(), moist.data()};
        cd.nkmax = kNodes;
        cd.lmax = kLinks;
        cd.llei = 3;
        cd.sourceCount = 1;
        cd.sourceOffset = 2;
        cd.lven = 1;
        cd.lpum = 1;
        cd.lreg = 3;
        cd.lruck = 1;
        cd.sni2 = sni2.data();
        cd.tmess = tmess.data();
        cd.nodeSetPress = {"nodeSetPress", setPress.data(), kNodes};
        cd.tempsupply = tsup.data();
        cd.tempreturn = tret.data();
        cd.psetsupply = psup.data();
        cd.psetreturn = pret.data();
        cd.psetmiddle = pmid.data();
        cd.humidity = hum.data();
    }
    int32_t Run()
    {
        int32_t status = -1;
        PrepareLinkInput(status, a, kNodes, cd);
        return status;
    }
    std::vector<int16_t> sni, kni;
    std::vector<int32_t> knoa, knob;
    std::vector<float> rol;
    std::vector<double> flow;
    std::vector<float> fl, dr, pstat, pq2, pq1, psoll, qsoll;
    std::vector<double> press;
    std::vector<float> gh, rh, ze;
    std::vector<double> ext;
    std::vector<float> wdz, qw, cond, moist;
    std::vector<int16_t> sni2;
    std::vector<float> tmess, setPress, tsup, tret, psup, pret, pmid, hum;
    LinkInputArrays a;
    CCalcData cd;
};

TEST_F(BerInput, LinkChecks)
{
    struct Case {
        const char* what;
        void (*change)(Links&);
        int32_t status;
        const char* message;
    };
    const Case cases[] = {
        {"regulator without start node", [](Links&) {}, 0, nullptr},
        {"pipe from a node to itself", [](Links& l) { l.knob[2] = 2; }, 0, "Typ 2      2: Anfangsknoten gleich Endknoten      2"},
        {"check valve numbered from the first regulator", [](Links& l) { l.knoa[8] = 1; }, 0,
         "Typ 34      3: Anfangsknoten gleich Endknoten      1"},
        {"end node out of range", [](Links& l) { l.knob[4] = 7; }, 3, "Knoten      4 oder      7 liegt au\xdf" "erhalb des Netzes: Typ 4      1\x07"},
        {"start node missing on a pipe", [](Links& l) { l.knoa[1] = -1; }, 3, "Knoten     -1 oder      2"},
        {"pipe length not positive", [](Links& l) { l.rol[1] = -3.0f; }, 3, "Typ 2      1: L\xe4nge nicht positiv:  -3.00000"},
        {"valve diameter not positive", [](Links& l) { l.dr[4] = -1.0f; }, 3, "Typ 4      1: Durchmesser nicht positiv"},
        {"negative roughness", [](Links& l) { l.rh[2] = -0.5f; }, 3, "Typ 2      2: Rauhigkeit negativ"},
        {"neither roughness nor loss", [](Links& l) { l.rh[2] = 1e-9f; l.rh[2] = -0.0f; }, 3,
         "Typ 2      2: weder Rauhigkeit noch Verlustbeiwert"},
        {"diameter to optimise", [](Links& l) { l.dr[1] = -1.0f; l.sni[1] = 0x100; gBerCom.optimize = 1; }, 0, nullptr},
        {"node outside the calculation", [](Links& l) { l.kni[3] = 4; }, 3, "Typ 2      2: liegt an einem Knoten au\xdf" "erhalb der Berechnung"},
        {"pump without head", [](Links& l) { l.pstat[1] = 0.0f; }, 0, "Pumpe      1: Kennlinie unvollst\xe4ndig"},
        {"pump PQ1 = PQ2 = 0", [](Links& l) { l.pq1[1] = l.pq2[1] = 0.0f; }, 0, "Pumpe      1: PQ1 und PQ2 sind beide 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBerCom = SolverCommon{};
        gBerCom.rau = 0.0;
        Links l;
        c.change(l);
        EXPECT_EQ(l.Run(), c.status);
        EXPECT_EQ(gBerCom.errorFlag, c.status == 3 ? 1 : 0);
        EXPECT_EQ(gBerCom.linkInputReady, 1);
        CloseUnits();
        if (c.message)
            EXPECT_TRUE(OnBothUnits(c.message)) << mLog;
        else
            EXPECT_EQ(mLog + mTxt, "");
        f_close(10, "KEEP");
        std::filesystem::remove(File("BER.LOG"));
        std::filesystem::remove(File("BER.TXT"));
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    }
}

TEST_F(BerInput, LinkFromANodeToItselfIsTakenOutAndNamedByTheHook)
{
    SetSolverKindNameHook([](int kind) -> const char* { return kind == 2 ? "Leitung" : nullptr; });
    Links l;
    l.knob[1] = 1;
    EXPECT_EQ(l.Run(), 0);
    EXPECT_EQ(l.sni[1] & 0x1, 0x1);
    CloseUnits();
    EXPECT_TRUE(OnBothUnits(" Leitung      1: Anfangsknoten gleich Endknoten      1")) << mLog;
    EXPECT_EQ(mLog.back(), '\n');
    EXPECT_NE(mLog.find(" Betrieb genommen\x07\n"), std::string::npos)
        << "bell character after the message";
}

TEST_F(BerInput, LinkDefaultsAndAreas)
{
    gBerCom.vl = 0.5;
    gBerCom.rau = 0.02;
    gBerCom.dm = 150;
    gBerCom.rorl = 25;
    gBerCom.temp = 1;
    gBerCom.awd = 1.7;
    Links l;
    l.rol = {0, 0, 10, 10, 0, 10, 10, 0, 0};
    l.dr = {0, 0, 80, 80, 50, 80, 80, 80, 80};
    l.rh = {0, 0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    l.fl[6] = 0.0f;
    l.fl[5] = 0.3f;
    ASSERT_EQ(l.Run(), 0);
    EXPECT_FLOAT_EQ(l.rol[1], 25.0f);
    EXPECT_FLOAT_EQ(l.rol[4], 0.5f); // valve
    EXPECT_FLOAT_EQ(l.rol[7], 2.0f); // regulator
    EXPECT_FLOAT_EQ(l.rol[8], 2.0f); // check valve
    EXPECT_FLOAT_EQ(l.rh[1], 0.02f);
    EXPECT_FLOAT_EQ(l.dr[1], 150.0f);
    EXPECT_FLOAT_EQ(l.wdz[1], 1.7f);
    EXPECT_FLOAT_EQ(l.fl[1], 150.0f * 150.0f * 7.853982e-07f);
    EXPECT_FLOAT_EQ(l.fl[4], 50.0f * 50.0f * 7.853982e-07f);
    EXPECT_NEAR(l.fl[1], M_PI / 4 * 0.15 * 0.15, 1e-7);
    EXPECT_FLOAT_EQ(l.fl[5], 0.3f); // pump keeps its area
    EXPECT_FLOAT_EQ(l.fl[6], 0.1f); // regulator: default area
}

TEST_F(BerInput, RegulatorsOnANewStart)
{
    gBerCom.patm = 1.0;
    Links l;
    // Regulator 1 (link 6): no start node, closed, configured as flow
    // regulator. Regulator 2 (link 7): closed, configured as pressure
    // regulator, its start node does not hold its pressure. The check valve
    // (link 8) is out of regulation.
    l.sni[6] = 0x8 | 0x20 | 0x40;
    l.sni[7] = 0x8 | 0x20 | 0x80;
    l.qsoll[1] = 12.5f;
    l.psoll[2] = 3.0f;
    l.gh[6] = 0.0f;
    l.sni2[7] = 0x1;
    l.psoll[3] = 9.0f;
    l.sni[8] = 0x8 | 0x80;
    l.kni[1] = 0x3;
    gBerCom.iprint = 4;
    ASSERT_EQ(l.Run(), 0);

    EXPECT_EQ(l.sni[6] & 0xe8, 0x8 | 0x40 | 0x80);
    EXPECT_EQ(l.kni[5] & 0x3, 0);
    EXPECT_DOUBLE_EQ(l.ext[5], 12.5);
    EXPECT_DOUBLE_EQ(l.flow[6], 12.5);
    EXPECT_EQ(l.sni2[5] & 0x40, 0x40); // missing start node holds its pressure
    EXPECT_EQ(l.kni[5] & 0x40, 0);

    EXPECT_EQ(l.sni[7] & 0xe8, 0x8);
    EXPECT_EQ(l.kni[6] & 0x3, 0x3);
    EXPECT_FLOAT_EQ(l.psoll[2], 4.0f); // absolute
    // A steady state holds the outlet at the set pressure, though the node
    // came without a given pressure of its own.
    EXPECT_DOUBLE_EQ(l.press[6], 4.0);
    EXPECT_EQ(l.sni2[6] & 0x40, 0);
    EXPECT_EQ(l.kni[6] & 0x40, 0x40);

    EXPECT_EQ(l.sni[8] & 0xa8, 0); // fully open
    EXPECT_FLOAT_EQ(l.psoll[3], 0.0f);
    EXPECT_EQ(l.kni[1] & 0x3, 0);
    // The listing shows the modes before the new start: configured flow,
    // current pressure regulator.
    CloseUnits();
    EXPECT_NE(mLog.find(" Regler      6 von      0 nach      5 Status    200"), std::string::npos) << mLog;
    EXPECT_NE(mLog.find(" Q P\n"), std::string::npos) << mLog;
    EXPECT_NE(mLog.find(" Leitung      1 von      1 nach      2"), std::string::npos);
    EXPECT_EQ(mTxt, "");

    // Continuing from the last state, a closed regulator stays closed.
    gBerCom.neus = 'N';
    Links c;
    c.sni[6] = 0x8 | 0x20;
    c.flow[6] = 4.0;
    c.ext[5] = 3.0;
    ASSERT_EQ(c.Run(), 0);
    EXPECT_EQ(c.sni[6] & 0x28, 0x28);
    EXPECT_DOUBLE_EQ(c.flow[6], 0.0);
    EXPECT_DOUBLE_EQ(c.ext[5], 0.0);

    // A later step of a time-dependent run: a pressure regulator sets the
    // pressure of its outlet.
    gBerCom.stepIndex = 3;
    Links t;
    t.sni[7] = 0x8;
    t.psoll[2] = 2.5f;
    t.press[6] = 9.0;
    t.ext[6] = 4.0;
    ASSERT_EQ(t.Run(), 0);
    EXPECT_EQ(t.kni[6] & 0x3, 0x3);
    EXPECT_DOUBLE_EQ(t.press[6], 3.5);
    EXPECT_DOUBLE_EQ(t.ext[6], 0.0);
}

// Two heat generators that both hold the return pressure and both run
// without flow are reported; one alone is not.
TEST_F(BerInput, HeatGeneratorConflicts)
{
    gBerCom.medium = 'F';
    for (int generators : {1, 2}) {
        SCOPED_TRACE(generators);
        Links l;
        l.cd.sourceCount = 2;
        for (auto* col : {&l.tsup, &l.tret, &l.psup, &l.pret, &l.pmid, &l.hum})
            col->resize(2, col->front());
        l.cd.tempsupply = l.tsup.data();
        l.cd.tempreturn = l.tret.data();
        l.cd.psetsupply = l.psup.data();
        l.cd.psetreturn = l.pret.data();
        l.cd.psetmiddle = l.pmid.data();
        l.cd.humidity = l.hum.data();
        l.sni[3] = 0x800 | 0x1000 | 0x2000;
        if (generators == 2)
            l.sni[2] = 0x800 | 0x1000 | 0x2000 | static_cast<int16_t>(0x8000);
        l.qw[3] = l.qw[2] = 50.0f;
        ASSERT_EQ(l.Run(), 0);
        EXPECT_FLOAT_EQ(l.qw[3], 0.0f);
        EXPECT_EQ(l.kni[4] & 0x800, 0x800);
        EXPECT_FLOAT_EQ(l.tmess[3], 95.0f);
        CloseUnits();
        EXPECT_EQ(OnBothUnits("Mehr als ein W\xe4rmeerzeuger h\xe4lt den R\xfc" "cklaufdruck"), generators == 2)
            << mLog;
        EXPECT_EQ(OnBothUnits("Mehr als ein W\xe4rmeerzeuger ohne Durchfluss"), generators == 2);
        if (generators == 2) {
            // Pressures around the middle pressure: 4 + 1 at the inlet.
            EXPECT_FLOAT_EQ(l.setPress[1], 5.0f);
            EXPECT_DOUBLE_EQ(l.press[2], 5.0 + AtmPressAtHeight(0.0f));
        }
        std::filesystem::remove(File("BER.LOG"));
        std::filesystem::remove(File("BER.TXT"));
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    }
}

TEST_F(BerInput, HeatGeneratorsOfASteamNetwork)
{
    gBerCom.medium = 'D';
    gBerCom.fe = 8.0;
    gBerCom.tempr = 333.15;
    gBerCom.patm = 1.0;
    struct Case {
        float humidity;
        float moist;
    };
    for (const Case& c : {Case{0.0f, 0.08f}, Case{150.0f, 1.0f}, Case{40.0f, 0.4f}}) {
        SCOPED_TRACE(c.humidity);
        Links l;
        l.sni[3] = 0x800 | 0x1000;
        l.hum[0] = c.humidity;
        l.flow[3] = 7.0;
        l.press[4] = 5.0; // absolute from the node input
        ASSERT_EQ(l.Run(), 0);
        EXPECT_FLOAT_EQ(l.moist[4], c.moist);
        EXPECT_EQ(l.kni[4] & 0x800, 0x800);
        // The supply node is fed saturated steam at the set pressure.
        EXPECT_DOUBLE_EQ(l.press[4], 6.0 + 1.0);
        EXPECT_DOUBLE_EQ(l.press[3], 2.0 + 1.0);
        EXPECT_NEAR(l.tmess[3], bersatt(5.0f) - 273.15, 1e-3);
        EXPECT_NEAR(l.tmess[2], 60.0, 1e-4); // the return temperature default, in degC
        EXPECT_FLOAT_EQ(l.setPress[3], 6.0f);
        EXPECT_FLOAT_EQ(l.setPress[2], 2.0f);
        EXPECT_DOUBLE_EQ(l.flow[3], 0.0); // new start
    }
}

} // namespace
