// The sections of the newer storm-water model's input over a small
// network that holds every case of its lines: nodes that are storage units
// or carry a tank, loss lines, offsets, identifiers with blanks and commas,
// profile classes and custom shapes, an orifice and a weir, the units of
// the German and the English library, the rain gauges of drain areas, the
// option lines and the inflow sections of the prepare step and the menu
// export.
#include "tests/extcalc/SwmmFixture.h"
#include "tests/support/FileSizeLimit.h"

#include "SOURCE/extcalc/RainRunoff.h"
#include "SOURCE/extcalc/Swmm5Net.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/objects/ObjectTree.h"
#include "platform/kit/FileDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCaseNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                    "GEOH N(10,3); INVERT N(10,3); ASTORE N(10,3); BOLTED L; SWMAPOND N(8,2); "
                                    "OUTLETTYP N(2,0); OUTREFLUX L; OUTSURFACE N(8,3)";
constexpr const char* kCasePipeFields = "ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20); RORL N(10,2); NKLASS C(10); "
                                    "HOEHE N(8,1); BREITE N(8,1); AFULL N(10,4); RAU N(8,3); ZPANF N(10,3); "
                                    "HRELANF N(10,3); ZPEND N(10,3); HRELEND N(10,3); ENTK N(6,2); EXITK N(6,2); "
                                    "OTHERK N(6,2); ISFLAP L";

std::string Euler()
{
    std::string f = "NAME C(20); TEXT C(30); INTERVALL N(8,2)";
    for (int i = 1; i <= 12; ++i)
        f += "; R" + std::to_string(i) + " N(8,3)";
    return f;
}

// The data lines of the N-th section (from 0) of that keyword.
std::string SectionOf(const std::string& File, const std::string& Keyword, int N = 0)
{
    std::istringstream in(File);
    std::string line, out;
    int seen = -1;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            inside = line == Keyword && ++seen == N;
            continue;
        }
        if (inside && !line.empty() && line.rfind(";", 0) != 0)
            out += line + "\n";
    }
    return out;
}

class Swmm5SectionsTest : public SwmmFixture {
protected:
    void SetUp() override
    {
        SwmmFixture::SetUp();
        mKeptBatch = gBatchMode.load();
        mKeptUnattended = gUnattendedRun.load();
        mKeptLanguage = gLanguage;
        gLanguage = 0;
    }
    void TearDown() override
    {
        gBatchMode = mKeptBatch;
        gUnattendedRun = mKeptUnattended;
        gLanguage = mKeptLanguage;
        gSwmm5SeriesInflows = 0;
        SwmmFixture::TearDown();
    }

    // Nodes: "K 1," takes the drain area A1, K2 has the network's minimum
    // area (an ordinary junction), is bolted and carries a consumer, K3
    // carries a tank, K4 is a storage node, O1 a fixed outfall with a
    // gate, O2 an outfall of type 0.
    void OpenCases()
    {
        MakeSwmmDir();
        fs::create_directories(gApplSetup.MASTERDir);
        zlxtest::WriteDbfTables(gApplSetup.MASTERDir,
                                {{"Euler.DBF", Euler(), {"('E1', '', 5, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0.5)"}},
                                 {"SWMMRSRV.DBF", "NAME C(20); X1 N(8,2); X2 N(8,2); Y1 N(8,2); Y2 N(8,2)",
                                  {"('Becken A', 0, 2, 10, 12)"}}});
        const char* link = "ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20)";
        OpenNet('S', {"('K 1,', 10, 20, 0, '', 101, 99, 0, False, 0, 0, False, 0)",
                  "('K2', 30, 40, 0, '', 101, 99, 1.5, True, 0, 0, False, 0)",
                  "('K3', 50, 60, 0, '', 101, 99, 0, False, 2.5, 0, False, 0)",
                  "('K4', 70, 80, 0, '', 101, 98, 20, False, 0, 0, False, 0)",
                  "('O1', 90, 100, 0, '?', 100, 97, 0, False, 0, 3, True, 0.5)",
                  "('O2', 95, 105, 0, '?', 100, 97, 0, False, 0, 0, False, 0)"},
                {}, {{"STEST.DBF", kCasePipeFields,
                   {"('K 1,', 'K2', 'P 1', 50, '1', 300, 0, 0, 0, 0, 0, 0, 0.2, 0, 0, 0, False)",
                    "('K2', 'K3', 'P2', 50, '8', 300, 200, 0, 1.5, 0, 0.3, 0, 0, 0.5, 0, 0, False)",
                    "('K3', 'K4', 'P3', 50, '12', 300, 200, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, True)",
                    "('K4', 'O1', 'P4', 50, '0', 300, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, False)",
                    "('K4', 'O2', 'P5', 50, '16', 300, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, False)",
                    "('K2', 'K4', 'P6', 50, 'EI 1', 300, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, False)"}},
                  {"BTEST.DBF", "KNAM C(20); KNONUM N(8,0); BEHTYP C(20)", {"('K3', 3, 'Becken A')"}},
                  {"RTEST.DBX", std::string(link) + "; RORL N(8,2); NKLASS C(10); HOEHE N(8,1); RAU N(8,3)",
                   {"('K2', 'K3', 'R1', 5, '1', 200, 1.5)"}},
                  {"OTEST.SWM",
                   std::string(link) + "; NKLASS N(2,0); RELHEI N(8,3); COEFF N(8,3); ISFLAP C(1); SHAPE N(2,0); "
                                       "HOEHE N(8,3); BREITE N(8,3); AREA N(8,4)",
                   {"('K3', 'K4', 'OR1', 2, 0.1, 0.65, 'J', 1, 0, 0, 0.7854)"}},
                  {"WTEST.SWM",
                   std::string(link) + "; NKLASS N(2,0); HEIGHT N(8,3); TOP N(8,3); HOPEN N(8,3); COEFF N(8,3); "
                                       "LEN N(8,3); SLOPE N(8,3); ISFLAP C(1); CONTRCTNS C(2)",
                   {"('K3', 'K4', 'W1', 5, 0.2, 0.8, 0.6, 1.5, 1, 2, 'N', '0')"}},
                  {"ATEST.DBF", "KNAM C(20); KNONUM N(8,0); INFLOW N(10,3)", {"('K2', 2, 0.25)"}},
                  {"1TEST.DBF",
                   "ZOLVEXID C(20); KNOTEN C(20); KNOTENNO N(8,0); CLIENTID C(20); AREA N(8,3); BEFESTIGNG N(6,1); "
                   "WIDTH N(8,2); NEIGUNG N(6,2); STRIIMPERV N(6,1); STRINPERV N(6,1); ROUTETO C(10)",
                   {"('A1', 'K 1,', 1, '', 1.2, 50, 80, 1, 80, 0, 'P')",
                    "('A2', 'K 1,', 1, 'Gauge 2', 0.5, 20, 40, 2, 50, 10, 'X')"}},
                  {"PTEST.DBF", std::string(link) + "; NKLASS N(2,0); PUMPENTYP C(20); EIN C(1); PON N(8,3); "
                                                    "POFF N(8,3)",
                   {"('K3', 'K4', 'PU1', 1, 'Typ A', 'J', 1, 0.5)"}},
                  {"VTEST.DBF", std::string(link) + "; OUTHEIGHT N(8,3); CURVE C(20); ISFLAP C(1)",
                   {"('K3', 'K4', 'V1', 0.3, 'Kurve 1', 'N')"}},
                  {"RTEST.SWM", "ZOLVEXID C(20); CURVFREQ N(8,2); CURVE C(20)", {"('RG 1', 5, 'E1')"}},
                  {"XTEST.POL", "ZOLVEXID C(24); PNTCOUNT N(6,0); X1 N(12,3); Y1 N(12,3); X2 N(12,3); "
                                "Y2 N(12,3); X3 N(12,3); Y3 N(12,3)",
                   {"('PG1', 3, 10, 20, 60.5, 20, 60.5, 70.25)"}}},
                kCaseNodeFields);
        if (HasFatalFailure())
            return;
        for (uint16_t mngr : {RUCKMNGR, OUTLETMNGR, WEIRMNGR, PUMMNGR, VENMNGR})
            LinkByName(mngr);
        SetCleanSwmmParams();
        GenFileParams& gen = *mNetz->GenData();
        gen.USESWMM5 = 1;
        gen.AMEN = 1.5f;
        gen.SWMAPOND = 12.5f;
        gen.BERZEIT = 60;
        gen.DELTAT = 5;
    }

    // The input of the prepare step.
    std::string Prepared()
    {
        EXPECT_EQ(0, CheckSWMMDirs());
        EXPECT_EQ(0, PrepareSWMM5Input()) << TraceNow() << WorkFile(SWMM_FINDINGS_FILE);
        return WorkFile("ZolvSwmm.inp");
    }

    int mKeptBatch = 0;
    int mKeptUnattended = 0;
    int mKeptLanguage = 0;
};

// Nodes: the storage node, the node with a tank and the outfalls are no
// junctions; K2, whose area is the network's minimum, is one. The storage
// section lies behind the outfalls and holds the storage node and the
// tank, whose curve comes from the storage catalogue; every node has its
// coordinates; names keep no blank or comma.
TEST_F(Swmm5SectionsTest, NodesGoToTheirSections)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    const std::string file = Prepared();
    EXPECT_EQ("K$1$\t99.000\t2.000\t0\t0\t12.50\n"
              "K2\t99.000\t2.000\t0\t999\t0.00\n",
              SectionOf(file, "[JUNCTIONS]"));
    EXPECT_EQ("O1\t97.000\tFIXED\t97.500\tYES\nO2\t97.000\tNORMAL\n", SectionOf(file, "[OUTFALLS]"));
    EXPECT_EQ("K4\t98.000000\t3.000000\t0.000000\tFUNCTIONAL\t0\t0\t20.000000\t12.500000\n"
              "K3\t99.000000\t2.000000\t0.000000\tTABULAR\tBecken$A\t2.500000\n",
              SectionOf(file, "[STORAGE]"));
    EXPECT_EQ("Becken$A        \tStorage   \t0.00      \t10.00     \n"
              "Becken$A        \t          \t2.00      \t12.00     \n",
              SectionOf(file, "[CURVES]"))
        << "the tank's storage curve";
    EXPECT_LT(file.find("[OUTFALLS]"), file.find("[STORAGE]"));
    EXPECT_LT(file.find("[STORAGE]"), file.find("[COORDINATES]"));
    EXPECT_EQ("K$1$\t10.000\t20.000\nK2\t30.000\t40.000\nK3\t50.000\t60.000\nK4\t70.000\t80.000\n"
              "O1\t90.000\t100.000\nO2\t95.000\t105.000\n",
              SectionOf(file, "[COORDINATES]"));
}

// The network keeps its minimum area in single precision, the node table
// its own with decimals: a node holding the minimum is a junction for
// areas that no binary fraction holds exactly as well.
TEST_F(Swmm5SectionsTest, ANodeWithTheMinimumAreaIsAJunctionWhateverItsDecimals)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    auto* k2 = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(2));
    ASSERT_NE(nullptr, k2);
    for (const double area : {1.1, 12.566, 0.3}) {
        mNetz->GenData()->AMEN = float(area);
        CFldRef storeArea("ASTORE");
        ASSERT_EQ(0, k2->SetDouble(storeArea, area));
        const std::string file = Prepared();
        EXPECT_NE(std::string::npos, SectionOf(file, "[JUNCTIONS]").find("K2\t")) << area;
        EXPECT_EQ(std::string::npos, SectionOf(file, "[STORAGE]").find("K2\t")) << area;
    }
}

// Links: offsets 0 become 0.001, the roughness 0 the network's, converted
// to Manning's n; classes 8 and 12 are written as numbers, 0, 16 and a
// text class as custom shapes named by the class; a pipe without losses
// and flap has no loss line, the one-way valve always one with its flap.
TEST_F(Swmm5SectionsTest, LinksTakeTheirShapesOffsetsAndLosses)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    const std::string file = Prepared();
    const std::string conduits = SectionOf(file, "[CONDUITS]");
    EXPECT_EQ(0u, conduits.find("P$1\tK$1$\tK2\t50.00\t0.0132 \t0.001\t0.200\t0\t0\n")) << conduits;
    EXPECT_NE(std::string::npos, conduits.find("P2\tK2\tK3\t50.00\t0.0132 \t0.300\t0.001\t")) << conduits;
    EXPECT_EQ("P$1\tCIRCULAR\t0.3000\t0.0000\t0.0\t0.0\n"
              "P2\t8\t0.3000\t0.2000\t0.0\t0.0\n"
              "P3\t12\t0.3000\t0.2000\t0.0\t0.0\n"
              "P4\tCUSTOM\t0.3000\t0\t0.0\t0.0\n"
              "P5\tCUSTOM\t0.3000\t16\t0.0\t0.0\n"
              "P6\tCUSTOM\t0.3000\tEI$1\t0.0\t0.0\n",
              SectionOf(file, "[XSECTIONS]"));
    EXPECT_EQ("P2\t0.50\t0.00\t0.00\nP3\t0.00\t0.00\t0.00\tYES\n", SectionOf(file, "[LOSSES]"));
    EXPECT_EQ("R1\tK2\tK3\t5.00\t0.0132 \t0.001\t0.001\t0\t0\n", SectionOf(file, "[CONDUITS]", 1));
    EXPECT_EQ("R1\t0\t0\t0\tYES\n", SectionOf(file, "[LOSSES]", 1));
}

// An orifice of shape 1 without height takes the diameter of its area; a
// V-notch weir its slope; a pump names its curve and starts on, an outlet
// names its rating curve; the German library scales the weir coefficient
// and converts the roughness, the English one writes both as entered.
TEST_F(Swmm5SectionsTest, RegulatorsAndTheUnitsOfTheLanguage)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    std::string file = Prepared();
    EXPECT_EQ("OR1\tK3\tK4\tBOTTOM\t0.100\t0.650\tYES\n", SectionOf(file, "[ORIFICES]"));
    EXPECT_EQ("OR1\tCIRCULAR\t1.0\t0.0\t0.0\t0.0\n", SectionOf(file, "[XSECTIONS]", 2));
    EXPECT_EQ("W1\tK3\tK4\tV-NOTCH\t0.200\t4.425\tNO\t0\n", SectionOf(file, "[WEIRS]"));
    EXPECT_EQ("W1\tTRIANGULAR\t0.600\t1.000\t2.0\t2.0\n", SectionOf(file, "[XSECTIONS]", 3));
    EXPECT_EQ("PU1\t\tK3\tK4\tTyp$A\tON\t1.000\t0.500\n", SectionOf(file, "[PUMPS]"));
    EXPECT_EQ("V1\t\tK3\tK4\t0.300\tTABULAR/DEPTH\tKurve$1\t\tNO\n", SectionOf(file, "[OUTLETS]"));
    gLanguage = 1;
    file = Prepared();
    EXPECT_EQ("W1\tK3\tK4\tV-NOTCH\t0.200\t1.500\tNO\t0\n", SectionOf(file, "[WEIRS]"));
    EXPECT_EQ(0u, SectionOf(file, "[CONDUITS]").find("P$1\tK$1$\tK2\t50.00\t1.500\t")) << file;
    EXPECT_NE(std::string::npos, SectionOf(file, "[CONDUITS]").find("P2\tK2\tK3\t50.00\t1.500\t")) << file;
}

// Drain areas: an area without a rain gauge of its own takes the design
// rain, and the network's rain gauges come before the design rains; Strickler coefficients become Manning's n, 0 stays 0; the runoff
// goes where ROUTETO's first letter says.
TEST_F(Swmm5SectionsTest, DrainAreasTakeTheirRainGauges)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    const std::string file = Prepared();
    EXPECT_EQ("A1\tE1\tK$1$\t1.200\t50.0\t80.00\t1.00\t0\nA2\tGauge$2\tK$1$\t0.500\t20.0\t40.00\t2.00\t0\n",
              SectionOf(file, "[SUBCATCHMENTS]"));
    EXPECT_EQ("A1\t0.0125\t0.0000\t0\t0\t0\tPERVIOUS\nA2\t0.0200\t0.1000\t0\t0\t0\tOUTLET\n",
              SectionOf(file, "[SUBAREAS]"));
    EXPECT_EQ("RG$1\tVOLUME\t0.0833\t1.0       \tTIMESERIES\tTS_E1\n", SectionOf(file, "[RAINGAGES]"))
        << "the rain gauges of the network";
    EXPECT_EQ("E1\tVOLUME\t0.0833\t1.0\tTIMESERIES\tTS_E1\n", SectionOf(file, "[RAINGAGES]", 1))
        << "the design rain";
}

// The prepare step: the consumer's node gets a steady inflow without a
// series, the drain-area node a dry-weather flow, no node a series, and
// no outlines are written.
TEST_F(Swmm5SectionsTest, ThePrepareStepWritesDryWeatherFlows)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    const std::string file = Prepared();
    EXPECT_EQ("K2\tFLOW\t\"\"\tFLOW\t1.0\t1.0\t0.25000000\n", SectionOf(file, "[INFLOWS]"));
    EXPECT_EQ(0u, SectionOf(file, "[DWF]").find("K$1$\tFLOW\t")) << file;
    EXPECT_EQ(std::string::npos, file.find("[Polygons]"));
    EXPECT_EQ(std::string::npos, file.find("[DWF]", file.find("[DWF]") + 1));
    EXPECT_EQ(0u, SectionOf(file, "[TIMESERIES]").find("TS_E1\t")) << "only the design rain's series";
}

// The menu export with "yes": the drain-area node's inflow is its own
// series, one value per step of the design rain up to the end of the
// simulation, and every design rain is a rain gauge; rain on the areas is
// ignored. The outlines of the drain areas are written, which the
// prepare step leaves out.
TEST_F(Swmm5SectionsTest, TheMenuExportWritesTheInflowsAsSeries)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    auto* outline = dynamic_cast<CGroupSrvr*>(mNetz->Obj(POLYGONMNGR)->GetObj(1));
    ASSERT_NE(nullptr, outline);
    ASSERT_EQ(0, outline->SetGroup(FLAMNGR, 1));
    ASSERT_NE(std::string::npos, Prepared().find("[DWF]"));
    EXPECT_EQ(std::string::npos, Prepared().find("[Polygons]")) << "the outlines only in the menu export";
    gBatchMode = 0;
    gUnattendedRun = 1;
    const fs::path target = mScratch.path() / "export.inp";
    kit::PushFileDialogAnswer(FL_CHOSEN, {target.string()});
    ASSERT_EQ(0, CheckSWMMDirs());
    ASSERT_EQ(0, ExportSWMM5Dlog()) << TraceNow();
    const std::string file = zlxtest::ScratchDir::read(target);
    EXPECT_NE(std::string::npos, file.find(" IGNORE_RAINFALL      \tYES\n"));
    EXPECT_EQ("K$1$\tFLOW\tK$1$\tFLOW\t1.0\t1.0\t0.00000000\nK2\tFLOW\t\"\"\tFLOW\t1.0\t1.0\t0.25000000\n",
              SectionOf(file, "[INFLOWS]"));
    EXPECT_EQ(std::string::npos, file.find("[DWF]"));
    const std::string series = SectionOf(file, "[TIMESERIES]");
    // Time 0, then 60 minutes in steps of 5: 13 values.
    EXPECT_EQ(0u, series.find("K$1$\t\t0.000\t0.000000\nK$1$\t\t0.0833\t")) << series;
    EXPECT_EQ(14, std::count(series.begin(), series.end(), '\n')) << series;
    EXPECT_NE(std::string::npos, series.find("K$1$\t\t1.0833\t")) << series;
    // The series in l/s, as the file's flow units say, from the runoff in
    // m3/s.
    std::vector<float> runoff(RUNOFF_STEPS, 0.0f);
    ASSERT_EQ(0, NodeRunoffSeries(1, runoff.data(), nullptr));
    ASSERT_GT(runoff[0], 0.0f);
    char first[64];
    std::snprintf(first, sizeof first, "K$1$\t\t0.0833\t%f\n", 1000.0 * double(runoff[0]));
    EXPECT_NE(std::string::npos, series.find(first)) << first << series;
    EXPECT_NE(std::string::npos, SectionOf(file, "[SUBCATCHMENTS]").find("A2\tE1\t")) << "the design rain for all";
    EXPECT_EQ("A1\t10.00000\t20.00000\nA1\t60.50000\t20.00000\nA1\t60.50000\t70.25000\n",
              SectionOf(file, "[Polygons]"))
        << "the outline of the drain area its polygon belongs to";
}

// A file that cannot be made or written to its end fails the export,
// wherever the writing stops: in the options, in the element sections or
// in the closing sections.
TEST_F(Swmm5SectionsTest, AFileThatIsNotWrittenFailsTheExport)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    const uintmax_t full = Prepared().size();
    ASSERT_GT(full, 3000u);
    for (const uintmax_t limit : {uintmax_t(600), uintmax_t(2500), full - 40}) {
        zlxtest::FileSizeLimit small(limit);
        EXPECT_NE(0, PrepareSWMM5Input()) << "limit " << limit;
    }
    fs::create_directories(mScratch.path() / "blocked.inp");
    EXPECT_NE(0, ExportSWMM5(mScratch.path().c_str(), "blocked.inp"));
}

// A network that fails the data check is not written unless the user goes
// on; an unattended run does not, and the findings stay.
TEST_F(Swmm5SectionsTest, ANetworkThatFailsTheCheckIsNotWritten)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    gBatchMode = 1;
    mNetz->GenData()->SWMSTPRPRT = 90;
    ASSERT_EQ(0, CheckSWMMDirs());
    EXPECT_EQ(-1, PrepareSWMM5Input());
    EXPECT_EQ("", WorkFile("ZolvSwmm.inp"));
    mNetz->GenData()->SWMSTPRPRT = 120;
    CFldRef length("RORL");
    ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(mNetz->Obj(LEIMNGR)->GetObj(1))->SetDouble(length, 0));
    EXPECT_EQ(-1, PrepareSWMM5Input());
    EXPECT_EQ("", WorkFile("ZolvSwmm.inp"));
    EXPECT_NE(std::string::npos, WorkFile(SWMM_FINDINGS_FILE).find("RORL = 0.000000"));
}

// The option lines: steps written as minutes and seconds (a routing step
// with a fraction of a second as seconds with decimals, which the engine
// also reads), the lines of a zero report or wet step and of runoff model
// 0 left out, date lines only for a start with a date, and the end on the
// day the run ends.
TEST_F(Swmm5SectionsTest, OptionLinesFollowTheParameters)
{
    OpenCases();
    ASSERT_FALSE(HasFatalFailure());
    GenFileParams& gen = *mNetz->GenData();
    const GenFileParams kept = gen;
    struct Case {
        const char* what;
        const char* date;
        float start, minutes, delta, report, wet;
        int runoff;
        std::vector<const char*> present, absent;
    };
    const std::vector<Case> cases = {
        {"steps", "202406010000", 6.30f, 90, 90, 120, 30, 0,
         {" START_DATE           \t06/01/2024\n", " END_DATE             \t06/01/2024\n",
          " START_TIME           \t06:30:00\n", " END_TIME             \t08:00:00\n",
          " ROUTING_STEP         \t00:01:30\n", " REPORT_STEP          \t00:02:00\n",
          " WET_STEP             \t00:00:30\n", " DRY_STEP             \t00:00:30\n"},
         {"RUNOFF_MODEL"}},
        {"no report, wet or dry step", "202406010000", 0, 60, 5, 0, 0, 0, {" ROUTING_STEP         \t00:00:05\n"},
         {"REPORT_STEP", "WET_STEP", "DRY_STEP"}},
        {"no date", "", 1.15f, 60, 5, 60, 60, 0,
         {" START_TIME           \t01:15:00\n", " REPORT_START_TIME    \t01:15:00\n",
          " END_TIME             \t02:15:00\n"},
         {"START_DATE", "END_DATE", "REPORT_START_DATE"}},
        {"past midnight", "202406010000", 23.0f, 120, 5, 60, 60, 0,
         {" END_DATE             \t06/02/2024\n", " END_TIME             \t01:00:00\n"}, {}},
        {"a routing step with a fraction of a second", "202406010000", 0, 60, 0.5f, 60, 60, 0,
         {" ROUTING_STEP         \t0.5\n"}, {}},
        {"runoff model", "202406010000", 0, 60, 5, 60, 60, 2,
         {"[OPTIONS]\n FLOW_UNITS           \tLPS\n"}, {"USE_CSV_FORMAT"}},
    };
    for (const Case& c : cases) {
        std::snprintf(gen.SETIMEDATE, sizeof gen.SETIMEDATE, "%s", c.date);
        gen.ZEITVON = c.start;
        gen.BERZEIT = c.minutes;
        gen.DELTAT = c.delta;
        gen.SWMSTPRPRT = c.report;
        gen.SWMSTPWET = c.wet;
        gen.SWMRUNOFF = c.runoff;
        const fs::path path = mScratch.path() / "options.inp";
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(0, WriteSWMM5Options(f)) << c.what;
        std::fclose(f);
        const std::string text = zlxtest::ScratchDir::read(path);
        for (const char* line : c.present)
            EXPECT_NE(std::string::npos, text.find(line)) << c.what << ": " << line << "\n" << text;
        for (const char* word : c.absent)
            EXPECT_EQ(std::string::npos, text.find(word)) << c.what << ": " << word << "\n" << text;
        if (c.runoff) {
            EXPECT_NE(std::string::npos, text.find(std::string(" RUNOFF_MODEL         \t") + GetStr1(5589 + c.runoff)))
                << text;
        }
    }
    gen = kept;
}

} // namespace
