// The older storm-water model's results over a real network: the printed
// output, written here in the engine's English and German layout, goes
// into the junction and conduit fields (read back from disk with
// dbfread); one out of the network's order fails the run and leaves the
// tables as they were; the time series fills the result tables; and a
// whole run goes through the hooks with a stand-in engine script that
// answers the card file with such an output.
#include "tests/extcalc/SwmmFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/extcalc/Swmm4Cards.h"
#include "SOURCE/extcalc/Swmm4Results.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/PrepareMngr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kNodeResultFields =
    "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(8); WSTAND N(10,3); WSTANDNN N(10,3); "
    "GEOH N(10,3); INVERT N(10,3)";
constexpr const char* kPipeResultFields =
    "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(8); FLUSS N(12,4); VM N(10,4)";

// What the printed output holds for junction J (1..4) and conduit C
// (1..3), as the engine reports it; conduit 2 is reported reversed.
struct PrintedOutput {
    bool German = false;
    // The final depths list junction 2 before junction 1.
    bool OutOfOrder = false;
    // The output ends before the conduit statistics.
    bool Truncated = false;

    std::string Text() const
    {
        const bool g = German;
        std::string t = g ? " EXTRAN Transportblock\n" : " EXTRAN transport block\n";
        t += " Haltung # 2 wurde gedreht\n\n";
        t += g ? " *** End-Zustand ***\n" : " *** FINAL MODEL CONDITION ***\n";
        t += g ? " Schacht / Stauhoehe / Gesamthoehe\n" : " JUNCTION / DEPTH  / ELEVATION\n";
        t += OutOfOrder ? "     2 /   0.600*/  99.100     1 /   0.500 /  99.500\n"
                        : "     1 /   0.500 /  99.500     2 /   0.600*/  99.100\n";
        t += "     3 /   0.100 /  98.100     4 /   0.000 /  97.500\n\n";
        t += g ? " Haltung/      Fluss\n" : " CONDUIT/       FLOW\n";
        t += "     1 /   0.0120     2 /   0.0340     3 /   0.0560\n";
        t += g ? " Haltung/ Geschwind\n" : " CONDUIT/   VELOCITY\n";
        t += "     1 /   0.80     2 /   1.10\n     3 /   1.30\n\n";
        t += g ? " * Schachtzufluss, Abfluss oder Ueberflutung *\n" : " * JUNCTION INFLOW, OUTFLOW OR STREET FLOODING *\n";
        t += " ------------\n";
        t += "        1      12.5000000\n        3       4.2500000\n";
        t += " ------------\n";
        t += "        4      16.7500000\n";
        t += " ********\n";
        t += " Gesamte Ueberflutmenge von Schacht 2     12.500 m3\n";
        t += " Gesamte Ueberflutmenge von Schacht 2     30.000 m3\n";
        t += " Gesamte Ueberflutmenge von Schacht 2     20.000 m3\n\n";
        t += g ? " Statistik: Schachtdaten\n" : " *   J U N C T I O N   S U M M A R Y   S T A T I S T I C S  *\n";
        t += " ------------\n";
        for (int j = 1; j <= 4; ++j) {
            char row[200];
            // fields 2..12; 6 the largest filling, 9 the surcharge, 11
            // its time, 12 the time flooded
            std::snprintf(row, sizeof row, " %8d 1 2 3 4 %d.60 6 7 %d.90 9 %d.11 %d.12\n", j, j, j, j, j);
            t += row;
        }
        if (Truncated)
            return t;
        t += "\n";
        t += g ? " Statistik: Haltungsdaten\n" : "*   C O N D U I T   S U M M A R Y   S T A T I S T I C S   *\n";
        t += " ------------\n";
        for (int c = 1; c <= 3; ++c) {
            char row[200];
            // fields 2 design flow, 3 design velocity, 5 largest flow, 8
            // largest velocity
            std::snprintf(row, sizeof row, " %7d %d.02 %d.03 4 %d.05 6 7 %d.08\n", c, c, c, c, c);
            t += row;
        }
        t += "\n End of the run\n";
        return t;
    }
};

class Swmm4ResultsTest : public SwmmFixture {
protected:
    static constexpr const char* kNodeFields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); GEOH N(10,3); "
        "INVERT N(10,3); SWMMPRINT C(4); WSTAND N(10,3); WSTANDNN N(10,3); BERZUFLUSS N(12,4); BERABFLUSS N(12,4); "
        "MAXYSUR N(10,3); MAXFILL N(8,3); SURCHARGE N(8,3); TSURCHARGE N(8,3); TFLOOD N(8,3)";
    static constexpr const char* kPipeFields =
        "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); NKLASS N(4,0); HOEHE N(8,1); RORL N(10,2); "
        "RAU N(8,3); SWMMPRINT C(4); FLUSS N(12,4); VM N(10,4); DESFLOW N(12,4); DESVELOC N(10,4); "
        "MAXFLOW N(12,4); MAXVELOC N(10,4)";

    void SetUp() override
    {
        SwmmFixture::SetUp();
        MakeSwmmDir();
    }

    static std::string NodeRow(int N, double Ground, double Invert, const char* Status, const char* Print)
    {
        char row[300];
        std::snprintf(row, sizeof row, "('K%d', %d, 0, 0, '%s', %g, %g, '%s', 7, 7, 7, 7, 7, 7, 7, 7, 7)", N, N,
                      Status, Ground, Invert, Print);
        return row;
    }

    // Junctions K1..K4 (K4 the outfall; K1 and K3 printed), conduits
    // K1-K2 (printed), K2-K3, K3-K4; every result field holds 7 from
    // before, and the result tables hold an earlier run's record.
    void OpenNet4()
    {
        const std::string m = gMediaList->Get('S', 1) ? gMediaList->Get('S', 1)->Key : "DEFAULT";
        for (const fs::path& master : {gApplSetup.MASTERDir / m, gApplSetup.MASTERDir / "DEFAULT"}) {
            fs::create_directories(master);
            zlxtest::WriteDbfTables(master, {{"KNORES.DBF", kNodeResultFields, {}}, {"LEIRES.DBF", kPipeResultFields, {}}});
        }
        OpenSwmm({NodeRow(1, 101, 99, "", "L"), NodeRow(2, 100.5, 98.5, "", ""), NodeRow(3, 100, 98, "", "+"),
                  NodeRow(4, 99.5, 97.5, "?", "")},
                 {{"STEST.DBF", kPipeFields,
                   {"('K1', 'K2', 1, 2, 1, 300, 50, 1.5, 'L', 7, 7, 7, 7, 7, 7)",
                    "('K2', 'K3', 2, 3, 1, 300, 50, 1.5, '', 7, 7, 7, 7, 7, 7)",
                    "('K3', 'K4', 3, 4, 1, 300, 50, 1.5, '', 7, 7, 7, 7, 7, 7)"}},
                  {GetElementDesc(63)->TableFileName("TEST"), kNodeResultFields, {"('OLD', 1, 1, '23.00', 1, 1, 1, 1)"}},
                  {GetElementDesc(64)->TableFileName("TEST"), kPipeResultFields, {}}},
                 kNodeFields);
        if (HasFatalFailure())
            return;
        mNetz->GenData()->DELTAT = 60;
        mNetz->GenData()->BERZEIT = 60;
        mNetz->GenData()->ARCHRESULT = 1;
        ASSERT_EQ(0, CheckSWMMDirs());
    }

    void WriteWork(const char* Name, const std::string& Text) { std::ofstream(gApplSetup.TEMPDir / Name) << Text; }

    // Columns of a table on disk as python3-dbfread reads them, one line
    // per record.
    std::string OnDisk(uint16_t Typ, const char* Columns)
    {
        (void)mNetz->Flush();
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1]):
    print(' '.join(str(r[c]).strip() if isinstance(r[c], str) else '%g' % r[c] if r[c] is not None else '-'
                   for c in sys.argv[2].split()))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mNetz->NetFilePath(Typ).string(), Columns},
                                         out))
            << out;
        return out;
    }

    static constexpr const char* kNodeColumns =
        "WSTAND WSTANDNN BERZUFLUSS BERABFLUSS MAXYSUR MAXFILL SURCHARGE TSURCHARGE TFLOOD";
    static constexpr const char* kPipeColumns = "FLUSS VM DESFLOW DESVELOC MAXFLOW MAXVELOC";
};

// The English and the German printed output give the same fields: the
// final depth and level of each junction, the inflow and outflow where the
// table names them (empty elsewhere), the larger of the flood volumes of
// junction 2, the junction statistics; the final flows and velocities and
// the statistics of the conduits, those of the reversed conduit 2 with
// the opposite sign.
TEST_F(Swmm4ResultsTest, TheEnglishAndTheGermanPrintedOutputFillTheFields)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    for (const bool german : {false, true}) {
        PrintedOutput out;
        out.German = german;
        WriteWork(SWMM4_PRINTED_OUTPUT, out.Text());
        ASSERT_EQ(0, ReadSWMM4Output()) << TraceNow();
        EXPECT_EQ("0.5 99.5 12.5 - 0 1.6 1.9 1.11 1.12\n"
                  "0.6 99.1 - - 30 2.6 2.9 2.11 2.12\n"
                  "0.1 98.1 4.25 - 0 3.6 3.9 3.11 3.12\n"
                  "0 97.5 - 16.75 0 4.6 4.9 4.11 4.12\n",
                  OnDisk(KNOMNGR, kNodeColumns))
            << (german ? "German" : "English");
        EXPECT_EQ("0.012 0.8 1.02 1.03 1.05 1.08\n"
                  "-0.034 -1.1 -2.02 -2.03 -2.05 -2.08\n"
                  "0.056 1.3 3.02 3.03 3.05 3.08\n",
                  OnDisk(LEIMNGR, kPipeColumns))
            << (german ? "German" : "English");
    }
}

// A printed output whose lists do not follow the network's order stops
// at the first mismatch with its message, and so does one that ends
// before its last section: the run counts as failed and no field of the
// junctions or conduits is touched.
TEST_F(Swmm4ResultsTest, AnOutputThatDoesNotFitTheNetworkFailsTheRun)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    const std::string nodesBefore = OnDisk(KNOMNGR, kNodeColumns);
    const std::string pipesBefore = OnDisk(LEIMNGR, kPipeColumns);
    const fs::path path = gApplSetup.TEMPDir / SWMM4_PRINTED_OUTPUT;
    struct Case {
        const char* what;
        PrintedOutput out;
        std::string message;
    };
    PrintedOutput swapped;
    swapped.OutOfOrder = true;
    PrintedOutput truncated;
    truncated.German = true;
    truncated.Truncated = true;
    const Case cases[] = {
        {"out of order", swapped,
         "NodeNo mismatch in file " + path.string() +
             " Line 6 found:\n     2 /   0.600 /  99.100     1 /   0.500 /  99.500\nExpected No 1"},
        {"truncated", truncated, "Nodesection in " + path.string() + " not found"},
    };
    for (const Case& c : cases) {
        SetCalcFailed(0);
        WriteWork(SWMM4_PRINTED_OUTPUT, c.out.Text());
        const size_t before = TraceNow().size();
        EXPECT_EQ(-1, ReadSWMM4Output()) << c.what;
        EXPECT_NE(TraceNow().find(c.message, before), std::string::npos) << c.what << "\n" << TraceNow().substr(before);
        EXPECT_EQ(1, LastDriverRunFailed()) << c.what;
        EXPECT_EQ(nodesBefore, OnDisk(KNOMNGR, kNodeColumns)) << c.what;
        EXPECT_EQ(pipesBefore, OnDisk(LEIMNGR, kPipeColumns)) << c.what;
    }
    SetCalcFailed(0);
    fs::remove(path);
    EXPECT_EQ(-1, ReadSWMM4Output());
    EXPECT_NE(TraceNow().find(path.string()), std::string::npos);
}

// The time series: one record per step and printed object with its
// reference and the time (3600 s is one hour); the junctions' records
// carry their ground and invert. The earlier run's record is gone and the
// network no longer counts as holding archived results.
TEST_F(Swmm4ResultsTest, TheTimeSeriesFillsTheResultTables)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    WriteWork(SWMM4_TIME_SERIES, "1 2 1 0\nnames of the junctions\nnames of the conduits\n"
                                 "1800 0 0.5 99.5 0.1 98.1 0.012 0.8\n"
                                 "3600 0 0.55 99.55 0.15 98.15 0.013 0.9\n");
    ASSERT_EQ(0, ReadSWMM4TimeSeries()) << TraceNow();
    EXPECT_EQ("NODE K1 1 00.30 0.5 99.5 101 99\n"
              "NODE K3 1 00.30 0.1 98.1 100 98\n"
              "NODE K1 1 01.00 0.55 99.55 101 99\n"
              "NODE K3 1 01.00 0.15 98.15 100 98\n",
              OnDisk(63, "CLIENTID CLIENTTYP TIME WSTAND WSTANDNN GEOH INVERT"));
    EXPECT_EQ("1 00.30 0.012 0.8\n1 01.00 0.013 0.9\n", OnDisk(64, "CLIENTNO TIME FLUSS VM"));
    EXPECT_EQ(0, mNetz->GenData()->ARCHRESULT);
}

// Without junction and conduit columns no line is skipped and no record
// written; a line with more columns than the print lists stops the read
// with its message and keeps the records before it; a header of fewer
// than four numbers is refused before the old results go.
TEST_F(Swmm4ResultsTest, TheColumnsOfTheTimeSeriesMustFitThePrintLists)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    WriteWork(SWMM4_TIME_SERIES, "1 2 1\n3600 0 0.5 99.5\n");
    EXPECT_EQ(-1, ReadSWMM4TimeSeries());
    EXPECT_EQ("OLD\n", OnDisk(63, "CLIENTID"));

    WriteWork(SWMM4_TIME_SERIES, "1 0 0 0\n3600 0\n7200 0\n");
    ASSERT_EQ(0, ReadSWMM4TimeSeries()) << TraceNow();
    EXPECT_EQ("", OnDisk(63, "CLIENTID"));
    EXPECT_EQ("", OnDisk(64, "CLIENTID"));

    WriteWork(SWMM4_TIME_SERIES, "1 2 1 0\na\nb\n3600 0 0.5 99.5 0.1 98.1 0.012 0.8 0.2 0.3\n");
    ASSERT_EQ(0, ReadSWMM4TimeSeries()) << TraceNow();
    EXPECT_NE(TraceNow().find("Invalid column 3 in " + (gApplSetup.TEMPDir / SWMM4_TIME_SERIES).string() +
                              " Line 4 (3 Clmns)"),
              std::string::npos);
    EXPECT_EQ("NODE K1\nNODE K3\n", OnDisk(63, "CLIENTID"));
    EXPECT_EQ("1\n", OnDisk(64, "CLIENTNO"));
}

// A whole run through the hooks: the prepare hook writes the card file,
// the run hook starts the stand-in engine script, which takes the card
// file and answers with a printed output and a time series, and the read
// hook, once the script has removed Calc.Mem, takes both into the tables.
TEST_F(Swmm4ResultsTest, AWholeRunGoesFromTheCardFileToTheResultTables)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    const fs::path prog = gApplSetup.ZOLVEXDir / SWMM_PROGRAM_DIR;
    std::ofstream(prog / SWMM4_HEADER_TEMPLATE) << "A1 'x'\nB1 <NTCYC> <DELT>\n";
    std::ofstream(prog / "printed.txt") << PrintedOutput{}.Text();
    std::ofstream(prog / "series.txt") << "1 2 1 0\na\nb\n3600 0 0.5 99.5 0.1 98.1 0.012 0.8\n";
    const fs::path script = prog / SWMM4_SCRIPT;
    std::ofstream(script) << "#!/bin/sh\ncp ZolvSwmm.Dat engine-input.txt && cp \"$1/printed.txt\" ZOLVSWMM.OUT && "
                             "cp \"$1/series.txt\" Fort10.\nrm -f Calc.Mem\n";
    fs::permissions(script, fs::perms::owner_all);
    const int savedBatch = gBatchMode;
    gBatchMode = 1;
    ASSERT_EQ(0, PrepareSWMMRun()) << TraceNow();
    gBatchMode = savedBatch;
    const fs::path work = gApplSetup.TEMPDir;
    std::ofstream(work / "Calc.Mem") << "running\n";
    ASSERT_EQ(0, RunSWMM()) << TraceNow();
    for (int i = 0; i < 400 && fs::exists(work / "Calc.Mem"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    StopCalcTimer();
    ASSERT_FALSE(fs::exists(work / "Calc.Mem"));
    EXPECT_NE(WorkFile("engine-input.txt").find("\nC1 '3' '3' '4' "), std::string::npos) << WorkFile("engine-input.txt");
    ASSERT_EQ(0, ReadSWMMResults()) << TraceNow();
    EXPECT_EQ("0.5 99.5\n0.6 99.1\n0.1 98.1\n0 97.5\n", OnDisk(KNOMNGR, "WSTAND WSTANDNN"));
    EXPECT_EQ("0.012 1.05\n-0.034 -2.05\n0.056 3.05\n", OnDisk(LEIMNGR, "FLUSS MAXFLOW"));
    EXPECT_EQ("NODE K1 01.00 0.5\nNODE K3 01.00 0.1\n", OnDisk(63, "CLIENTID TIME WSTAND"));
    EXPECT_EQ("1 01.00 0.012\n", OnDisk(64, "CLIENTNO TIME FLUSS"));
}

} // namespace
