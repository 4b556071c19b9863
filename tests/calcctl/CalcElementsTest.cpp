// The per-element preparation and result processing: the flag words and
// fixed pressures before a run, the derived result fields after it, the
// limit check, and the sample network of the run command calculated and
// compared with EPANET (epanet-js) on the same network, its results read
// back from the tables by python3-dbfread.
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/OneObjFld.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::map<std::string, std::string>>;

// The records of a table as python3-dbfread reads them.
Records DbfRecords(const std::filesystem::path& Path)
{
    std::vector<std::string> names;
    Records records;
    std::istringstream in(zlxtest::ReadDbfWithDbfread(Path));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("F ", 0) == 0) {
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        } else if (line.rfind("R ", 0) == 0) {
            std::map<std::string, std::string> r;
            std::istringstream values(line.substr(2));
            std::string v;
            for (size_t i = 0; i < names.size() && std::getline(values, v, '|'); ++i)
                r[names[i]] = v;
            records.push_back(r);
        }
    }
    return records;
}

double Num(const std::map<std::string, std::string>& Rec, const std::string& Name)
{
    const auto it = Rec.find(Name);
    return it == Rec.end() || it->second.empty() ? 0.0 : std::stod(it->second);
}

// Heads ("N<id>") and flows ("L<id>") from epanet-js; false without it.
bool RunEpanet(const std::filesystem::path& Inp, std::map<std::string, double>& Values)
{
    const std::string dir = ZLX_EPANET_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/epanet-js"))
        return false;
    std::string out;
    if (zlxtest::RunCapture({"node", dir + "/solve.mjs", Inp.string()}, out) != 0)
        return false;
    std::istringstream in(out);
    std::string kind, id;
    double value = 0.0;
    while (in >> kind >> id >> value)
        Values[kind + id] = value;
    return !Values.empty();
}

float* Column(uint16_t Mngr, const char* Name)
{
    CKyxDbObj* db = gNetzMngr->Obj(Mngr)->DB();
    CFldRef ref(Name, 0);
    ref.GetFldNoInDB(db);
    return static_cast<float*>(db->CacheArr(ref, -1, 0));
}

CGraficObjwDB* Obj(uint16_t Mngr, int32_t No)
{
    return dynamic_cast<CGraficObjwDB*>(gNetzMngr->Obj(Mngr)->GetObj(No));
}

std::string Text(uint16_t Mngr, int32_t No, const char* Field)
{
    CFldRef ref(Field, 0);
    char text[256] = {};
    return Obj(Mngr, No)->GetStr(ref, text);
}

double Value(uint16_t Mngr, int32_t No, const char* Field)
{
    CFldRef ref(Field, 0);
    return Obj(Mngr, No)->dGetFld(ref);
}

class CalcElements : public CalcNetFixture {
protected:
    static inline std::function<void(CCalcData&, int)> sProbe;

    static void Probe(CCalcData* Cd, int Phase)
    {
        if (sProbe)
            sProbe(*Cd, Phase);
    }

    // Runs a calculation and hands its work record to Check once the
    // inputs are in place.
    void CheckInputs(const std::function<void(CCalcData&)>& Check)
    {
        bool seen = false;
        sProbe = [&](CCalcData& cd, int phase) {
            if (phase != 0)
                return;
            seen = true;
            Check(cd);
        };
        SetCalcCallback(Probe);
        (void)ExecCalc();
        EXPECT_TRUE(seen);
    }

    void TearDown() override
    {
        sProbe = nullptr;
        gCalcLog = nullptr;
        mLog.reset();
        CalcNetFixture::TearDown();
    }

    std::filesystem::path TablePath(uint16_t m) const
    {
        return mDir / gElementMngr->Get(m)->TableFileName("TEST");
    }

    // The calculation log of a transfer called directly.
    void OpenCalcLog()
    {
        mLog = std::make_unique<CLogFile>(4, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
        gCalcLog = mLog.get();
    }

    std::string CloseCalcLog()
    {
        const std::string path = mLog->MainPath();
        gCalcLog = nullptr;
        mLog.reset();
        return zlxtest::ScratchDir::read(path);
    }

    // The sample network of the run command (with pipe ZeroPipe of
    // length 0 when given, and the generator's further options) in the
    // directory SAMPLE.
    std::filesystem::path Sample(int ZeroPipe = 0, const std::vector<std::string>& Options = {})
    {
        const std::filesystem::path dir = mScratch.path() / "SAMPLE";
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "SAMPLE"};
        if (ZeroPipe) {
            argv.push_back("--zero-length");
            argv.push_back(std::to_string(ZeroPipe));
        }
        argv.insert(argv.end(), Options.begin(), Options.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        return dir;
    }

    std::unique_ptr<CLogFile> mLog;
};

// Before the run: the node flags from the node states and fields, the
// fixed pressure from PMESS, the link flags of pipes, a regulator and a
// check valve, the check valve's set pressure above every fixed node, and
// the regulator's end node raised to its start node's height in the
// solver's heights only.
TEST_F(CalcElements, PreparationBuildsTheFlagWordsAndFixedPressures)
{
    Network(4);
    Table(KNOMNGR,
          {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2", "ZUFLUSS:N:12:4",
           "DSTATUS:C:1", "FSTATUS:C:1", "PMESS:N:10:3", "SUPPLY:C:1", "DISCONNECT:C:1"},
          {{"K1", "100", "50", "ZK1", "102", "0", "!", "?", "4.5", "", ""},
           {"K2", "200", "50", "ZK2", "12", "-1", "", "", "0", "T", ""},
           {"K3", "300", "50", "ZK3", "0", "-1", "", "", "0", "", ""},
           {"K4", "400", "50", "ZK4", "7", "-1", "!", "", "2", "", "T"},
           {"K5", "500", "50", "ZK5", "9", "0", "", "", "0", "", ""}});
    Table(REGMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "OFFEN:C:1", "ZU:C:1",
           "RTYP:C:4", "RSTATUS:C:4", "PMESS:N:8:2"},
          {{"K2", "K3", "2", "3", "ZR1", "", "T", "Q", " Q", "1"}});
    Table(RUCKMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "OFFEN:C:1"},
          {{"K1", "K4", "1", "4", "ZC1", "T"}});
    Open();
    bool seen = false;
    sProbe = [&](CCalcData& cd, int phase) {
        if (phase != 0)
            return;
        seen = true;
        ASSERT_EQ(cd.nkmax, 5);
        ASSERT_EQ(cd.lmax, 5);
        EXPECT_EQ(cd.kni[0], KNI_FIXEDPRESS | KNI_FIXEDFLOW);
        EXPECT_EQ(cd.kni[1], KNI_SUPPLY);
        EXPECT_EQ(cd.kni[2], 0);
        EXPECT_EQ(cd.kni[3], KNI_FIXEDPRESS | KNI_FURTHER);
        EXPECT_EQ(cd.kni[4], KNI_UNCONNECTED);
        EXPECT_FLOAT_EQ(cd.p[0], 4.5f);
        EXPECT_FLOAT_EQ(cd.p[3], 2.0f);
        EXPECT_FLOAT_EQ(gMaxFixedPMess, 4.5f);
        EXPECT_FLOAT_EQ(gMaxFixedGeoH, 102.0f);
        // Pipes 1 .. 3; the one to the disconnected K4 is out of service.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(cd.sni2[j], SNI2_PIPE) << j;
        EXPECT_EQ(cd.sni[0], 0);
        EXPECT_EQ(cd.sni[2], SNI_OFF);
        // The regulator: not open, closed, flow type and flow mode.
        EXPECT_EQ(cd.sni[3], SNI_NOTOPEN | SNI_CLOSED | SNI_FLOWTYPE | SNI_FLOWMODE);
        EXPECT_EQ(cd.sni2[3], SNI2_REGCLASS);
        // The check valve: never open, out of service at K4.
        EXPECT_EQ(cd.sni[4], SNI_NOTOPEN | SNI_OFF);
        EXPECT_EQ(cd.sni2[4], SNI2_CHECKVALVE);
        EXPECT_FLOAT_EQ(cd.psoll[1], 10.0f * 4.5f + 102.0f + 1.0f);
        // Heights 12 and 0 at the regulator: K3 is raised to 12; the check
        // valve is out of service and leaves K4 alone.
        EXPECT_FLOAT_EQ(cd.gh[1], 12.0f);
        EXPECT_FLOAT_EQ(cd.gh[2], 12.0f);
        EXPECT_FLOAT_EQ(cd.gh[3], 7.0f);
    };
    SetCalcCallback(Probe);
    (void)ExecCalc();
    EXPECT_TRUE(seen);
    EXPECT_FLOAT_EQ(Column(KNOMNGR, "GEOH")[2], 0.0f);
    mNetz->CloseNetwork();
    const Records nodes = DbfRecords(TablePath(KNOMNGR));
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_DOUBLE_EQ(Num(nodes[2], "GEOH"), 0.0);
    EXPECT_DOUBLE_EQ(Num(nodes[1], "GEOH"), 12.0);
}

// A heat exchanger between supply and return is a closing element: its
// flag word says so, the pipes' words do not, so that the solver can keep
// supply and return apart.
TEST_F(CalcElements, HeatExchangersAreClosingElements)
{
    Network(3);
    Links(WAEMNGR, 1, "ZW");
    Open();
    CheckInputs([](CCalcData& cd) {
        ASSERT_EQ(cd.llei, 3);
        EXPECT_EQ(cd.sni[0] & SNI_CLOSING, 0);
        EXPECT_EQ(cd.sni[1] & SNI_CLOSING, 0);
        EXPECT_EQ(cd.sni[2] & SNI_CLOSING, SNI_CLOSING);
    });
}

// After the run, per link: a link whose end node lies outside the solver
// nodes has no pressure difference and no velocity; a water pipe gets its
// velocity from flow and cross-section, its mechanical loss q dp / 36,
// its VOSKSTATUS and the text of any sub-network number; a regulator that
// did not work in its own mode is logged with text 1513.
TEST_F(CalcElements, ResultsOfLinksAfterTheRun)
{
    Network(3);
    Table(LEIMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
           "RAU:N:8:3", "FLUSS:N:12:4", "VM:N:10:4", "DP:N:10:4", "PLOSS:N:10:4", "MECHANLOSS:N:12:5",
           "NETZNR:N:4:0", "VOSKSTATUS:N:4:0"},
          {{"K1", "K2", "1", "2", "ZS1", "100", "100", "0.1", "0", "0", "0", "0", "0", "", "0"},
           {"K2", "K3", "2", "3", "ZS2", "100", "100", "0.1", "0", "0", "0", "0", "0", "", "0"},
           {"K3", "K1", "3", "1", "ZS3", "100", "100", "0.1", "0", "0", "0", "0", "0", "", "0"}});
    Table(REGMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "KNAM:C:20", "OFFEN:C:1",
           "ZU:C:1", "RSTATUS:C:4", "NOB:C:4", "NUN:C:4", "PM1:N:8:3", "PM2:N:8:3"},
          {{"K1", "K3", "1", "3", "ZR1", "R1", "T", "", "P", "", "", "0", "0"}});
    Open();
    gBerCom.flowfactor = 1.0;
    CCalcData cd;
    cd.nkmax = 3;
    std::vector<float> p = {3.0f, 2.5f, 2.0f}, gh = {10, 10, 10}, t = {10, 10, 10};
    std::vector<int16_t> kni = {0, 0, 0}, iknum = {31, 31, 31};
    std::vector<float> q = {5.0f, 36.0f, 0.0f, 12.0f}, fl = {0.01f, 0.01f, 0.01f, 0.01f}, rol = {100, 100, 100, 0};
    std::vector<float> ploss = {0, 0.5f, 0, 0};
    std::vector<int16_t> sni = {0, 0, 0, SNI_FLOWTYPE}, sni2 = {8, 8, 8, 0}, isnum = {31, 31, 31, 40};
    std::vector<int32_t> knoa = {0, 2, 3, 1}, knob = {2, 3, 1, 3};
    cd.p = p.data();
    cd.gh = gh.data();
    cd.t = t.data();
    cd.kni = kni.data();
    cd.iknum = iknum.data();
    cd.q = q.data();
    cd.fl = fl.data();
    cd.rol = rol.data();
    cd.ploss = ploss.data();
    cd.sni = sni.data();
    cd.sni2 = sni2.data();
    cd.isnum = isnum.data();
    cd.knoa = knoa.data();
    cd.knob = knob.data();
    mNetz->GenData()->RHON = 1000.0f;
    OpenCalcLog();
    ASSERT_EQ(TransferLinkData(cd, 0, LEIMNGR, 1), 0);
    ASSERT_EQ(TransferLinkData(cd, 3, REGMNGR, 1), 0);
    const std::string log = CloseCalcLog();

    // Pipe 1 starts at node number 0: nothing of its ends is used.
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 1, "DP"), 0.0);
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 1, "VM"), 0.0);
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 1, "MECHANLOSS"), 0.0);
    // Pipe 2: 36 m3/h through 0.01 m2 is 1 m/s; dp 0.5 bar.
    EXPECT_NEAR(Value(LEIMNGR, 2, "VM"), 1.0, 1e-4);
    EXPECT_NEAR(Value(LEIMNGR, 2, "DP"), 0.5, 1e-4);
    EXPECT_NEAR(Value(LEIMNGR, 2, "PLOSS"), 0.5, 1e-4);
    EXPECT_NEAR(Value(LEIMNGR, 2, "MECHANLOSS"), 0.5, 1e-5);
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 2, "NETZNR"), 31.0);
    // VOSKSTATUS: pressure and flow 1, pressure without flow 2.
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 2, "VOSKSTATUS"), 1.0);
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 3, "VOSKSTATUS"), 2.0);
    EXPECT_GE(mNetz->Data()->mSubNetCount, 31);
    // The regulator is of the flow type but ended in pressure mode.
    EXPECT_EQ(Text(REGMNGR, 1, "RSTATUS"), "P");
    EXPECT_EQ(Text(REGMNGR, 1, "NETZNR").size(), 0u);
    EXPECT_EQ(Text(REGMNGR, 1, "NOB"), "31");
    EXPECT_NEAR(Value(REGMNGR, 1, "PM1"), 3.0, 1e-4);
    EXPECT_NEAR(Value(REGMNGR, 1, "PM2"), 2.0, 1e-4);
    EXPECT_EQ(Obj(REGMNGR, 1)->GetLogical(*std::make_unique<CFldRef>("OFFEN", 0)), 1);
    EXPECT_NE(log.find(" K1   1: "), std::string::npos) << log;
    EXPECT_TRUE(log.find("Betriebsart") != std::string::npos || log.find("own mode") != std::string::npos) << log;
}

// Three nodes, two pipes with their own ZETA, gate valves on both pipes
// (two on the first, the second of them locked) and, when asked, a
// hydrant table with one locked hydrant on the second pipe.
class CalcElementsFittings : public CalcElements {
protected:
    void Build(bool Hydrants)
    {
        Network(3);
        Table(LEIMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
               "RAU:N:8:3", "FLUSS:N:12:4", "ZETA:N:8:2", "VOSKSTATUS:N:4:0"},
              {{"K1", "K2", "1", "2", "ZS1", "10", "100", "0.1", "0", "1.25", "0"},
               {"K2", "K3", "2", "3", "ZS2", "20", "100", "0.1", "0", "0.5", "0"}});
        const std::vector<std::string> inLine = {"CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TYP:N:4:0", "SCHIEBNO:C:20",
                                                 "XRECHTS:N:12:3", "YHOCH:N:12:3", "OFFSET:N:10:3", "ZETA:N:8:2",
                                                 "LOCKED:C:1"};
        Table(HYSMNGR, inLine,
              {{"2", "1", "2", "A1", "130", "50", "30", "1.5", ""},
               {"2", "1", "2", "A2", "170", "50", "70", "2", "T"},
               {"2", "2", "2", "A3", "250", "50", "50", "0.75", ""}});
        if (Hydrants)
            Table(HYDMNGR, inLine, {{"2", "2", "1", "H1", "260", "50", "60", "9", "T"}});
        Open();
    }

    // The solver's loss coefficients of the two pipes before the run.
    std::vector<float> PreparedZeta()
    {
        std::vector<float> ze;
        sProbe = [&](CCalcData& cd, int phase) {
            if (phase == 0 && cd.ze && cd.lmax >= 2)
                ze = {cd.ze[0], cd.ze[1]};
        };
        SetCalcCallback(Probe);
        (void)ExecCalc();
        return ze;
    }
};

// While hydrants take part in the network, every gate valve on a pipe adds
// its ZETA to the pipe's loss coefficient, whether it is locked or not;
// hydrants, which are not gate valves, add nothing. The pipe's own ZETA in
// its table stays as it was.
TEST_F(CalcElementsFittings, GateValvesAddTheirLossCoefficients)
{
    Build(true);
    ASSERT_EQ(mNetz->Obj(HYSMNGR)->Count(), 3);
    const std::vector<float> ze = PreparedZeta();
    ASSERT_EQ(ze.size(), 2u);
    EXPECT_NEAR(ze[0], 1.25 + 1.5 + 2.0, 1e-5);
    EXPECT_NEAR(ze[1], 0.5 + 0.75, 1e-5);
    EXPECT_NEAR(Value(LEIMNGR, 1, "ZETA"), 1.25, 1e-6);
    mNetz->CloseNetwork();
    const Records pipes = DbfRecords(TablePath(LEIMNGR));
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_DOUBLE_EQ(Num(pipes[0], "ZETA"), 1.25);
    EXPECT_DOUBLE_EQ(Num(pipes[1], "ZETA"), 0.5);
}

// A run that writes the loss coefficients back into the pipe table (as an
// optimisation does) leaves the pipes their own ZETA: the gate valves'
// share belongs to the run only, and a second run must not add it again.
TEST_F(CalcElementsFittings, WrittenBackZetaKeepsThePipesOwn)
{
    Build(true);
    for (int run = 0; run < 2; ++run) {
        sProbe = [](CCalcData&, int phase) {
            if (phase == 1)
                gCalcRunState.Optimise = 1;
        };
        SetCalcCallback(Probe);
        (void)ExecCalc();
        gCalcRunState.Optimise = 0;
        EXPECT_NEAR(Value(LEIMNGR, 1, "ZETA"), 1.25, 1e-5) << "run " << run;
        EXPECT_NEAR(Value(LEIMNGR, 2, "ZETA"), 0.5, 1e-5) << "run " << run;
    }
}

// Without a hydrant table the pipes keep their own loss coefficients.
TEST_F(CalcElementsFittings, WithoutHydrantsOnlyThePipesOwnZeta)
{
    Build(false);
    const std::vector<float> ze = PreparedZeta();
    ASSERT_EQ(ze.size(), 2u);
    EXPECT_NEAR(ze[0], 1.25, 1e-6);
    EXPECT_NEAR(ze[1], 0.5, 1e-6);
}

// VOSKSTATUS 4 for a pipe with any locked gate valve, also when the locked
// one is not the first along the pipe; a pipe whose valves are all open is
// rated by its pressure and flow.
TEST_F(CalcElementsFittings, AnyLockedGateValveMarksThePipe)
{
    Build(true);
    CCalcData cd;
    cd.nkmax = 3;
    std::vector<float> p = {3.0f, 2.5f, 2.0f}, gh = {10, 10, 10}, t = {10, 10, 10};
    std::vector<int16_t> kni = {0, 0, 0}, iknum = {1, 1, 1};
    std::vector<float> q = {5.0f, 5.0f}, fl = {0.01f, 0.01f}, rol = {10, 20}, ploss = {0, 0};
    std::vector<int16_t> sni = {0, 0}, sni2 = {SNI2_PIPE, SNI2_PIPE}, isnum = {1, 1};
    std::vector<int32_t> knoa = {1, 2}, knob = {2, 3};
    cd.p = p.data();
    cd.gh = gh.data();
    cd.t = t.data();
    cd.kni = kni.data();
    cd.iknum = iknum.data();
    cd.q = q.data();
    cd.fl = fl.data();
    cd.rol = rol.data();
    cd.ploss = ploss.data();
    cd.sni = sni.data();
    cd.sni2 = sni2.data();
    cd.isnum = isnum.data();
    cd.knoa = knoa.data();
    cd.knob = knob.data();
    gBerCom.flowfactor = 1.0;
    mNetz->GenData()->RHON = 1000.0f;
    OpenCalcLog();
    ASSERT_EQ(TransferLinkData(cd, 0, LEIMNGR, 1), 0);
    (void)CloseCalcLog();
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 1, "VOSKSTATUS"), 4.0);
    EXPECT_DOUBLE_EQ(Value(LEIMNGR, 2, "VOSKSTATUS"), 1.0);
}

// A gas pipe whose ends have the same pressure takes that pressure as its
// mean pressure instead of the 0/0 of the mean-pressure formula.
TEST_F(CalcElements, GasPipeWithEqualEndPressures)
{
    Network(2);
    Table(GENMNGR, {"MEDI:C:1", "RHON:N:8:4"}, {{"G", "0.8"}});
    Table(LEIMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
           "FLUSS:N:12:4", "VM:N:12:6"},
          {{"K1", "K2", "1", "2", "ZS1", "100", "100", "100", "0"}});
    Open();
    ASSERT_EQ(mNetz->Medium(), 'G');
    gBerCom.kpress = 0.0;
    CCalcData cd;
    cd.nkmax = 2;
    std::vector<float> p = {0.05f, 0.05f}, gh = {0, 0}, t = {15, 15}, q = {100}, fl = {0.00785f}, rol = {100};
    std::vector<int16_t> kni = {0, 0}, iknum = {1, 1}, sni = {0}, sni2 = {8}, isnum = {1};
    std::vector<int32_t> knoa = {1}, knob = {2};
    cd.p = p.data();
    cd.gh = gh.data();
    cd.t = t.data();
    cd.kni = kni.data();
    cd.iknum = iknum.data();
    cd.q = q.data();
    cd.fl = fl.data();
    cd.rol = rol.data();
    cd.sni = sni.data();
    cd.sni2 = sni2.data();
    cd.isnum = isnum.data();
    cd.knoa = knoa.data();
    cd.knob = knob.data();
    ASSERT_EQ(TransferLinkData(cd, 0, LEIMNGR, 1), 0);
    const double P = 0.05 + AtmPressAtHeight(0.0f);
    const double expected = 1.030416742937336e-06 * 100.0 * 288.15 / (P * 0.00785);
    const double v = Value(LEIMNGR, 1, "VM");
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, expected, 1e-5);
}

// The limit check: a pressure outside its limits marks the node 0x40 and
// raises VIOLATP, any other field 0x80 and VIOLATX, each with text 3354
// in the calculation log; an unsupplied node's pressure and a PMESS of 0
// are never reported.
TEST_F(CalcElements, LimitCheckReportsPressuresAndOtherFields)
{
    Network(4);
    Table(KNOMNGR,
          {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2", "PRECH:N:10:3",
           "PMESS:N:10:3"},
          {{"K1", "100", "50", "ZK1", "100", "0.5", "0"},
           {"K2", "200", "50", "ZK2", "100", "3", "7"},
           {"K3", "300", "50", "ZK3", "100", "9", "2"},
           {"K4", "400", "50", "ZK4", "100", "2", "0"}});
    Open();
    CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
    for (const char* name : {"PRECH", "PMESS"}) {
        OneObjFld* def = db->FldDesc(db->FldNo(name));
        ASSERT_NE(def, nullptr) << name;
        def->HasMinMax = 1;
        def->MinMaxNo = 0;
        def->Min = 1.0f;
        def->Max = 5.0f;
    }
    CCalcData cd;
    cd.nkmax = 4;
    std::vector<int16_t> kni = {0, 0, KNI_UNSUPPLIED, 0};
    cd.kni = kni.data();
    mNetz->GenData()->VIOLATP = 0;
    mNetz->GenData()->VIOLATX = 0;
    OpenCalcLog();
    CheckFieldLimits(cd, db, KNOMNGR);
    const std::string log = CloseCalcLog();
    EXPECT_EQ(mNetz->GenData()->VIOLATP, 1);
    EXPECT_EQ(mNetz->GenData()->VIOLATX, 1);
    EXPECT_EQ(Obj(KNOMNGR, 1)->mState & 0xC0u, CALCMARK_PRESSVIOLATION);
    EXPECT_EQ(Obj(KNOMNGR, 2)->mState & 0xC0u, CALCMARK_LIMITVIOLATION);
    EXPECT_EQ(Obj(KNOMNGR, 3)->mState & 0xC0u, 0u);
    EXPECT_EQ(Obj(KNOMNGR, 4)->mState & 0xC0u, 0u);
    EXPECT_EQ(Count(log, "PRECH"), 1u) << log;
    EXPECT_EQ(Count(log, "PMESS"), 1u) << log;
    EXPECT_NE(log.find("0.5"), std::string::npos) << log;

    // Suppressed: nothing is checked.
    mNetz->GenData()->NoLimitCheck = 1;
    mNetz->GenData()->VIOLATP = 0;
    CheckFieldLimits(cd, db, KNOMNGR);
    EXPECT_EQ(mNetz->GenData()->VIOLATP, 0);
}

// Sub-network numbers of any size become their own text.
TEST_F(CalcElements, SubNetworkNumbersOfAnySize)
{
    for (const int n : {0, 7, 29, 30, 31, 254, 1000})
        EXPECT_EQ(CalcIndexText(n), std::to_string(n));
}

// The sample network of the run command, calculated as the program does
// it, agrees with EPANET on the same network (heads within 1 mm plus 1 %
// of their loss from the feed, flows within 1 % of the largest), and
// after the close python3-dbfread reads the same pressures and flows from
// the tables.
TEST_F(CalcElements, SampleNetworkAgreesWithEpanetAndItsTablesKeepTheResults)
{
    const std::filesystem::path dir = Sample();
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", dir, 0));
    CacheAllTables();
    ASSERT_EQ(ExecCalc(), 0);
    EXPECT_EQ(CalcFailed(), 0);
    std::vector<double> press, heads, flows, speeds;
    for (int32_t k = 1; k <= 7; ++k) {
        press.push_back(Value(KNOMNGR, k, "PRECH"));
        heads.push_back(Value(KNOMNGR, k, "HP"));
        flows.push_back(Value(LEIMNGR, k, "FLUSS"));
        speeds.push_back(Value(LEIMNGR, k, "VM"));
    }
    mNetz->CloseNetwork();

    std::map<std::string, double> epa;
    if (!RunEpanet(dir / "SAMPLE.inp", epa)) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    double qMax = 0;
    for (int k = 1; k <= 7; ++k)
        qMax = std::max(qMax, std::fabs(epa["LS" + std::to_string(k)]));
    // The feed's head is EPANET's fixed head within 1 mm; the other heads
    // within 1 mm plus 1 % of their loss from the feed, as EPANET takes
    // the Swamee-Jain approximation of the Colebrook factor.
    const double feedHead = epa["NK1"];
    for (int k = 1; k <= 7; ++k) {
        const double headTol = 1e-3 + 0.01 * std::fabs(feedHead - epa["NK" + std::to_string(k)]);
        EXPECT_NEAR(heads[size_t(k - 1)], epa["NK" + std::to_string(k)], headTol) << "K" << k;
        EXPECT_NEAR(flows[size_t(k - 1)], epa["LS" + std::to_string(k)], 0.01 * qMax) << "S" << k;
        // 1 m/s through the pipe's cross-section is its flow.
        EXPECT_GT(speeds[size_t(k - 1)] * flows[size_t(k - 1)], 0.0) << "S" << k;
    }
    EXPECT_NEAR(press[0], 4.0, 1e-4);

    const Records nodes = DbfRecords(dir / "KSAMPLE.DBF");
    const Records pipes = DbfRecords(dir / "SSAMPLE.DBF");
    ASSERT_EQ(nodes.size(), 7u);
    ASSERT_EQ(pipes.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(Num(nodes[k], "PRECH"), press[k], 1e-4) << k;
        EXPECT_NEAR(Num(nodes[k], "HP"), heads[k], 1e-3) << k;
        EXPECT_NEAR(Num(pipes[k], "FLUSS"), flows[k], 1e-3) << k;
        EXPECT_NEAR(Num(pipes[k], "VM"), speeds[k], 1e-3) << k;
        EXPECT_DOUBLE_EQ(Num(nodes[k], "NETZNR"), 1.0) << k;
    }
}

// A tank on the feed node of the sample network: what the node feeds into
// the network leaves the tank, its outflow ABFLUSS (the level falls by it);
// its own inflow ZUFLUSS stays the one it was given.
TEST_F(CalcElements, ATankFeedingTheNetworkHasTheNodesInflowAsItsOutflow)
{
    const std::filesystem::path dir = Sample();
    const std::filesystem::path folder = dir / "maketank";
    std::filesystem::create_directories(folder);
    const auto made = zlxtest::MakeDbfWithGdal(
        folder, "T",
        {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:10:3", "FLAECHE:N:10:2", "ZUFLUSS:N:12:4",
         "ABFLUSS:N:12:4"},
        {{"K1", "1", "B1", "40.7886", "50", "5", "0"}});
    std::filesystem::rename(made, dir / gElementMngr->Get(BEHMNGR)->TableFileName("SAMPLE"));
    std::filesystem::remove_all(folder);
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", dir, 0));
    CacheAllTables();
    ASSERT_EQ(ExecCalc(), 0);
    EXPECT_EQ(CalcFailed(), 0);
    const double feed = Value(KNOMNGR, 1, "ZUFLUSS");
    EXPECT_NEAR(feed, 90.0, 1e-3) << "the three draws of the sample";
    EXPECT_NEAR(Value(BEHMNGR, 1, "ABFLUSS"), feed, 1e-6);
    EXPECT_NEAR(Value(BEHMNGR, 1, "ZUFLUSS"), 5.0, 1e-9);
    mNetz->CloseNetwork();
}

// A valve whose AUF is false and a pump whose EIN is false are out of the
// calculation and carry no flow; the rest of the network is calculated as
// EPANET calculates it with both links closed. Switched on in the record
// only (as time events and the tank-level switch write it), both are in
// the calculation again and carry flow.
TEST_F(CalcElements, ShutValveAndSwitchedOffPumpCarryNoFlow)
{
    const std::filesystem::path dir = Sample(0, {"--shut"});
    std::map<std::string, double> epa;
    const bool withEpanet = RunEpanet(dir / "SAMPLE.inp", epa);
    if (!withEpanet && zlxtest::InCI())
        FAIL() << "epanet-js did not run; run scripts/setup";
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "shut");
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", dir, 0));
        CacheAllTables();
        if (on) {
            CFldRef auf("AUF", 0), ein("EIN", 0);
            ASSERT_EQ(0, Obj(VENMNGR, 1)->SetLogical(auf, 1));
            ASSERT_EQ(0, Obj(PUMMNGR, 1)->SetLogical(ein, 1));
        }
        CheckInputs([&](CCalcData& cd) {
            ASSERT_EQ(cd.lmax, 9);
            // The seven pipes, then the valve, then the pump.
            EXPECT_EQ(cd.sni[7] & SNI_OFF, on ? 0 : SNI_OFF);
            EXPECT_EQ(cd.sni[8] & SNI_OFF, on ? 0 : SNI_OFF);
            EXPECT_EQ(cd.sni[0] & SNI_OFF, 0);
        });
        EXPECT_EQ(CalcFailed(), 0);
        const double valveFlow = Value(VENMNGR, 1, "FLUSS"), pumpFlow = Value(PUMMNGR, 1, "FLUSS");
        std::vector<double> heads, flows;
        for (int32_t k = 1; k <= 7; ++k) {
            heads.push_back(Value(KNOMNGR, k, "HP"));
            flows.push_back(Value(LEIMNGR, k, "FLUSS"));
        }
        mNetz->CloseNetwork();
        if (on) {
            EXPECT_GT(std::fabs(valveFlow), 1.0);
            EXPECT_GT(pumpFlow, 1.0);
            continue;
        }
        EXPECT_EQ(valveFlow, 0.0);
        EXPECT_EQ(pumpFlow, 0.0);
        if (!withEpanet)
            continue;
        EXPECT_EQ(epa["LV1"], 0.0);
        EXPECT_EQ(epa["LP1"], 0.0);
        const double feedHead = epa["NK1"];
        for (int k = 1; k <= 7; ++k) {
            const std::string n = std::to_string(k);
            EXPECT_NEAR(heads[size_t(k - 1)], epa["NK" + n], 1e-3 + 0.01 * std::fabs(feedHead - epa["NK" + n])) << k;
            EXPECT_NEAR(flows[size_t(k - 1)], epa["LS" + n], 0.5) << k;
        }
    }
    if (!withEpanet)
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
}

// The pressure loss (bar), Reynolds number and friction factor of each
// pipe of the table at its stored flow, diameter, roughness and length,
// after Darcy-Weisbach with the exact Colebrook factor of python3-fluids;
// empty when python3-fluids does not run.
std::vector<std::array<double, 3>> FluidsLosses(const Records& Pipes, double Rho, double Eta)
{
    std::ostringstream prog;
    prog << "import math\nfrom fluids.friction import Colebrook\n"
         << "rho, nu = " << Rho << ", " << Eta << " / " << Rho << "\n"
         << "for q, d, k, l in [";
    for (const auto& p : Pipes)
        prog << "(" << Num(p, "FLUSS") << "," << Num(p, "DM") / 1000.0 << "," << Num(p, "RAU") / 1000.0 << ","
             << Num(p, "RORL") << "),";
    prog << "]:\n"
         << "    v = abs(q) / 3600 / (math.pi * d * d / 4)\n"
         << "    re = v * d / nu\n"
         << "    f = Colebrook(re, k / d)\n"
         << "    print(math.copysign(f * l / d * rho * v * v / 2 / 1e5, q), re, f)\n";
    std::string out;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", prog.str()}, out) != 0)
        return {};
    std::vector<std::array<double, 3>> losses;
    std::istringstream in(out);
    for (std::array<double, 3> v{}; in >> v[0] >> v[1] >> v[2];)
        losses.push_back(v);
    return losses;
}

// netinfo /Calc on the sample network: every pipe's pressure loss,
// Reynolds number and friction factor leave the solver and agree with
// python3-fluids, the loss per length and head and the dissipated power
// follow from the loss, a node without a measured pressure has an empty
// DP, and the feed node's head is its fixed head, formed with the run's
// water density.
TEST_F(CalcElements, SamplePipeLossesHeadsAndDeviationsReachTheTables)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::filesystem::path dir = Sample();
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, dir.string(), "SAMPLE", "/Calc"}, out)) << out;
    const Records pipes = DbfRecords(dir / "SSAMPLE.DBF");
    ASSERT_EQ(pipes.size(), 7u);
    const auto fluids = FluidsLosses(pipes, 999.7, 1306e-6);
    if (fluids.empty()) {
        if (zlxtest::InCI())
            FAIL() << "python3-fluids did not run; run scripts/setup";
        GTEST_SKIP() << "python3-fluids is not installed";
    }
    ASSERT_EQ(fluids.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        const auto& p = pipes[k];
        const double loss = Num(p, "PLOSS"), flow = Num(p, "FLUSS"), d = Num(p, "DM") / 1000.0;
        EXPECT_NE(flow, 0.0) << "S" << k + 1;
        EXPECT_NEAR(loss, fluids[k][0], 0.005 * std::fabs(fluids[k][0]) + 1e-6) << "S" << k + 1;
        EXPECT_NEAR(Num(p, "RE"), fluids[k][1], 0.005 * fluids[k][1]) << "S" << k + 1;
        EXPECT_NEAR(Num(p, "LAMBDA"), fluids[k][2], 0.005 * fluids[k][2]) << "S" << k + 1;
        EXPECT_NEAR(Num(p, "VM"), flow / 3600.0 / (M_PI * d * d / 4.0), 1e-3) << "S" << k + 1;
        // Within the rounding of the stored loss (6 decimals).
        EXPECT_NEAR(Num(p, "DPREL"), loss * 1e6 / Num(p, "RORL"), 0.5 / Num(p, "RORL") + 1e-4) << "S" << k + 1;
        EXPECT_NEAR(Num(p, "DPM"), loss * 1e5 / 9806.65, 1e-3) << "S" << k + 1;
        // The power friction dissipates: never negative, also on rising pipes.
        EXPECT_GE(Num(p, "MECHANLOSS"), 0.0) << "S" << k + 1;
        EXPECT_NEAR(Num(p, "MECHANLOSS"), flow * loss / 36.0, 1e-4) << "S" << k + 1;
    }
    // K2 - K3: about 0.0572 bar at Re 82,400 and lambda 0.0215.
    EXPECT_NEAR(Num(pipes[1], "PLOSS"), 0.0572, 0.0006);
    EXPECT_NEAR(Num(pipes[1], "RE"), 82400.0, 500.0);
    EXPECT_NEAR(Num(pipes[1], "LAMBDA"), 0.0215, 0.0002);

    const Records nodes = DbfRecords(dir / "KSAMPLE.DBF");
    ASSERT_EQ(nodes.size(), 7u);
    const std::vector<std::string> dp = zlxtest::DbfColumnRepr(dir / "KSAMPLE.DBF", "DP");
    ASSERT_EQ(dp.size(), 7u);
    EXPECT_NEAR(std::stod(dp[0]), Num(nodes[0], "PRECH") - Num(nodes[0], "PMESS"), 1e-4);
    for (size_t k = 1; k < 7; ++k)
        EXPECT_EQ(dp[k], "None") << "K" << k + 1;
    // The feed node's head is the fixed head of the EPANET file.
    std::ifstream inp(dir / "SAMPLE.inp");
    std::string line, id;
    double fixedHead = 0.0;
    while (std::getline(inp, line) && line != "[RESERVOIRS]") {
    }
    ASSERT_TRUE(std::getline(inp, line));
    std::istringstream(line) >> id >> fixedHead;
    EXPECT_EQ(id, "K1");
    EXPECT_NEAR(Num(nodes[0], "HP"), fixedHead, 1e-4);
}

class CalcTank : public CalcElements {
protected:
    // Node K1 holding a tank of 10 m2 at a level of 2 m and K2 taking
    // 5 m3/h through a pipe.
    void Net()
    {
        Network(2);
        Table(KNOMNGR,
              {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2", "ZUFLUSS:N:12:4",
               "DSTATUS:C:1", "FSTATUS:C:1", "PMESS:N:10:3", "PRECH:N:10:5"},
              {{"K1", "0", "0", "ZK1", "100", "0", "", "", "0", "0"},
               {"K2", "100", "0", "ZK2", "90", "-5", "", "", "0", "0"}});
        Table(LEIMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
               "RAU:N:8:3"},
              {{"K1", "K2", "1", "2", "ZS1", "100", "100", "0.1"}});
        Table(BEHMNGR,
              {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:10:3", "HMAX:N:10:3", "FLAECHE:N:10:3",
               "ZUFLUSS:N:12:4", "ABFLUSS:N:12:4"},
              {{"K1", "1", "ZB1", "2", "5", "10", "0", "0"}});
        Open();
    }
};

// The balancing before the first calculation gives a tank's node the
// statuses of a feed: the calculation holds the node at the tank level's
// pressure at once, not only in the calculation after it.
TEST_F(CalcTank, TheFirstCalculationHoldsTheTanksNode)
{
    Net();
    CTTime noon;
    noon.SetRel(0, 12, 0, 0);
    ASSERT_EQ(CalcOnce(noon), 0);
    EXPECT_EQ(CalcFailed(), 0);
    EXPECT_NEAR(Value(KNOMNGR, 1, "PRECH"), 2 * 0.0980665, 1e-4);
}

// netinfo /Calc on the generator's gas network, whose regulator outlet G6
// carries no given pressure of its own: the first calculation holds G6 at
// the regulator's set pressure of 2 bar, and the feed G1 at its 4 bar.
TEST_F(CalcElements, GasRegulatorHoldsItsOutletOnTheFirstCalculation)
{
    const std::filesystem::path dir = mScratch.path() / "GAS";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "GAS", "--gas"}, out)) << out;
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, dir.string(), "GAS", "/Calc"}, out)) << out;
    EXPECT_NE(out.find("calculation: done (CalcFailed 0)\n"), std::string::npos) << out;
    const Records nodes = DbfRecords(dir / "KGAS.DBF");
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[5].at("KNAM"), "G6");
    EXPECT_NEAR(Num(nodes[5], "PRECH"), 2.0, 1e-4) << out;
    EXPECT_NEAR(Num(nodes[6], "PRECH"), 2.0, 0.05) << "G7 lies behind the regulator";
    EXPECT_NEAR(Num(nodes[0], "PRECH"), 4.0, 1e-4);
    EXPECT_GT(Num(nodes[3], "PRECH"), 2.0) << "the regulator's inlet G4";
}

// netinfo /Calc on the sample network prints the results; with a pipe of
// length 0 (text 15040) the calculation fails and no result is printed.
TEST_F(CalcElements, NetinfoCalculatesTheSampleNetworkOrReportsItsFailure)
{
    std::filesystem::path dir = Sample();
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, dir.string(), "SAMPLE", "/Calc"}, out)) << out;
    EXPECT_NE(out.find("calculation: done (CalcFailed 0)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  K1                 4.0000"), std::string::npos) << out;
    EXPECT_NE(out.find("pipe "), std::string::npos) << out;
    const Records nodes = DbfRecords(dir / "KSAMPLE.DBF");
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_NEAR(Num(nodes[0], "PRECH"), 4.0, 1e-4);
    EXPECT_GT(Num(nodes[0], "HP"), 140.0);

    std::filesystem::remove_all(dir);
    dir = Sample(3);
    EXPECT_EQ(5, zlxtest::RunCapture({NETINFO_PATH, dir.string(), "SAMPLE", "/Calc"}, out)) << out;
    EXPECT_NE(out.find("calculation: failed (CalcFailed 1)\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("PRECH"), std::string::npos) << out;
    EXPECT_EQ(out.find("FLUSS"), std::string::npos) << out;
}

} // namespace
