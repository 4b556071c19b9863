// The EPANET input file of the open network: the public engine (epanet-js)
// opens and solves the sample network's file with the heads the
// program's own calculation gives, and the lines of a small network carry
// the demands, reservoir heads and options the file format asks for.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldRef.h"
#include "tests/calcctl/CalcNetFixture.h"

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

double Field(uint16_t Mngr, int32_t No, const char* Name)
{
    CFldRef ref(Name, 0);
    return dynamic_cast<CGraficObjwDB*>(gNetzMngr->Obj(Mngr)->GetObj(No))->dGetFld(ref);
}

class EpanetExport : public CalcNetFixture {
protected:
    std::filesystem::path Sample()
    {
        const std::filesystem::path dir = mScratch.path() / "SAMPLE";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "SAMPLE"}, out)) << out;
        return dir;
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

// Without consumers and meters a drawing node's inflow is its junction
// demand and a feeding one has none; a fed node of 3 bar at 100 m is a
// reservoir of head 130.591492; without tanks the reservoirs follow the
// junctions; the options and times are those of the parameters.
TEST_F(EpanetExport, LinesOfASmallNetwork)
{
    Network(3, {"QELASTEP:N:4:0", "ZEITVON:N:6:2", "QELALEN:N:6:2"}, {"15", "6.3", "24"});
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2",
                    "ZUFLUSS:N:12:4", "PMESS:N:10:3", "DSTATUS:C:1", "FSTATUS:C:1"},
          {{"K1", "0", "0", "ZK1", "100", "0", "3", "!", "?"},
           {"K 2", "10", "0", "ZK2", "90", "-2.5", "0", "", ""},
           {"K3", "20", "0", "ZK3", "80", "2.5", "0", "", ""}});
    Open();
    const std::filesystem::path out = mScratch.path() / "small.inp";
    ASSERT_EQ(0, ExportEPANET(mScratch.path().string().c_str(), "small.inp"));
    const std::string text = FileText(out);

    const auto junctions = SectionLines(text, "[JUNCTIONS]");
    ASSERT_EQ(junctions.size(), 2u) << text;
    EXPECT_EQ(junctions[0], "K$2\t90\t2.500000");
    EXPECT_EQ(junctions[1], "K3\t80");
    EXPECT_NE(text.find("[JUNCTIONS]\nK$2\t90\t2.500000\nK3\t80\n\n[RESERVOIRS]\nK1 130.591492\n"), std::string::npos)
        << text;
    for (const char* line : {" UNITS \tCMH\n", " HEADLOSS \tD-W\n", "Hydraulic Timestep\t0:15\n",
                             "Start ClockTime\t6:30\n", "Duration\t24\n", "[PIPES]\nL1\tK1\tK$2\t10\t100\t0.1\t0\tOPEN\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("[QCONTROLS]"), std::string::npos);
    EXPECT_EQ(text.find("[BIODATAPIPE]"), std::string::npos);
}

} // namespace
