// The EPANET input file of the open network: the public engine (epanet-js)
// opens and solves the sample network's file with the heads the
// program's own calculation gives, and the lines of a small network carry
// the demands, reservoir heads and options the file format asks for.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/FileDialogs.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Heads ("N<id>") and flows ("L<id>") from epanet-js; false without it.
bool SolveWithEpanet(const std::filesystem::path& Inp, std::map<std::string, double>& Values, std::string& Out)
{
    const std::string dir = ZLX_EPANET_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/epanet-js"))
        return false;
    if (zlxtest::RunCapture({"node", dir + "/solve.mjs", Inp.string()}, Out) != 0)
        return false;
    std::istringstream in(Out);
    std::string kind, id;
    double value = 0.0;
    while (in >> kind >> id >> value)
        Values[kind + id] = value;
    return !Values.empty();
}

// What epanet-js gave for a file: its values and its output.
struct EngineRun {
    std::map<std::string, double> values;
    std::string out;
    bool solved = false;
};

// Solves Inp (whose text is Text) with epanet-js. Without the engine the
// test fails where the engine must be there (CI, or installed in this
// tree) and is skipped elsewhere.
void SolveOrSkip(const std::filesystem::path& Inp, const std::string& Text, EngineRun& Run)
{
    Run.solved = SolveWithEpanet(Inp, Run.values, Run.out);
    if (Run.solved)
        return;
    if (zlxtest::InCI() || std::filesystem::exists(std::string(ZLX_EPANET_DIR) + "/node_modules/epanet-js"))
        FAIL() << "epanet-js did not solve the file: " << Run.out << "\n" << Text;
    GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
}

std::string FileText(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of section Tag (up to the next section header).
std::vector<std::string> SectionLines(const std::string& Text, const std::string& Tag)
{
    std::vector<std::string> lines;
    const size_t at = Text.find(Tag + "\n");
    if (at == std::string::npos)
        return lines;
    std::istringstream in(Text.substr(at + Tag.size() + 1));
    for (std::string line; std::getline(in, line) && (line.empty() || line[0] != '[');)
        if (!line.empty() && line[0] != ';')
            lines.push_back(line);
    return lines;
}

// The node columns of the small networks: name, place, height, inflow,
// pressure and the feed's state; and a pipe's ends, length, diameter and
// roughness.
const std::vector<std::string> kEpaNodeColumns = {"KNAM:C:20",    "XRECHTS:N:12:3", "YHOCH:N:12:3",
                                                  "ZOLVEXID:C:24", "GEOH:N:10:2",   "ZUFLUSS:N:12:4",
                                                  "PMESS:N:10:3",  "DSTATUS:C:1",   "FSTATUS:C:1"};
const std::vector<std::string> kEpaPipeColumns = {"ANFNAM:C:20",   "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8",
                                                  "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",  "RAU:N:8:3"};

double Field(uint16_t Mngr, int32_t No, const char* Name)
{
    CFldRef ref(Name, 0);
    return dynamic_cast<CGraficObjwDB*>(gNetzMngr->Obj(Mngr)->GetObj(No))->dGetFld(ref);
}

class EpanetExport : public CalcNetFixture {
protected:
    std::filesystem::path Sample(const std::vector<std::string>& Options = {})
    {
        const std::filesystem::path dir = mScratch.path() / "SAMPLE";
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "SAMPLE"};
        argv.insert(argv.end(), Options.begin(), Options.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        return dir;
    }

    // K1, K2 and K3 at 100, 90 and 80 m, 10 m apart, with the inflows of
    // K2 and K3; K1 fed at 3 bar when Fed.
    void ThreeNodes(bool Fed, const char* Inflow2, const char* Inflow3)
    {
        Table(KNOMNGR, kEpaNodeColumns,
              {{"K1", "0", "0", "ZK1", "100", "0", Fed ? "3" : "0", Fed ? "!" : "", Fed ? "?" : ""},
               {"K2", "10", "0", "ZK2", "90", Inflow2, "0", "", ""},
               {"K3", "20", "0", "ZK3", "80", Inflow3, "0", "", ""}});
    }
};

// The sample network exported and solved by the public engine: K1 is the
// reservoir, the six other nodes junctions, the seven pipes L1 .. L7. The
// file's reservoir head converts the feed's pressure with water of
// 1000 kg/m3 and its viscosity is that of water at 20 degrees, where the
// sample's medium has 999.7 kg/m3 and 1.306 mPa s, and the engine takes the
// Swamee-Jain friction factor: the engine's feed head is the file's, and
// each node's loss from the feed agrees with the program's within 1 mm
// plus 5 % of the loss. The export leaves inflows and PMESS as they were.
TEST_F(EpanetExport, SampleNetworkSolvesInTheEngineWithTheProgramsHeads)
{
    const std::filesystem::path dir = Sample();
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", dir, 0));
    CacheAllTables();
    ASSERT_EQ(ExecCalc(), 0);
    std::vector<double> heads, inflows, pmess;
    for (int32_t k = 1; k <= 7; ++k) {
        heads.push_back(Field(KNOMNGR, k, "HP"));
        inflows.push_back(Field(KNOMNGR, k, "ZUFLUSS"));
        pmess.push_back(Field(KNOMNGR, k, "PMESS"));
    }
    ASSERT_EQ(0, ExportEPANET(dir.string().c_str(), "SAMPLE-export.inp"));
    for (int32_t k = 1; k <= 7; ++k) {
        EXPECT_EQ(Field(KNOMNGR, k, "ZUFLUSS"), inflows[size_t(k - 1)]) << k;
        EXPECT_EQ(Field(KNOMNGR, k, "PMESS"), pmess[size_t(k - 1)]) << k;
    }
    mNetz->CloseNetwork();

    const std::string text = FileText(dir / "SAMPLE-export.inp");
    const auto reservoirs = SectionLines(text, "[RESERVOIRS]");
    ASSERT_EQ(reservoirs.size(), 1u) << text;
    EXPECT_EQ(reservoirs[0].rfind("K1 ", 0), 0u);
    EXPECT_EQ(SectionLines(text, "[JUNCTIONS]").size(), 6u) << text;
    EXPECT_EQ(SectionLines(text, "[COORDINATES]").size(), 7u) << text;

    std::map<std::string, double> epa;
    std::string out;
    if (!SolveWithEpanet(dir / "SAMPLE-export.inp", epa, out)) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run: " << out;
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(epa.count("LL" + std::to_string(k))) << "pipe L" << k << "\n" << out;
    EXPECT_NEAR(epa["NK1"], 4.0 * 10.197162129779283 + 102.5, 1e-4);
    for (int k = 2; k <= 7; ++k) {
        const double engineLoss = epa["NK1"] - epa["NK" + std::to_string(k)];
        EXPECT_NEAR(heads[0] - heads[size_t(k - 1)], engineLoss, 1e-3 + 0.05 * std::fabs(engineLoss)) << "K" << k;
    }
}

// The same network with a medium that is what the file says: water of
// 1000 kg/m3 (the file's bar to metres) with the engine's viscosity of
// water at 20 degrees (1.1e-5 ft2/s, the file's "Viscosity 1"). The feed's
// head is then the program's within 1 mm; what is left between the other
// heads is the engine's friction factor, the Swamee-Jain approximation of
// the Colebrook factor the program solves, which shifts the flows of the
// ring and the losses by up to 1 % (as with the generator's own file).
TEST_F(EpanetExport, SampleWithTheFilesMediumHasTheProgramsHeadsWithinAMillimetre)
{
    const std::filesystem::path dir = Sample();
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", dir, 0));
    CacheAllTables();
    mNetz->GenData()->RHON = 1000.0f;
    mNetz->GenData()->ETA = float(1.1e-5 * 0.3048 * 0.3048 * 1000.0 * 1e6);
    ASSERT_EQ(ExecCalc(), 0);
    std::vector<double> heads;
    for (int32_t k = 1; k <= 7; ++k)
        heads.push_back(Field(KNOMNGR, k, "HP"));
    ASSERT_EQ(0, ExportEPANET(dir.string().c_str(), "SAMPLE-medium.inp"));
    mNetz->CloseNetwork();

    std::map<std::string, double> epa;
    std::string out;
    if (!SolveWithEpanet(dir / "SAMPLE-medium.inp", epa, out)) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run: " << out;
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    EXPECT_NEAR(heads[0], epa["NK1"], 1e-3);
    for (int k = 2; k <= 7; ++k) {
        const double engineLoss = epa["NK1"] - epa["NK" + std::to_string(k)];
        EXPECT_NEAR(heads[size_t(k - 1)], epa["NK" + std::to_string(k)], 1e-3 + 0.01 * std::fabs(engineLoss))
            << "K" << k;
    }
}

// Heads ("K1" ...) of the report of the public engine built from the kept
// sources (runepanet) for Inp; empty when it did not solve.
std::map<std::string, double> NativeEngineHeads(const std::filesystem::path& Inp, std::string& Out)
{
    std::map<std::string, double> heads;
    if (zlxtest::RunCapture({"flock", ZLX_ORACLE_DIR ".lock", "/bin/sh", ZLX_ORACLE_SCRIPT, ZLX_ORACLE_DIR}, Out) != 0)
        return heads;
    std::string text = FileText(Inp);
    const size_t end = text.rfind("[END]");
    text.insert(end == std::string::npos ? text.size() : end, "\n[REPORT]\nNodes All\nHead PRECISION 5\n\n");
    const std::filesystem::path inp = Inp.string() + ".report.inp";
    const std::filesystem::path rpt = Inp.string() + ".rpt";
    std::ofstream(inp, std::ios::binary) << text;
    if (zlxtest::RunCapture({std::string(ZLX_ORACLE_DIR) + "/epanet-2.3.5/build/bin/runepanet", inp.string(),
                             rpt.string()},
                            Out) != 0)
        return heads;
    std::istringstream in(FileText(rpt));
    bool inNodes = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Node Results") != std::string::npos)
            inNodes = true;
        else if (line.find("Link Results") != std::string::npos)
            inNodes = false;
        std::istringstream fields(line);
        std::string id;
        double demand = 0.0, head = 0.0;
        if (inNodes && fields >> id >> demand >> head)
            heads[id] = head;
    }
    return heads;
}

// The sample at its own 10 degrees (999.7 kg/m3, 1.306 mPa s) with K4 fed
// by a fixed inflow of 10 m3/h, in the public engine built from the kept
// sources: the file carries the feed as K4's negative demand (beside the
// consumers' demands) and the
// medium's viscosity, and every node's loss from K1 is the program's
// within 3 mm plus 0.5 % (what is left is the engine's Swamee-Jain
// friction factor, which splits the ring's flows a little differently;
// the viscosity of water at 20 degrees was 3.5 % of each loss off).
TEST_F(EpanetExport, SampleWithAFeedAtTheMediumsTemperatureHasTheProgramsLosses)
{
    const std::filesystem::path dir = Sample({"--inflow", "K4=10"});
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", dir, 0));
    CacheAllTables();
    ASSERT_EQ(ExecCalc(), 0);
    std::vector<double> heads;
    for (int32_t k = 1; k <= 7; ++k)
        heads.push_back(Field(KNOMNGR, k, "HP"));
    ASSERT_EQ(0, ExportEPANET(dir.string().c_str(), "SAMPLE-feed.inp"));
    mNetz->CloseNetwork();

    const std::string text = FileText(dir / "SAMPLE-feed.inp");
    const auto demands = SectionLines(text, "[DEMANDS]");
    EXPECT_NE(std::find(demands.begin(), demands.end(), "K4\t-10.000000\t"), demands.end()) << text;
    EXPECT_NE(text.find(" Viscosity          \t1.278"), std::string::npos) << text;
    EXPECT_NE(text.find(" Specific Gravity   \t0.9997\n"), std::string::npos) << text;
    std::string out;
    std::map<std::string, double> epa = NativeEngineHeads(dir / "SAMPLE-feed.inp", out);
    ASSERT_EQ(epa.size(), 7u) << out << "\n" << text;
    for (int k = 2; k <= 7; ++k) {
        const std::string id = "K" + std::to_string(k);
        const double loss = heads[0] - heads[size_t(k - 1)];
        EXPECT_NEAR(epa["K1"] - epa[id], loss, 3e-3 + 0.005 * std::fabs(loss)) << id;
    }
}

// Without consumers and meters every node's inflow is its junction demand
// with the other sign (a fixed feed a negative demand); a fed node of 3 bar at 100 m is a
// reservoir of head 130.591492; without tanks the reservoirs follow the
// junctions; the options and times are those of the parameters.
TEST_F(EpanetExport, LinesOfASmallNetwork)
{
    Network(3, {"QELASTEP:N:4:0", "ZEITVON:N:6:2", "QELALEN:N:6:2"}, {"15", "6.3", "24"});
    Table(KNOMNGR, kEpaNodeColumns,
          {{"K1", "0", "0", "ZK1", "100", "0", "3", "!", "?"},
           {"K 2", "10", "0", "ZK2", "90", "-2.5", "0", "", ""},
           {"K3", "20", "0", "ZK3", "80", "2.5", "0", "", ""}});
    Open();
    const std::filesystem::path out = mScratch.path() / "small.inp";
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "small.inp"));
    const std::string text = FileText(out);

    const auto junctions = SectionLines(text, "[JUNCTIONS]");
    ASSERT_EQ(junctions.size(), 2u) << text;
    EXPECT_EQ(junctions[0], "K$2\t90.00\t2.500000");
    EXPECT_EQ(junctions[1], "K3\t80.00\t-2.500000");
    EXPECT_NE(text.find("[JUNCTIONS]\nK$2\t90.00\t2.500000\nK3\t80.00\t-2.500000\n\n[RESERVOIRS]\nK1 130.591492\n"),
              std::string::npos)
        << text;
    for (const char* line : {" UNITS \tCMH\n", " HEADLOSS \tD-W\n", "Hydraulic Timestep\t0:15\n",
                             "Start ClockTime\t6:30\n", "Duration\t24\n",
                             "[PIPES]\nL1\tK1\tK$2\t10.00\t100.0\t0.100\t0\tOPEN\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("[QCONTROLS]"), std::string::npos);
    EXPECT_EQ(text.find("[BIODATAPIPE]"), std::string::npos);
}

// Consumers that hold their consumption carry the demands: the node-inflow
// demands are then only the pipes' line loads (the static load of K1-K2
// all on K2, as the feed's flow is open), not the node's
// own inflow, which a balancing filled from the consumers. The patterns
// take the outdoor temperature through the profile's coefficient (10
// degrees between the mean 5 and the threshold 15: half) and the
// profile's yearly hours (4380: twice).
TEST_F(EpanetExport, ConsumersCarryTheDemandsAndProfilesTheirCorrections)
{
    Network(3);
    ThreeNodes(true, "-7", "-3");
    Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                    "DM:N:8:1", "RAU:N:8:3", "STATICLOAD:N:10:3", "LOADPERMET:N:10:3"},
          {{"K1", "K2", "1", "2", "ZS1", "50", "150", "0.1", "4", "0"},
           {"K2", "K3", "2", "3", "ZS2", "50", "150", "0.1", "0", "0"}});
    Table(ABNMNGR, {"KNAM:C:20", "KNONUM:N:8:0", "ZOLVEXID:C:24", "VERBRAUCH:N:10:3", "PROFIL:C:20"},
          {{"K2", "2", "ZA1", "5", "haus a"}, {"K3", "3", "ZA2", "3", "gewerbe"}});
    Open();
    GenFileParams& gen = *mNetz->GenData();
    gen.AIRTEMP = 10.0f;
    gen.MAINTEMP = 5.0f;
    gen.TRESHTEMP = 15.0f;

    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    std::vector<std::string> specs{"NAME:C:20", "ART:C:1", "TEMPART:C:1"};
    for (int h = 1; h <= 24; ++h)
        specs.push_back("S" + std::to_string(h) + ":N:6:3");
    for (const char* f : {"F28:N:4:0", "F29:N:4:0", "F30:N:4:0", "TKOEFF:N:6:2", "GRUNDLAST:C:1", "JAHRSTD:N:8:1"})
        specs.push_back(f);
    std::vector<std::vector<std::string>> rows(2, std::vector<std::string>(specs.size(), "1.2"));
    rows[0][0] = "haus a";
    rows[1][0] = "gewerbe";
    for (auto& row : rows) {
        row[1] = row[2] = "";
        row[27] = row[28] = row[29] = "0";
        row[31] = "F";
    }
    rows[0][30] = "3";
    rows[0][32] = "0";
    rows[1][30] = "0";
    rows[1][32] = "4380";
    const std::filesystem::path made = zlxtest::MakeDbfWithGdal(mScratch.path(), "PROFILES", specs, rows);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(made, path, std::filesystem::copy_options::overwrite_existing);

    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "consumers.inp"));
    EXPECT_EQ(Field(KNOMNGR, 2, "ZUFLUSS"), -7.0);
    EXPECT_EQ(Field(KNOMNGR, 3, "ZUFLUSS"), -3.0);
    const std::string text = FileText(mScratch.path() / "consumers.inp");
    EXPECT_NE(text.find("[DEMANDS]\nK2\t5.000\tHAUS$A\nK3\t3.000\tGEWERBE\n\nK2\t4.000000\t\n"), std::string::npos) << text;
    const auto patterns = SectionLines(text, "[PATTERNS]");
    ASSERT_EQ(patterns.size(), 2u) << text;
    EXPECT_EQ(patterns[0].rfind("HAUS$A\t0.600\t0.600\t", 0), 0u) << patterns[0];
    EXPECT_EQ(patterns[1].rfind("GEWERBE\t2.400\t2.400\t", 0), 0u) << patterns[1];
}

// The columns of the control rules' table.
const std::vector<std::string> kEpaRuleColumns = {"CLIENTID:C:60", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "FIELD:C:30",
                                                  "VALUE:C:40",    "COND2:C:200",     "ISDIFF:C:1",     "DIFFEXP:C:200",
                                                  "TOL:N:8:2",     "CONDITION:C:200", "DIFFSRCEXP:C:200",
                                                  "FAKTOR:N:8:2",  "ZOLVEXID:C:24"};

// Rules on the regulator: one switching it on, with its alternative.
const std::vector<std::vector<std::string>> kRegulatorRules = {
    {"", "7", "1", "AKTIV", "J", "1", "F", "", "0", "1", "", "0", "ZW1"},
    {"", "7", "1", "AKTIV", "N", "ELSE", "F", "", "0", "", "", "0", "ZW2"}};

// Reads the rules' conditions as a calculation does (which of them are
// alternatives).
void CheckRules()
{
    std::string error;
    for (int32_t n = 1; n <= gNetzMngr->Obj(84)->Count(); ++n)
        (void)CheckRuleCondition(dynamic_cast<CControlRuleObj*>(gNetzMngr->Obj(84)->GetObj(n)), error);
}

// A regulator whose start node has nothing else connected feeds the
// network: it is left out of the valves, its end node is a reservoir at
// the regulator's pressure (2 bar at 90 m: 110.394325 in single
// precision) and its start node is in no node section, so that no
// coordinate names it either. The engine solves the file.
TEST_F(EpanetExport, RegulatorFedFromItsStartNodeIsAReservoir)
{
    Network(3);
    ThreeNodes(false, "0", "-2");
    Table(LEIMNGR, kEpaPipeColumns, {{"K2", "K3", "2", "3", "ZS1", "50", "150", "0.1"}});
    Table(REGMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "DN:C:6",
                    "RSTATUS:C:2", "PMESS:N:8:3", "ZETA:N:8:2"},
          {{"K1", "K2", "1", "2", "ZR1", "150", "P", "2", "0"}});
    Table(84, kEpaRuleColumns, {kRegulatorRules[0]});
    Open();
    CheckRules();
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "feed.inp"));
    EXPECT_EQ(Field(KNOMNGR, 2, "PMESS"), 0.0) << "the open network keeps its own pressure";
    const std::string text = FileText(mScratch.path() / "feed.inp");
    EXPECT_EQ(SectionLines(text, "[VALVES]"), std::vector<std::string>{}) << text;
    EXPECT_EQ(SectionLines(text, "[JUNCTIONS]"), std::vector<std::string>{"K3\t80.00\t2.000000"}) << text;
    EXPECT_EQ(SectionLines(text, "[RESERVOIRS]"), std::vector<std::string>{"K2 110.394325"}) << text;
    EXPECT_NE(text.find("[RULES]\n;RULE 1\n;IF VALVE R1 STATUS = OPEN\n"), std::string::npos)
        << "the file holds no valve R1 for the rule to name\n" << text;
    EXPECT_EQ(SectionLines(text, "[COORDINATES]"),
              (std::vector<std::string>{"K2\t10.000\t0.000", "K3\t20.000\t0.000"}))
        << text;

    EngineRun run;
    SolveOrSkip(mScratch.path() / "feed.inp", text, run);
    if (!run.solved)
        return;
    EXPECT_NEAR(run.values["NK2"], 110.394325, 1e-4) << run.out;
    EXPECT_LT(run.values["NK3"], run.values["NK2"]) << run.out;
}

// A valve without length, diameter, roughness and loss coefficient is a
// pipe of 1 m, 100 mm and 0.1 mm without a loss of its own, as the
// calculation takes it; the engine solves the file.
TEST_F(EpanetExport, AValveWithoutItsValuesHasNoLossOfItsOwn)
{
    Network(3);
    ThreeNodes(true, "0", "-2");
    Table(LEIMNGR, kEpaPipeColumns, {{"K1", "K2", "1", "2", "ZS1", "50", "150", "0.1"}});
    Table(VENMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "AUF:C:1"},
          {{"K2", "K3", "2", "3", "ZV1", "T"}});
    Open();
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "valve.inp"));
    const std::string text = FileText(mScratch.path() / "valve.inp");
    EXPECT_NE(text.find("\nV1\tK2\tK3\t1\t100\t0.1\t0\tOPEN\n"), std::string::npos) << text;
    EngineRun run;
    SolveOrSkip(mScratch.path() / "valve.inp", text, run);
}

// The values the section tables put beside the columns: a closed pump
// stands still, a regulator set by flow is an FCV at its set flow with
// the default diameter and loss, a label stands at its own coordinates
// (X1, Y1) with its text on one line between quotes, its German
// characters as plain letters.
TEST_F(EpanetExport, LinesCompletedFromTheElements)
{
    Network(3);
    ThreeNodes(true, "-1", "-1");
    Table(PUMMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "PUMPENTYP:C:20",
                    "EIN:C:1"},
          {{"K2", "K3", "2", "3", "ZP1", "Pumpe a", "F"}});
    Table(REGMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RSTATUS:C:2",
                    "QSOLL:N:8:2", "PMESS:N:8:3"},
          {{"K1", "K3", "1", "3", "ZR1", "Q", "12", "0"}});
    Table(LBLMNGR, {"X1:N:12:3", "Y1:N:12:3", "ZOLVEXID:C:24", "TEXT:C:40"},
          {{"5", "6", "ZL1", "-"}});
    Open();
    // The label's text as the program stores it: the German characters in
    // the OEM code page, lines ending with CR LF.
    CFldRef textRef("TEXT", 0);
    ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(mNetz->Obj(LBLMNGR)->GetObj(1))->SetStr(textRef, "Gr\x81n\r\nB"));
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "hooks.inp"));
    const std::string text = FileText(mScratch.path() / "hooks.inp");
    EXPECT_EQ(SectionLines(text, "[PUMPS]"), std::vector<std::string>{"P1\tK2\tK3\tHEAD Pumpe_a\t SPEED 0"}) << text;
    EXPECT_EQ(SectionLines(text, "[VALVES]"), std::vector<std::string>{"R1\tK1\tK3\t100\tFCV\t12.000000\t0.1"})
        << text;
    EXPECT_EQ(SectionLines(text, "[LABELS]"), std::vector<std::string>{"5.000\t6.000\t\t\t\"Grun B\""}) << text;
}

// An export that cannot write its file says so: a missing directory and
// a file name that is a directory both give an error, never success.
TEST_F(EpanetExport, AFileThatCannotBeWrittenIsAnError)
{
    Network(2);
    Open();
    const std::filesystem::path dir = mScratch.path() / "taken.inp";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(ExportEPANET((mScratch.path() / "missing").string().c_str(), "a.inp"), -1);
    EXPECT_NE(ExportEPANET(mScratch.path().string().c_str(), "taken.inp"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// The export command proposes the network's name in the directory of the
// last export, and in the network's own directory while there was none or
// that directory is gone.
TEST_F(EpanetExport, CommandProposesTheLastExportsDirectory)
{
    Network(2);
    Table(KNOMNGR, kEpaNodeColumns,
          {{"K1", "0", "0", "ZK1", "100", "0", "3", "!", "?"}, {"K2", "10", "0", "ZK2", "90", "-1", "0", "", ""}});
    Open();
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    const std::filesystem::path other = mScratch.path() / "exports";
    std::filesystem::create_directories(other);
    kit::ClearFileDialogAnswers();
    (void)kit::TakeFileDialogRequests();
    kit::PushFileDialogAnswer(FL_CHOSEN, {(other / "first.inp").string()});
    kit::PushFileDialogAnswer(FL_CHOSEN, {(other / "second.inp").string()});
    const int first = ExportEPANETCmd();
    const int second = ExportEPANETCmd();
    std::filesystem::remove_all(other);
    kit::PushFileDialogAnswer(FL_CANCELLED);
    const int third = ExportEPANETCmd();
    gBatchMode = savedBatch;
    const std::vector<kit::FileDialogRequest> asked = kit::TakeFileDialogRequests();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_NE(third, 0);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(std::filesystem::equivalent(asked[0].dir, mDir)) << asked[0].dir;
    EXPECT_EQ(std::filesystem::path(asked[1].dir).lexically_normal(), other.lexically_normal()) << asked[1].dir;
    EXPECT_TRUE(std::filesystem::equivalent(asked[2].dir, mDir)) << asked[2].dir;
    for (const auto& request : asked)
        EXPECT_EQ(std::filesystem::path(request.name).stem(), "TEST") << request.name;
}

} // namespace

namespace {

// The rules of the network with links: the pump switched off, a node's
// inflow and a pipe's length, which has no attribute in the engine.
const std::vector<std::vector<std::string>> kLinkRules = {{"", "3", "1", "EIN", "F", "1", "F", "", "0", "1", "", "0", "ZR1"},
               {"", "1", "4", "ZUFLUSS", "-3", "1", "F", "", "0", "1", "", "0", "ZR2"},
               {"", "2", "1", "RORL", "50", "1", "F", "", "0", "1", "", "0", "ZR3"}};

class EpanetExportLinks : public CalcNetFixture {
protected:
    // Feed K1, pipe to K2, pump K2-K3 switched by the tank "T2", check
    // valve K3-K4, pressure regulator K4-K5 (2 bar), pipe K5-K6; the
    // tanks "T1" at K2 and "T2" at K6.
    void Net(const std::vector<std::vector<std::string>>& Rules = kLinkRules)
    {
        Network(6);
        Table(KNOMNGR, kEpaNodeColumns,
              {{"K1", "0", "0", "ZK1", "100", "0", "1", "!", "?"},
               {"K2", "10", "0", "ZK2", "100", "0", "0", "", ""},
               {"K3", "20", "0", "ZK3", "100", "0", "0", "", ""},
               {"K4", "30", "0", "ZK4", "100", "-5", "0", "", ""},
               {"K5", "40", "0", "ZK5", "95", "-5", "0", "", ""},
               {"K6", "50", "0", "ZK6", "95", "0", "0", "", ""}});
        Table(LEIMNGR, kEpaPipeColumns,
              {{"K1", "K2", "1", "2", "ZS1", "50", "150", "0.1"}, {"K5", "K6", "5", "6", "ZS2", "50", "150", "0.1"}});
        Table(PUMMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "PUMPENTYP:C:20",
                        "BEHNAM:C:20", "EIN:C:1"},
              {{"K2", "K3", "2", "3", "ZP1", "Pumpe A", "t2", "T"}});
        Table(RUCKMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "DN:C:6",
                         "ZETA:N:8:2"},
              {{"K3", "K4", "3", "4", "ZF1", "150", "0.5"}});
        Table(REGMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "DN:C:6",
                        "RSTATUS:C:2", "PMESS:N:8:3", "ZETA:N:8:2"},
              {{"K4", "K5", "4", "5", "ZR1", "150", "P", "2", "0"}});
        Table(BEHMNGR, {"KNAM:C:20", "KNONUM:N:8:0", "ZOLVEXID:C:24", "BNAM:C:20", "HIST:N:8:2", "HMIN:N:8:2",
                        "HMAX:N:8:2", "HSOLL:N:8:2", "FLAECHE:N:10:2"},
              {{"K2", "2", "ZB1", "T1", "2", "0.5", "5", "4", "20"},
               {"K6", "6", "ZB2", "T2", "3", "0.5", "6", "5", "30"}});
        Table(84, kEpaRuleColumns, Rules);
        Open();
        CheckRules();
    }

    // The pump-type catalogue of the open network with one type of three
    // points (heads in bar, flows in m3/h).
    void PumpTypes()
    {
        char path[512] = {};
        GetTypeTableFileName(PUMPTYPE_TABLE, path);
        const std::filesystem::path target(path);
        std::vector<std::string> specs{"NAME:C:20", "H0:N:10:4", "C1:N:12:6", "C2:N:14:8"};
        for (int i = 1; i <= PUMP_POINTS; ++i) {
            specs.push_back("H" + std::to_string(i) + ":N:8:3");
            specs.push_back("Q" + std::to_string(i) + ":N:8:2");
        }
        for (const char* s : {"KOMMENTAR:C:30", "NENNDREH:N:6:0", "QMIN:N:8:2", "QMAX:N:8:2", "TEXT:C:10",
                              "EINHEIT:N:2:0"})
            specs.push_back(s);
        std::vector<std::string> row(specs.size());
        const std::vector<std::string> values = {"Pumpe A", "3", "0", "0", "3", "0", "2.5", "50", "1.5", "100"};
        std::copy(values.begin(), values.end(), row.begin());
        const std::filesystem::path made = zlxtest::MakeDbfWithGdal(mScratch.path(), "PUMPTYPES", specs, {row});
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(made, target, std::filesystem::copy_options::overwrite_existing);
    }
};

// A network with a pump, a check valve, a regulator and two tanks opens
// and solves in the public engine: the pump's curve and the tank controls
// name what the file holds, the check valve is a pipe with CV, the
// regulator a PRV at its pressure in metres.
TEST_F(EpanetExportLinks, PumpCheckValveRegulatorAndTanksSolveInTheEngine)
{
    Net();
    PumpTypes();
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "links.inp"));
    const std::string text = FileText(mScratch.path() / "links.inp");
    EXPECT_NE(text.find("P1\tK2\tK3\tHEAD Pumpe_A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("F1\tK3\tK4\t1\t150\t0.1\t0.50\tCV\n"), std::string::npos) << text;
    EXPECT_NE(text.find("R1\tK4\tK5\t150\tPRV\t20.394324\t0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("LINK P1 CLOSED IF NODE K6 ABOVE 5.000000\nLINK P1 OPEN IF NODE K6 BELOW 0.500000\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[TANKS]\nK2\t100.000000\t2.00\t0.50\t5.00\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[RESERVOIRS]\nK1 110.197159\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[RULES]\nRULE 1\nIF PUMP P1 STATUS = CLOSED\n\nRULE 2\nIF JUNCTION K4 DEMAND = -3\n"
                        "\n;RULE 3\n;IF PIPE L1  = 50\n"),
              std::string::npos)
        << "a pipe's length has no attribute: the rule is written as a comment\n" << text;
    EXPECT_EQ(SectionLines(text, "[JUNCTIONS]").size(), 3u) << "K2 and K6 are tanks\n" << text;

    EngineRun run;
    SolveOrSkip(mScratch.path() / "links.inp", text, run);
    if (!run.solved)
        return;
    for (const char* id : {"NK1", "NK2", "NK3", "NK4", "NK5", "NK6", "LL1", "LL2", "LP1", "LF1", "LR1"})
        EXPECT_TRUE(run.values.count(id)) << id << "\n" << run.out;
}

// The regulator's rule with its alternative is written as comments: the
// engine reads ELSE only after a THEN, which the file's rules do not have,
// and refuses the whole file otherwise. The file still solves.
TEST_F(EpanetExportLinks, ARuleWithAnAlternativeIsAComment)
{
    Net({kLinkRules[0], kRegulatorRules[0], kRegulatorRules[1]});
    PumpTypes();
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "else.inp"));
    const std::string text = FileText(mScratch.path() / "else.inp");
    EXPECT_NE(text.find("[RULES]\nRULE 1\nIF PUMP P1 STATUS = CLOSED\n\n;RULE 2\n;IF VALVE R1 STATUS = OPEN\n"
                        ";ELSE VALVE R1 STATUS = CLOSED\n"),
              std::string::npos)
        << text;
    EngineRun run;
    SolveOrSkip(mScratch.path() / "else.inp", text, run);
}

} // namespace
