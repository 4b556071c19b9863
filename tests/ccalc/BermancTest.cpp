// The calculation manager over a small network: its completion files in
// the temporary directory, the size check, the input checks and the abort
// path, the flow units and the parameters it hands back, the appending log
// of a time-dependent series and a fatal run-time error inside the run.
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/ccalc/WorkArraysBind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Two nodes joined by one pipe: node 1 holds the pressure, node 2 draws.
struct TwoNodeNet {
    TwoNodeNet()
    {
        cd = std::make_unique<CCalcData>();
        cd->structsize = kCalcDataStructSize;
        cd->nkmax = 2;
        cd->lmax = 1;
        cd->llei = 1;
        zlxtest::BindWorkArrays(*cd, *this);
        gen.Medi = 'W';
        gen.RHON = 1000;
        gen.ETA = 1000;
        gen.PATM = 1.01325f;
        gen.TEMP = 10;
        gen.NEUSTART = 'J';
        gen.NLEI = 3;
        gen.LAM = 1;
        gen.IPR = 1;
        gen.IMAX = 50;
        std::strcpy(gen.NetName, "TESTNETZ");
        static const float limits[16][2] = {};
        gen.MinMax = limits;
        gen.MinMaxCount = 16;
    }

    std::vector<float> q{0}, rol{100}, dr{100}, rh{0.1f}, ze{0}, fl{0.00785f}, wdz{0}, qw{0}, lkond{0}, ploss{0};
    std::vector<int16_t> sni{0}, sni2{0}, isnum{0};
    std::vector<int32_t> knoa{1}, knob{2};
    std::vector<float> p{4, 0}, qe{0, -1}, t{0, 0}, gh{0, 0}, b{0, 0}, feuchte{0, 0};
    std::vector<float> tmin{0, 0}, tmax{0, 0}, tmed{0, 0}, tmess{0, 0};
    std::vector<int16_t> kni{1, 2}, iknum{0, 0}, abgaenge{0, 0};
    std::unique_ptr<CCalcData> cd;
    GenFileParams gen;
};

class Bermanc : public zlxtest::SolverFixture {
protected:
    void TearDown() override
    {
        SetBerLogHook(nullptr);
        SolverFixture::TearDown();
    }

    std::string Tmp(const char* name) const { return (gApplSetup.TEMPDir / name).string(); }
    std::string Read(const char* name) const
    {
        std::ifstream in(Tmp(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The text of a FORMAT text without its quotes: what the line shows.
    static std::string TextOf(int text)
    {
        std::string f = GetStr1(text);
        const size_t a = f.find('\'');
        const size_t b = f.find('\'', a + 1);
        return f.substr(a + 1, b - a - 1);
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(Bermanc, WrongRecordSizesAreRefusedWithTheAssertion)
{
    for (int which = 0; which < 2; ++which) {
        TwoNodeNet net;
        if (which == 0)
            net.cd->structsize = 10000;
        else
            net.gen.RecSize = 2000;
        EXPECT_EQ(bermanc(net.cd.get(), &net.gen, 0), -1);
        EXPECT_EQ(net.cd->status, 1);
        EXPECT_EQ(f_isopen(10), 0);
        EXPECT_EQ(f_isopen(9), 0);
    }
    EXPECT_GE(Count(TraceText(), "Struct Size Mismatch"), 2u);
    EXPECT_FALSE(fs::exists(Tmp("CALC.ERR")));
}

TEST_F(Bermanc, LogOrTextFileThatCannotBeOpenedEndsTheRunWithoutCompletionFiles)
{
    for (const char* blocked : {"BER.LOG", "BER.TXT"}) {
        fs::create_directories(Tmp(blocked));
        TwoNodeNet net;
        EXPECT_EQ(bermanc(net.cd.get(), &net.gen, 0), -1) << blocked;
        EXPECT_NE(net.cd->status, 0) << blocked;
        EXPECT_TRUE(BerLastRunFailed());
        EXPECT_FALSE(fs::exists(Tmp("MGZAU.TXT"))) << blocked;
        EXPECT_EQ(f_isopen(10), 0);
        EXPECT_EQ(f_isopen(9), 0);
        fs::remove_all(Tmp(blocked));
    }
}

TEST_F(Bermanc, KernelRunEndsWithItsCodeAndCompletionFiles)
{
    // Tolerances of 0 are never met: the iteration limit ends the run.
    TwoNodeNet net;
    std::ofstream(Tmp("CALC.MEM")) << "x";
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 20);
    const std::string log = Read("BER.LOG");
    EXPECT_NE(log.find(TextOf(15229)), std::string::npos) << log;
    EXPECT_NE(log.find(TextOf(15163)), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(Tmp("CALC.MEM")));
    EXPECT_TRUE(fs::exists(Tmp("MGZAU.TXT")));
    EXPECT_NE(log.find(" Datum/Zeit: "), std::string::npos);
    EXPECT_NE(log.find(GetStr1(15413)), std::string::npos);
    EXPECT_NE(log.find("TESTNETZ"), std::string::npos) << log;
    for (int u = 0; u < 100; ++u)
        EXPECT_EQ(f_isopen(u), 0) << u;

    // With tolerances the run converges: the drawing node has the lower
    // pressure and the pipe carries its draw.
    TwoNodeNet ok;
    ok.kni = {3, 0}; // node 1 holds its pressure and feeds
    ok.gen.TOLP = 1e-6f;
    ok.gen.TOLQ = 1e-5f;
    ok.gen.QFAK = 1.0f;
    ASSERT_EQ(bermanc(ok.cd.get(), &ok.gen, 0), 0);
    EXPECT_EQ(ok.cd->status, 0);
    EXPECT_FALSE(BerLastRunFailed());
    EXPECT_LT(ok.p[1], ok.p[0]) << Read("BER.LOG");
    EXPECT_NEAR(ok.q[0], 1.0f, 1e-4f);
}

// The heat generators among the pipes reach the work record, where the
// link checks and the kernel look for them: their number, the link before
// the first one, and the node set pressures they hold in the node column
// of set pressures. Without heat generators the number is 0.
TEST_F(Bermanc, TheHeatGeneratorsReachTheWorkRecord)
{
    TwoNodeNet net;
    net.sni[0] = 0x800;
    net.cd->objcnt[50] = 1;
    std::vector<float> setPress{0, 0};
    net.cd->solldruck = setPress.data();
    (void)bermanc(net.cd.get(), &net.gen, 0);
    EXPECT_EQ(net.cd->sourceCount, 1);
    EXPECT_EQ(net.cd->sourceOffset, 0);
    EXPECT_EQ(net.cd->nodeSetPress.mData, setPress.data());
    EXPECT_EQ(net.cd->nodeSetPress.mCount, 2);

    TwoNodeNet plain;
    plain.cd->objcnt[50] = 1;
    (void)bermanc(plain.cd.get(), &plain.gen, 0);
    EXPECT_EQ(plain.cd->sourceCount, 0) << "no link is a heat generator";
    EXPECT_EQ(plain.cd->nodeSetPress.mCount, 0);
}

TEST_F(Bermanc, ZeroStandardDensityStopsTheRunButDefaultsAreSilent)
{
    TwoNodeNet net;
    net.gen.RHON = 0;
    std::ofstream(Tmp("CALC.MEM")) << "x";
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    const std::string log = Read("BER.LOG");
    const std::string txt = Read("BER.TXT");
    EXPECT_NE(log.find(TextOf(15212)), std::string::npos);
    EXPECT_NE(txt.find(TextOf(15212)), std::string::npos);
    EXPECT_NE(log.find(TextOf(15230)), std::string::npos);
    EXPECT_NE(log.find(TextOf(15234)), std::string::npos);
    // The aborted run is reported as failed.
    EXPECT_EQ(Read("CALC.ERR"), "1 \n");
    EXPECT_FALSE(fs::exists(Tmp("CALC.MEM")));
    EXPECT_TRUE(fs::exists(Tmp("MGZAU.TXT")));
    EXPECT_DOUBLE_EQ(gBerCom.rhod, 0.804);
    EXPECT_DOUBLE_EQ(gBerCom.vw, 2499.52);
    EXPECT_DOUBLE_EQ(gBerCom.cw, 4.1868);
    EXPECT_DOUBLE_EQ(gBerCom.cd, 1.9259);
}

TEST_F(Bermanc, InputChecksInTheirOrder)
{
    struct Case {
        const char* what;
        void (*set)(GenFileParams&);
        int text;
    } cases[] = {
        {"eta 0", [](GenFileParams& g) { g.ETA = 0; }, 15213},
        {"cg 0 with temperatures", [](GenFileParams& g) { g.TEMPCALC = 1; }, 15214},
        {"unknown medium", [](GenFileParams& g) { g.Medi = 'X'; }, 15217},
        {"optimisation without a marked pipe", [](GenFileParams& g) { g.OPTIDIA = 'J'; }, 15225},
        {"limits without a record", [](GenFileParams& g) { g.MinMax = nullptr; }, 15219},
    };
    for (const Case& c : cases) {
        TwoNodeNet net;
        c.set(net.gen);
        ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0) << c.what;
        EXPECT_NE(Read("BER.LOG").find(TextOf(c.text)), std::string::npos) << c.what << "\n" << Read("BER.LOG");
        EXPECT_NE(Read("BER.LOG").find(TextOf(15230)), std::string::npos) << c.what;
        EXPECT_EQ(Read("CALC.ERR"), "1 \n") << c.what;
    }
    EXPECT_NE(Read("BER.LOG").find("X"), std::string::npos);
}

TEST_F(Bermanc, FlowUnitsAndRestartLetters)
{
    struct Case {
        char medium;
        char perSecond;
        char neustart;
        const char* unit;
        double factor;
        char neus;
    } cases[] = {
        {'G', 'N', 'J', "Nm3/h", 1.0, 'J'}, {'W', 'J', 'N', "L/s  ", 3.6, 'N'}, {'W', 'N', 'n', "m3/h ", 1.0, 'N'},
        {'W', 'N', 'F', "m3/h ", 1.0, 'N'}, {'F', 'N', 'N', "t/h  ", 1.0, 'J'}, {'D', 'J', 'N', "kg/s ", 3.6, 'J'},
        {'C', 'N', 'N', "t/h  ", 1.0, 'J'},
    };
    for (const Case& c : cases) {
        TwoNodeNet net;
        net.gen.Medi = c.medium;
        net.gen.PerSecondJN = c.perSecond;
        net.gen.NEUSTART = c.neustart;
        net.gen.CG = 4.2f;
        ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0) << c.medium;
        EXPECT_STREQ(gBerCom.flowUnitText, c.unit) << c.medium;
        EXPECT_EQ(gBerCom.flowfactor, c.factor) << c.medium;
        EXPECT_EQ(gBerCom.neus, c.neus) << c.medium << c.neustart;
    }
}

TEST_F(Bermanc, RepeatedRunsKeepTheAtmosphericPressure)
{
    TwoNodeNet net;
    net.gen.GEOH = 500;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_NEAR(gBerCom.patm, 1.01325 + 500 * 1.293 * 9.80665 / 100000, 1e-6);
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.gen.PATM, 1.01325f);
    EXPECT_NEAR(gBerCom.patm, 1.01325 + 500 * 1.293 * 9.80665 / 100000, 1e-6);
}

TEST_F(Bermanc, LogStartsEmptyExceptInLaterStepsAndTextFileGrows)
{
    TwoNodeNet net;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    const std::string log1 = Read("BER.LOG");
    const size_t txt1 = Read("BER.TXT").size();
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(Count(Read("BER.LOG"), TextOf(15210)), 1u);
    EXPECT_EQ(Read("BER.TXT").size(), 2 * txt1);

    // A series of three steps: one date line, three step banners.
    net.gen.QelaRunning = 1;
    for (int step = 0; step < 3; ++step) {
        net.gen.QelaStepNo = step;
        ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    }
    const std::string log = Read("BER.LOG");
    EXPECT_EQ(Count(log, " Datum/Zeit: "), 1u);
    EXPECT_EQ(Count(log, " Zeitschritt: "), 3u);
    EXPECT_NE(log.find(" Zeitschritt: 2 \n"), std::string::npos);
    EXPECT_EQ(Count(log, TextOf(15210)), 3u);
}

TEST_F(Bermanc, StateEstimationLogsItsStartAndItsAbort)
{
    static std::vector<std::string> logged;
    logged.clear();
    SetBerLogHook([](int number, int objType, int32_t, const char* text) -> int {
        logged.push_back(std::to_string(number) + " " + std::to_string(objType) + " " + text);
        return 0;
    });
    TwoNodeNet net;
    net.gen.StateEstRun = 1;
    std::strcpy(net.gen.CalcTimeStamp, "20240301120000");
    net.gen.RHON = 0;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].rfind("1 0 Start Hydr. Zustandsschaetzung Zeitpunkt: ", 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find("2024"), std::string::npos) << logged[0];
    EXPECT_EQ(logged[1], "1 0 Abbruch Hydraulische Berechnung");
    EXPECT_EQ(logged[2], "1 0 ***** Ende Hydraulische Zustandsschaetzung **************");
}

TEST_F(Bermanc, FailedAllocationEndsTheRunAndReleasesItsBlocks)
{
    TwoNodeNet net;
    net.cd->lpum = -100; // the link blocks cannot be sized
    const int64_t before = gFarAllocBytes.load();
    EXPECT_EQ(bermanc(net.cd.get(), &net.gen, 0), -1);
    EXPECT_EQ(gFarAllocBytes.load(), before);
    const std::string shown = Shown();
    EXPECT_NE(shown.find("Zu wenig Speicherplatz Zeile 2227"), std::string::npos) << shown;
    EXPECT_EQ(Count(shown, "Zu wenig Speicherplatz Zeile"), 1u) << shown;
    EXPECT_FALSE(fs::exists(Tmp("CALC.ERR")));
    EXPECT_FALSE(fs::exists(Tmp("MGZAU.TXT")));
    EXPECT_TRUE(BerLastRunFailed());
    for (int u = 0; u < 100; ++u)
        EXPECT_EQ(f_isopen(u), 0) << u;
}

TEST_F(Bermanc, FatalRunTimeErrorEndsTheRunWithEveryUnitClosed)
{
    TwoNodeNet net;
    net.gen.RHON = 0;
    net.gen.StateEstRun = 1;
    // The log writer raises the run time's fatal error while the units are
    // open (on the abort path).
    SetBerLogHook([](int, int, int32_t, const char* text) -> int {
        if (std::strstr(text, "Abbruch"))
            throw FcrtFatalError("test");
        return 0;
    });
    EXPECT_EQ(bermanc(net.cd.get(), &net.gen, 0), -1);
    EXPECT_EQ(net.cd->status, 1);
    EXPECT_EQ(Read("CALC.ERR"), "1 \n");
    for (int u = 0; u < 100; ++u)
        EXPECT_EQ(f_isopen(u), 0) << u;
}

// A fault inside the kernel (raised here by its progress display): the run
// ends with status 5, the log and the result text name the stage and the
// fault, every unit is closed and the blocks are released; the next run
// calculates.
TEST_F(Bermanc, FaultInsideTheKernelEndsTheRunWithStatusFive)
{
    struct Case {
        const char* what;
        KernelStatusFn raise;
        const char* shown;
    } cases[] = {
        {"failed allocation", [](CalcStatusParams&) { throw std::bad_alloc(); }, "out of memory"},
        {"exception", [](CalcStatusParams&) { throw std::runtime_error("index out of range"); }, "index out of range"},
        {"failed internal check", [](CalcStatusParams&) { throw kInternalErrorException; }, kInternalErrorException},
    };
    const auto converging = [](TwoNodeNet& net) {
        net.kni = {3, 0};
        net.gen.TOLP = 1e-6f;
        net.gen.TOLQ = 1e-5f;
        net.gen.QFAK = 1.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoNodeNet net;
        converging(net);
        SetKernelStatusHook(c.raise);
        const int64_t before = gFarAllocBytes.load();
        EXPECT_EQ(bermanc(net.cd.get(), &net.gen, 0), -1);
        SetKernelStatusHook(nullptr);
        EXPECT_EQ(net.cd->status, 5);
        EXPECT_TRUE(BerLastRunFailed());
        EXPECT_EQ(gFarAllocBytes.load(), before);
        EXPECT_EQ(Read("CALC.ERR"), "1 \n");
        const std::string line = " Fehler im Rechenkern, Abschnitt Netzberechnung: " + std::string(c.shown);
        EXPECT_NE(Read("BER.LOG").find(line), std::string::npos) << Read("BER.LOG");
        EXPECT_NE(Read("BER.TXT").find(line), std::string::npos) << Read("BER.TXT");
        for (int u = 0; u < 100; ++u)
            EXPECT_EQ(f_isopen(u), 0) << u;
        EXPECT_DOUBLE_EQ(net.q[0], 0.0) << "no flow of the failed run";
    }
    TwoNodeNet net;
    converging(net);
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 0);
    EXPECT_NEAR(net.q[0], 1.0, 1e-4);
}

} // namespace

namespace {

// A pump through the manager: node 1 holds 1 bar, pump 2 lifts from node 1
// to node 2 by PSTAT - PQ2 Q^2 at its set speed, pipe 1 carries the draw
// of node 3 on. The links counted at each node come back per node.
TEST_F(Bermanc, PumpLiftsByItsCharacteristicAtItsSetSpeed)
{
    for (const int32_t speed : {0, 1000}) {
        SCOPED_TRACE(speed);
        TwoNodeNet net;
        net.q = {0, 0};
        net.rol = {100, 0};
        net.dr = {100, 100};
        net.rh = {0.1f, 0};
        net.ze = {0, 0};
        net.fl = {0.00785f, 0};
        net.wdz = {0, 0};
        net.qw = {0, 0};
        net.lkond = {0, 0};
        net.ploss = {0, 0};
        net.sni = {0, 0};
        net.sni2 = {0, 0};
        net.isnum = {0, 0};
        net.knoa = {2, 1};
        net.knob = {3, 2};
        net.p = {1, 0, 0};
        net.qe = {0, 0, -30};
        for (auto* v : {&net.t, &net.gh, &net.b, &net.feuchte, &net.tmin, &net.tmax, &net.tmed, &net.tmess})
            v->assign(3, 0.0f);
        net.kni = {3, 0, 0};
        net.iknum = {0, 0, 0};
        net.abgaenge = {0, 0, 0};
        std::vector<float> pst{3.0f}, pq1{0.0f}, pq2{4e-4f};
        std::vector<int32_t> nominal{speed ? 2000 : 0}, set{speed};
        CCalcData& cd = *net.cd;
        cd.nkmax = 3;
        cd.lmax = 2;
        cd.lpum = 1;
        for (auto [cell, v] : {std::pair{&cd.q, &net.q}, {&cd.rol, &net.rol}, {&cd.dr, &net.dr}, {&cd.rh, &net.rh},
                               {&cd.ze, &net.ze}, {&cd.fl, &net.fl}, {&cd.wdz, &net.wdz}, {&cd.qw, &net.qw},
                               {&cd.lkond, &net.lkond}, {&cd.ploss, &net.ploss}, {&cd.p, &net.p}, {&cd.qe, &net.qe},
                               {&cd.t, &net.t}, {&cd.gh, &net.gh}, {&cd.b, &net.b}, {&cd.feuchte, &net.feuchte},
                               {&cd.tmin, &net.tmin}, {&cd.tmax, &net.tmax}, {&cd.tmed, &net.tmed},
                               {&cd.tmess, &net.tmess}})
            *cell = v->data();
        cd.sni = net.sni.data();
        cd.sni2 = net.sni2.data();
        cd.isnum = net.isnum.data();
        cd.knoa = net.knoa.data();
        cd.knob = net.knob.data();
        cd.kni = net.kni.data();
        cd.iknum = net.iknum.data();
        cd.abgaenge = net.abgaenge.data();
        cd.pst = pst.data();
        cd.pwl = pq1.data();
        cd.pwt = pq2.data();
        cd.nenndreh = nominal.data();
        cd.solldreh = set.data();
        net.gen.TOLP = 1e-6f;
        net.gen.TOLQ = 1e-5f;
        net.gen.QFAK = 1.0f;
        ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
        ASSERT_EQ(cd.status, 0) << Read("BER.LOG");
        const double r = speed ? 0.5 : 1.0;
        EXPECT_NEAR(net.q[1], 30.0f, 1e-3f);
        EXPECT_NEAR(net.q[0], 30.0f, 1e-3f);
        EXPECT_NEAR(net.p[1] - net.p[0], r * r * 3.0 - 4e-4 * 30.0 * 30.0, 1e-4);
        EXPECT_LT(net.p[2], net.p[1]);
        EXPECT_EQ(net.abgaenge, (std::vector<int16_t>{1, 2, 1}));
    }
}

} // namespace
