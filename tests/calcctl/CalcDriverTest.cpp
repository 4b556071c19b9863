// The calculation driver over real networks: when the callback runs, the
// section count and the totals, the fire-flow mode, the trace dump, the
// measured-value ages, the inflow check, a failed solver that frees every
// array and counts as failed, and the results in the tables as an outside
// reader sees them.
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/os/VirtualMemory.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <climits>
#include <functional>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The records of a table as python3-dbfread reads them: per record the
// values by field name.
std::vector<std::map<std::string, std::string>> DbfRecords(const std::filesystem::path& Path)
{
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> records;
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

float* FloatColumn(uint16_t Mngr, const char* Name)
{
    CKyxDbObj* db = gNetzMngr->Obj(Mngr)->DB();
    CFldRef ref(Name, 0);
    ref.GetFldNoInDB(db);
    return static_cast<float*>(db->CacheArr(ref, -1, 0));
}

class CalcDriver : public CalcNetFixture {
protected:
    using Hook = void (*)(CCalcData*, int);
    static inline std::vector<int> sPhases;
    static inline std::vector<int32_t> sCapacities;
    static inline std::function<void(CCalcData&, int)> sProbe;

    static void Probe(CCalcData* Cd, int Phase)
    {
        sPhases.push_back(Phase);
        if (sProbe)
            sProbe(*Cd, Phase);
    }

    void SetUp() override
    {
        CalcNetFixture::SetUp();
        sPhases.clear();
        sProbe = nullptr;
    }

    void TearDown() override
    {
        sProbe = nullptr;
        CalcNetFixture::TearDown();
    }

    // Rewrites every record of manager m's table from its caches.
    void WriteBack(uint16_t m)
    {
        CKyxDbObj* db = mNetz->Obj(m)->DB();
        for (int32_t i = 0; i < db->RecCount(); ++i) {
            ASSERT_EQ(db->ReadRec(i), 0);
            ASSERT_EQ(db->RewriteRec(), 0);
        }
        ASSERT_EQ(db->Flush(), 0);
    }

    std::filesystem::path TablePath(uint16_t m) const
    {
        return mDir / gElementMngr->Get(m)->TableFileName("TEST");
    }
};

TEST_F(CalcDriver, CallbackSeesTheInputsFirstAndTheResultsBeforeTheyGoBack)
{
    Network(4);
    Links(PUMMNGR, 1, "ZP");
    Open();
    static Hook sFirst = [](CCalcData*, int) {};
    EXPECT_EQ(SetCalcCallback(sFirst), nullptr);
    EXPECT_EQ(SetCalcCallback(Probe), sFirst);
    float pumpFlowInPhase1 = -1;
    sProbe = [&](CCalcData& cd, int phase) {
        const int32_t pump = cd.llei; // the pump follows the three pipes
        if (phase == 0) {
            EXPECT_EQ(cd.nkmax, 4);
            EXPECT_EQ(cd.lmax, 4);
            EXPECT_EQ(cd.lpum, 1);
            EXPECT_EQ(cd.structsize, 10248);
            EXPECT_FLOAT_EQ(cd.gh[0], 101.0f);
            EXPECT_FLOAT_EQ(cd.gh[3], 104.0f);
            EXPECT_FLOAT_EQ(cd.rol[1], 20.0f);
            EXPECT_FLOAT_EQ(cd.dr[2], 100.0f);
            EXPECT_FLOAT_EQ(cd.q[pump], 1.5f);
            EXPECT_EQ(cd.knoa[pump], 1);
            EXPECT_EQ(cd.knob[pump], 2);
            EXPECT_FLOAT_EQ(cd.qe[0], 3.0f);
            cd.q[pump] = 42.0f;
        } else {
            pumpFlowInPhase1 = FloatColumn(PUMMNGR, "FLUSS")[0];
        }
    };
    EXPECT_EQ(ExecCalc(), 0);
    EXPECT_EQ(sPhases, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(pumpFlowInPhase1, 1.5f);
    EXPECT_FLOAT_EQ(FloatColumn(PUMMNGR, "FLUSS")[0], 42.0f);
    EXPECT_EQ(SetCalcCallback(nullptr), Hook(Probe));
}

// The link arrays hold one entry per link whatever NLEI says, so the run
// does not grow the link table's caches; the parameter keeps its value;
// flows per second are turned into flows per hour at the end.
TEST_F(CalcDriver, LinkArraysFollowTheLinksAndTotalsFollowTheFlowUnit)
{
    Network(31);
    Open();
    GenFileParams& gen = *mNetz->GenData();
    gen.USELPERSEC = 1;
    const int32_t held = mNetz->Obj(LEIMNGR)->DB()->ArrRecCount();
    ASSERT_GE(held, 30);
    for (const int32_t nlei : {0, 1, 10, 50, 80}) {
        gen.NLEI = nlei;
        int32_t capacity = 0;
        int64_t linkArray = 0;
        sProbe = [&](CCalcData& cd, int phase) {
            if (phase == 0) {
                capacity = mNetz->Obj(LEIMNGR)->DB()->ArrRecCount();
                linkArray = FarArrSize(cd.mHandles.rol);
            } else {
                gen.GESMENGE += 10.0;
                gen.SUMZUFLUSS += 5.0;
                gen.VOLU += 2.0;
            }
        };
        SetCalcCallback(Probe);
        ExecCalc();
        EXPECT_EQ(capacity, held) << nlei;
        EXPECT_GE(linkArray, int64_t(4 * 30)) << nlei;
        EXPECT_LT(linkArray, int64_t(4 * 30) + int64_t(os::PageSize())) << nlei;
        EXPECT_EQ(gen.NLEI, nlei);
        EXPECT_DOUBLE_EQ(gen.GESMENGE, 36.0) << nlei;
        EXPECT_DOUBLE_EQ(gen.SUMZUFLUSS, 18.0) << nlei;
        EXPECT_DOUBLE_EQ(gen.VOLUSTART, gen.VOLU);
    }
}

// A fire-flow run whose hydrant does not exist fails the pass and says
// so; the hydrant measurement comparison without hydrants calculates the
// network as it is. Mode 2 is set back after the pass, mode 1 stays.
TEST_F(CalcDriver, FireFlowModesFailWithoutHydrantAndModeTwoIsSetBack)
{
    Network(3);
    Open();
    gCalcRunState.HydReserve = 1;
    gCalcRunState.FireFlowMode = 1;
    EXPECT_EQ(ExecCalc(), -1);
    EXPECT_EQ(CalcFailed(), 1);
    EXPECT_EQ(gCalcRunState.FireFlowMode, 1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("gFireFlowData.CurHyd <= Hydrants"), std::string::npos) << trace;
    EXPECT_EQ(Count(trace, "ExecCalc: the calculation failed"), 0u);
    gCalcRunState.FireFlowMode = 2;
    (void)ExecCalc();
    EXPECT_EQ(gCalcRunState.FireFlowMode, 0);
    EXPECT_EQ(Count(TraceText(), "gFireFlowData.CurHyd <= Hydrants"), Count(trace, "gFireFlowData.CurHyd <= Hydrants"));
}

TEST_F(CalcDriver, TraceDumpShowsFiftyNodesAtLevelOne)
{
    Network(200);
    Open();
    gTraceLevel = 1;
    ExecCalc();
    const std::string trace = TraceText();
    const size_t start = trace.find(" TransferCalcData 0  0\n" + std::string(91, '=') + "\n");
    ASSERT_NE(start, std::string::npos) << trace;
    const size_t header = trace.rfind("TraceCalc ", start);
    ASSERT_NE(header, std::string::npos);
    const size_t links = trace.find("Strecken:", start);
    ASSERT_NE(links, std::string::npos);
    const std::string nodes = trace.substr(start, links - start);
    char first[64];
    std::snprintf(first, sizeof first, "%-14s %3d:", mNetz->Obj(KNOMNGR)->Name(), 1);
    EXPECT_NE(nodes.find(first), std::string::npos) << nodes;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "\n%-14s ", mNetz->Obj(KNOMNGR)->Name());
    EXPECT_EQ(Count(nodes, prefix), 50u) << nodes;
    EXPECT_NE(nodes.find("Knoten:           :     GeohH|     Druck|     Fluss|Temperatur|NetzN| Kni\n"),
              std::string::npos);
    // Node 1: height 101, inflow 199, no flags.
    EXPECT_NE(nodes.find("  101.0000|    0.0000|  199.0000|    0.0000|    0|  00000000 00000000\n"), std::string::npos);
    // At trace level 0 nothing is dumped.
    gTraceLevel = 0;
    const size_t dumps = Count(TraceText(), "Knoten:           :");
    ExecCalc();
    EXPECT_EQ(Count(TraceText(), "Knoten:           :"), dumps);
    // From level 2 on the parameters come first, as the solver names them.
    gTraceLevel = 2;
    mNetz->GenData()->NLEI = 80;
    mNetz->GenData()->NEUSTART = 'J';
    ExecCalc();
    const std::string dump = TraceText();
    EXPECT_NE(dump.find("Start TEST "), std::string::npos);
    EXPECT_NE(dump.find("\nnkmax = 200\n"), std::string::npos);
    EXPECT_NE(dump.find("\nPrefs->nlei = 80\n"), std::string::npos);
    EXPECT_NE(dump.find("\nPrefs->neus = J\n"), std::string::npos);
    // The count of the transfer's trace runs on over the earlier runs of the
    // program; the parameter dump starts it again for the transfer back.
    EXPECT_NE(dump.find(" TransferCalcData 0  0\n"), std::string::npos);
    EXPECT_NE(dump.find("TraceCalc 1 TransferCalcData 1  0\n", dump.rfind("Start TEST ")), std::string::npos);
}

TEST_F(CalcDriver, MeasuredValueAgesCountBackFromTheCalculationTime)
{
    Network(3);
    Table(MEASUREPOINTSMNGR, {"NAME:C:10", "ZOLVEXID:C:24", "GODTIME:C:14"},
          {{"M1", "ZM1", "garbage"}, {"M2", "ZM2", "20260101110000"}, {"M3", "ZM3", ""}});
    Open();
    ASSERT_EQ(CalcMngrCount(MEASUREPOINTSMNGR), 3);
    std::snprintf(mNetz->GenData()->CalcTimeStamp, sizeof mNetz->GenData()->CalcTimeStamp, "%s", "20260101120000");
    std::vector<int32_t> ages;
    sProbe = [&](CCalcData& cd, int phase) {
        if (phase == 1)
            ages.assign(cd.mpage, cd.mpage + 3);
    };
    SetCalcCallback(Probe);
    ExecCalc();
    EXPECT_EQ(ages, (std::vector<int32_t>{INT32_MAX, 3600, INT32_MAX}));
    // Without a calculation time no age can be told.
    mNetz->GenData()->CalcTimeStamp[0] = '\0';
    ExecCalc();
    EXPECT_EQ(ages, (std::vector<int32_t>{INT32_MAX, INT32_MAX, INT32_MAX}));
}

// A node whose negative inflow changed goes into the balancing log and its
// error log; positive changes, unchanged nodes and nodes marked as not
// taking part (bit 1 of the flag word) do not.
TEST_F(CalcDriver, ChangedNegativeInflowsGoIntoTheBalancingLog)
{
    Network(4);
    Open();
    sProbe = [&](CCalcData& cd, int phase) {
        if (phase != 1)
            return;
        cd.qe[0] = 4.0f;
        cd.qe[1] = -5.0f;
        // Node 3 keeps its inflow, whatever the solver made of it.
        cd.qe[2] = -1.0f;
        cd.kni[3] |= 2;
        cd.qe[3] = -7.0f;
    };
    SetCalcCallback(Probe);
    ExecCalc();
    EXPECT_DOUBLE_EQ(gInflowBefore, 3.0);
    EXPECT_DOUBLE_EQ(gWithdrawalBefore, 3.0);
    const std::string log = zlxtest::ScratchDir::read(Temp("Abver.log"));
    const std::string err = zlxtest::ScratchDir::read(Temp("Abver.err"));
    EXPECT_EQ(Count(log, "Zufluss vor der Berechnung"), 1u) << log;
    EXPECT_NE(log.find("Knoten 2: Zufluss vor der Berechnung -1 "), std::string::npos) << log;
    EXPECT_NE(log.find("nach der Berechnung -5 "), std::string::npos);
    EXPECT_NE(err.find("Knoten 2: Zufluss vor der Berechnung -1 "), std::string::npos) << err;
}

// A calculation that the solver refuses (the sample network of the run
// command with a pipe of length 0): the pass fails, counts as failed and
// gives back every block it took.
TEST_F(CalcDriver, FailedSolverFailsThePassAndFreesEveryArray)
{
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "--zero-length", "3"}, out))
        << out;
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
    CacheAllTables();
    SetCalcFailed(0);
    EXPECT_EQ(ExecCalc(), -1);
    EXPECT_EQ(CalcFailed(), 1);
    const int64_t afterFirst = gFarAllocBytes.load();
    EXPECT_EQ(ExecCalc(), -1);
    EXPECT_EQ(gFarAllocBytes.load(), afterFirst);
    EXPECT_EQ(gActiveCalcData, nullptr);
    EXPECT_EQ(gSolverRunning.load(), 0);
    EXPECT_EQ(gCalcLog, nullptr);
    EXPECT_EQ(GetCalcLog(), nullptr);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("ExecCalc: the calculation failed"), std::string::npos) << trace;
    EXPECT_EQ(Count(trace, "StatusLog2Msg(0x20000"), 0u);
}

// While the solver runs the caches it points into neither grow nor go.
TEST_F(CalcDriver, CachesStayPutWhileTheSolverRuns)
{
    Network(3);
    Open();
    CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
    const int32_t before = db->ArrRecCount();
    gSolverRunning = 1;
    EXPECT_NE(db->GrowCaches(before + 500), 0);
    db->FreeCaches();
    gSolverRunning = 0;
    EXPECT_EQ(db->ArrRecCount(), before);
    EXPECT_NE(db->Arr(1), nullptr);
    EXPECT_GE(Count(TraceText(), "\"!gSolverRunning\""), 2u);
}

// Both ways through the tables: inputs from a table GDAL wrote, results
// changed in the arrays, written back, and python3-dbfread finds exactly
// the changed values in the bound columns and nothing else changed; a
// diameter changed outside an optimisation run stays out of the table.
TEST_F(CalcDriver, ResultsReachTheTablesAsAnOutsideReaderSeesThem)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Network(4);
    Table(KNOMNGR, {"KNAM:C:20", "ZOLVEXID:C:24", "GEOH:N:10:2", "ZUFLUSS:N:12:4", "PRECH:N:10:3"},
          {{"K1", "ZK1", "101", "3", "0"}, {"K2", "ZK2", "102", "-1", "0"}, {"K3", "ZK3", "103", "-1", "0"},
           {"K4", "ZK4", "104", "-1", "0"}});
    Links(PUMMNGR, 2, "ZP");
    const auto nodesBefore = DbfRecords(TablePath(KNOMNGR));
    const auto pipesBefore = DbfRecords(TablePath(LEIMNGR));
    const auto pumpsBefore = DbfRecords(TablePath(PUMMNGR));
    ASSERT_EQ(nodesBefore.size(), 4u);
    Open();
    sProbe = [&](CCalcData& cd, int phase) {
        if (phase != 0)
            return;
        for (int i = 0; i < cd.nkmax; ++i)
            cd.p[i] = 1.25f * float(i + 1);
        cd.q[1] = 7.5f;
        cd.q[cd.llei] = 10.25f;
        cd.q[cd.llei + 1] = -3.5f;
        cd.dr[0] = 999.0f;
    };
    SetCalcCallback(Probe);
    EXPECT_EQ(ExecCalc(), 0);
    for (uint16_t m : {KNOMNGR, LEIMNGR, PUMMNGR})
        WriteBack(m);
    mNetz->CloseNetwork();

    const auto nodes = DbfRecords(TablePath(KNOMNGR));
    const auto pipes = DbfRecords(TablePath(LEIMNGR));
    const auto pumps = DbfRecords(TablePath(PUMMNGR));
    ASSERT_EQ(nodes.size(), 4u);
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto expected = nodesBefore[i];
        expected["PRECH"] = nodes[i].at("PRECH");
        // The node flows are results too: a node of a network without a
        // fixed pressure has none.
        expected["ZUFLUSS"] = nodes[i].at("ZUFLUSS");
        EXPECT_DOUBLE_EQ(std::stod(nodes[i].at("PRECH")), 1.25 * double(i + 1));
        EXPECT_EQ(nodes[i], expected) << i;
    }
    ASSERT_EQ(pipes.size(), 3u);
    for (size_t i = 0; i < pipes.size(); ++i) {
        auto expected = pipesBefore[i];
        expected["FLUSS"] = pipes[i].at("FLUSS");
        EXPECT_DOUBLE_EQ(std::stod(pipes[i].at("FLUSS")), i == 1 ? 7.5 : 0.0) << i;
        EXPECT_EQ(pipes[i], expected) << i;
    }
    EXPECT_DOUBLE_EQ(std::stod(pipes[0].at("DM")), 100.0);
    ASSERT_EQ(pumps.size(), 2u);
    EXPECT_DOUBLE_EQ(std::stod(pumps[0].at("FLUSS")), 10.25);
    EXPECT_DOUBLE_EQ(std::stod(pumps[1].at("FLUSS")), -3.5);
    for (size_t i = 0; i < pumps.size(); ++i) {
        auto expected = pumpsBefore[i];
        expected["FLUSS"] = pumps[i].at("FLUSS");
        EXPECT_EQ(pumps[i], expected) << i;
    }
}

// The volume balance per sub-network: one block for each of 0 .. count,
// flows per second printed per hour, isolated flows on their own.
TEST_F(CalcDriver, VolumeBalanceWritesOneBlockPerSubNetwork)
{
    Network(3);
    Open();
    mNetz->GenData()->USELPERSEC = 1;
    SubNetBalanceReset();
    AddSubNetFlow(10.0, 1, nullptr, 0);
    AddSubNetFlow(-4.0, 3, nullptr, 1);
    AddSubNetFlow(5.0, 255, nullptr, 0);
    AddSubNetVolume(2.5, 0);
    AddSubNetVolume(1.0, -1);
    EXPECT_DOUBLE_EQ(SubNetInflow(1), 10.0);
    EXPECT_DOUBLE_EQ(SubNetOutflow(3), 4.0);
    EXPECT_DOUBLE_EQ(SubNetVolume(0), 2.5);
    EXPECT_DOUBLE_EQ(SubNetInflow(255), 0.0);
    const std::filesystem::path path = mScratch.path() / "balance.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    WriteSubNetVolumeBalance(file, 3);
    std::fclose(file);
    const std::string text = zlxtest::ScratchDir::read(path);
    EXPECT_EQ(Count(TraceText(), "***Volumenbilanz f\xFCr Teilnetz "), 4u);
    EXPECT_EQ(Count(text, "    VOLU                :"), 4u) << text;
    EXPECT_NE(text.find("    SUMZUFLUSS          :          36.00 "), std::string::npos) << text;
    EXPECT_NE(text.find("    GESMENGE            :          14.40 "), std::string::npos);
    EXPECT_NE(text.find(" Abnahme an isolierten Knoten:           4.00\n"), std::string::npos);
    SubNetBalanceReset();
    EXPECT_DOUBLE_EQ(SubNetInflow(1), 0.0);
}

// Results that do not all come back are no results: a transfer back that
// fails after the solver makes the run fail, and says so.
TEST_F(CalcDriver, FailedTransferBackFailsTheRun)
{
    Network(3);
    Links(PUMMNGR, 1, "ZP");
    Open();
    std::unique_ptr<CFldMap> saved;
    sProbe = [&](CCalcData&, int phase) {
        if (phase == 1)
            saved = std::move(mNetz->Obj(PUMMNGR)->mFldMap);
    };
    SetCalcCallback(Probe);
    EXPECT_EQ(ExecCalc(), -1);
    mNetz->Obj(PUMMNGR)->mFldMap = std::move(saved);
    EXPECT_EQ(CalcFailed(), 1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("ExecCalc: the results could not all be taken back into the tables"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("FldMap = gNetzMngr->Obj(3)->FldMap()"), std::string::npos);
}

} // namespace
