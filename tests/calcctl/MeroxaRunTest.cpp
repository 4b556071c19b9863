// The transient gas calculation's run and results over a real network: a
// shell stand-in for the simulation script records how it was started and
// writes a result file in the simulation's layout; the result file is read
// into the node and pipe result tables and the element fields, which
// python3-dbfread reads back from the tables on disk.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/extcalc/MeroxaOut.h"
#include "SOURCE/extcalc/MeroxaRun.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusMessages.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/support/MrxOutText.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNodeResultCols = {"CLIENTID:C:24", "CLIENTTYP:I:4", "CLIENTNO:I:8", "TIME:C:8",
                                                  "ZUFLUSS:N:12:4", "PRECH:N:10:4"};
const std::vector<std::string> kPipeResultCols = {"CLIENTID:C:24", "CLIENTTYP:I:4", "CLIENTNO:I:8", "TIME:C:8",
                                                  "FLUSS:N:12:4",  "DP:N:10:4",     "VM:N:10:4"};

const char* const kTotals = "  0.100000E+03 -0.100000E+03  0.000000E+00  0.500000E+04\r\n";

// Two steps (0.5 and 1.0 hours) over three nodes and two pipes; the
// pressure line of the second step ends in blanks.
std::string TwoSteps()
{
    return zlxtest::MrxOutHead(3, 2) + zlxtest::MrxOutLine(0.5, {1.5, 1.25, 1.0}) + zlxtest::MrxOutLine(0.5, {10, -4, -6}) + zlxtest::MrxOutLine(0.5, {4, 6}) +
           zlxtest::MrxOutLine(0.5, {2.5, 3.5}) + kTotals + zlxtest::MrxOutLine(1.0, {1.75, 1.5, 1.25}, "   \r\n") +
           zlxtest::MrxOutLine(1.0, {20, -8, -12}) + zlxtest::MrxOutLine(1.0, {8, 12}) + zlxtest::MrxOutLine(1.0, {5, 7});
}

void WriteMx(const fs::path& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

class MeroxaRunTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        mSavedBase = gApplSetup.ZOLVEXDir;
        // A blank and a quote in the program directory must not split or
        // change the script's arguments.
        gApplSetup.ZOLVEXDir = mScratch.path() / "prog \"dir\"";
        fs::create_directories(gApplSetup.ZOLVEXDir);
    }
    void TearDown() override
    {
        // The run hook leaves its program to the wait for Calc.Mem.
        StopCalcTimer();
        gApplSetup.ZOLVEXDir = mSavedBase;
        CalcNetFixture::TearDown();
    }

    // Three nodes K1-K2-K3 joined by two pipes, the result tables (made
    // from their masters after they are deleted) with one record of an
    // earlier run in the node results.
    void Net()
    {
        Network(3);
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "ZUFLUSS:N:12:4",
                        "PRECH:N:10:4"},
              {{"K1", "0", "0", "ZK1", "0", "0"},
               {"K2", "10", "0", "ZK2", "0", "0"},
               {"K3", "20", "0", "ZK3", "0", "0"}});
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                        "DM:N:8:1", "FLUSS:N:12:4", "DP:N:10:4", "VM:N:10:4"},
              {{"K1", "K2", "1", "2", "ZS1", "10", "100", "0", "9", "0"},
               {"K2", "K3", "2", "3", "ZS2", "20", "100", "0", "9", "0"}});
        const fs::path master = gApplSetup.MASTERDir / "DEFAULT";
        fs::create_directories(master);
        Table(MEROXA_NODE_RESULTS, kNodeResultCols, {});
        fs::copy_file(mDir / gElementMngr->Get(MEROXA_NODE_RESULTS)->TableFileName("TEST"), master / "KNORES.DBF",
                      fs::copy_options::overwrite_existing);
        Table(MEROXA_PIPE_RESULTS, kPipeResultCols, {});
        fs::copy_file(mDir / gElementMngr->Get(MEROXA_PIPE_RESULTS)->TableFileName("TEST"), master / "LEIRES.DBF",
                      fs::copy_options::overwrite_existing);
        Table(MEROXA_NODE_RESULTS, kNodeResultCols, {{"OLD", "1", "1", "23.00", "1", "1"}});
        Open();
        ASSERT_EQ(PrepareMngr(MEROXA_NODE_RESULTS, 1, 0, 0, nullptr), 0);
        ASSERT_EQ(PrepareMngr(MEROXA_PIPE_RESULTS, 1, 0, 0, nullptr), 0);
    }

    // The rows of a table of the network as python3-dbfread reads them,
    // one line per record with the columns separated by "|".
    std::string Rows(uint16_t Typ, const char* Columns)
    {
        (void)mNetz->Flush();
        const fs::path file = mNetz->NetFilePath(Typ);
        const std::string script = std::string("import sys\nfrom dbfread import DBF\n"
                                               "for r in DBF(sys.argv[1], encoding='cp1252'):\n"
                                               "    print('|'.join(str(r[c]).strip() for c in '") +
                                   Columns + "'.split()))\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out)) << out;
        return out;
    }

    fs::path Out() const { return gApplSetup.TEMPDir / "MEROXA.OUT"; }

    fs::path mSavedBase;
};

// All nodes and pipes from an empty line 4; two steps give two records per
// element with both times, the elements keep the second step's values, the
// earlier run's record is gone and the archive mark is cleared. A pipe's
// pressure loss has no source in the file and keeps its value.
TEST_F(MeroxaRunTest, TwoStepsOfAllElementsGoIntoTheResultTablesAndTheFields)
{
    Net();
    mNetz->GenData()->ARCHRESULT = 1;
    WriteMx(Out(), TwoSteps());
    ASSERT_EQ(ReadMEROXAOut(Out().c_str()), 0) << TraceText();
    EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID CLIENTNO TIME ZUFLUSS PRECH"),
              "ZK1|1|00.30|10.0|1.5\nZK2|2|00.30|-4.0|1.25\nZK3|3|00.30|-6.0|1.0\n"
              "ZK1|1|01.00|20.0|1.75\nZK2|2|01.00|-8.0|1.5\nZK3|3|01.00|-12.0|1.25\n");
    EXPECT_EQ(Rows(MEROXA_PIPE_RESULTS, "CLIENTID CLIENTNO TIME FLUSS VM"),
              "ZS1|1|00.30|4.0|2.5\nZS2|2|00.30|6.0|3.5\nZS1|1|01.00|8.0|5.0\nZS2|2|01.00|12.0|7.0\n");
    EXPECT_EQ(Rows(KNOMNGR, "KNAM ZUFLUSS PRECH"), "K1|20.0|1.75\nK2|-8.0|1.5\nK3|-12.0|1.25\n");
    EXPECT_EQ(Rows(LEIMNGR, "ZOLVEXID FLUSS DP VM"), "ZS1|8.0|9.0|5.0\nZS2|12.0|9.0|7.0\n");
    EXPECT_EQ(mNetz->GenData()->ARCHRESULT, 0);
}

// Lines 4 and 5 naming elements: only those get records, in the listed
// order; with a pipe count of 0 each step ends after its node lines, and
// a node count of 0 skips the nodes.
TEST_F(MeroxaRunTest, ListedElementsOnlyInTheirOrder)
{
    Net();
    const std::string head = "\r\n title\r\n Anzahl Knoten und Strecken:        2        0\r\n";
    WriteMx(Out(), head + " 3 1\r\n \r\n skipped\r\n" + zlxtest::MrxOutLine(0.5, {3, 1}) + zlxtest::MrxOutLine(0.5, {30, 10}) + kTotals +
                       zlxtest::MrxOutLine(1.0, {4, 2}) + zlxtest::MrxOutLine(1.0, {40, 20}));
    ASSERT_EQ(ReadMEROXAOut(Out().c_str()), 0) << TraceText();
    EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID TIME ZUFLUSS PRECH"),
              "ZK3|00.30|30.0|3.0\nZK1|00.30|10.0|1.0\nZK3|01.00|40.0|4.0\nZK1|01.00|20.0|2.0\n");
    EXPECT_EQ(Rows(MEROXA_PIPE_RESULTS, "CLIENTID"), "");
    EXPECT_EQ(Rows(KNOMNGR, "KNAM ZUFLUSS"), "K1|20.0\nK2|0.0\nK3|40.0\n");

    WriteMx(Out(), "\r\n title\r\n Anzahl Knoten und Strecken:        0        1\r\n 9x 2 \r\n 2\r\n skipped\r\n" +
                       zlxtest::MrxOutLine(2.0, {6}) + zlxtest::MrxOutLine(2.0, {0.75}));
    ASSERT_EQ(ReadMEROXAOut(Out().c_str()), 0) << TraceText();
    EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID TIME ZUFLUSS"), "ZK2|00.00|0.0\n") << "9x is no number, 2 is";
    EXPECT_EQ(Rows(MEROXA_PIPE_RESULTS, "CLIENTID TIME FLUSS VM"), "ZS2|02.00|6.0|0.75\n");
}

// A node count of 0 in line 3 takes the network's nodes unchecked; a file
// that ends after the node lines of a step stores no records for that step
// but leaves its node values in the nodes.
TEST_F(MeroxaRunTest, AStepCutBeforeItsPipesReachesOnlyTheFields)
{
    Net();
    WriteMx(Out(), zlxtest::MrxOutHead(0, 2) + zlxtest::MrxOutLine(0.5, {1.5, 1.25, 1.0}) + zlxtest::MrxOutLine(0.5, {10, -4, -6}) + zlxtest::MrxOutLine(0.5, {4, 6}) +
                       zlxtest::MrxOutLine(0.5, {2.5, 3.5}) + kTotals + zlxtest::MrxOutLine(1.0, {1.75, 1.5, 1.25}) +
                       zlxtest::MrxOutLine(1.0, {20, -8, -12}));
    ASSERT_EQ(ReadMEROXAOut(Out().c_str()), 0) << TraceText();
    EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID TIME"), "ZK1|00.30\nZK2|00.30\nZK3|00.30\n");
    EXPECT_EQ(Rows(KNOMNGR, "KNAM ZUFLUSS PRECH"), "K1|20.0|1.75\nK2|-8.0|1.5\nK3|-12.0|1.25\n");
    EXPECT_EQ(Rows(LEIMNGR, "ZOLVEXID FLUSS"), "ZS1|4.0\nZS2|6.0\n");
}

// A file whose header or lists cannot be used fails and changes nothing:
// the earlier results stay, the fields and the archive mark too.
TEST_F(MeroxaRunTest, ABadHeaderOrCountChangesNothing)
{
    Net();
    mNetz->GenData()->ARCHRESULT = 1;
    const std::string values = zlxtest::MrxOutLine(0.5, {1, 2, 3}) + zlxtest::MrxOutLine(0.5, {4, 5, 6});
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"two lines only", "\r\n title\r\n"},
        {"no ':' in line 3", "\r\n title\r\n Anzahl Knoten und Strecken 3 2\r\n \r\n" + values},
        {"one count", "\r\n title\r\n Anzahl Knoten und Strecken: 3\r\n \r\n" + values},
        {"negative count", "\r\n title\r\n Anzahl: 3 -2\r\n 1\r\n\r\n x\r\n" + values},
        {"node count", zlxtest::MrxOutHead(4, 2) + values},
        {"pipe count", zlxtest::MrxOutHead(3, 1) + values},
        {"unknown node", "\r\n title\r\n Anzahl: 1 0\r\n 7\r\n\r\n x\r\n" + values},
        {"unknown pipe", "\r\n title\r\n Anzahl: 1 1\r\n 1\r\n 3\r\n x\r\n" + values},
    };
    for (const auto& c : cases) {
        WriteMx(Out(), c.text);
        EXPECT_EQ(ReadMEROXAOut(Out().c_str()), -1) << c.why;
        EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID TIME"), "OLD|23.00\n") << c.why;
        EXPECT_EQ(Rows(KNOMNGR, "ZUFLUSS"), "0.0\n0.0\n0.0\n") << c.why;
        EXPECT_EQ(mNetz->GenData()->ARCHRESULT, 1) << c.why;
    }
    EXPECT_EQ(ReadMEROXAOut((gApplSetup.TEMPDir / "missing.out").c_str()), -1);
}

// One value line: blanks at its end, a carriage return and a token that
// is no number end it; a value beyond the list stores nothing; the end of
// the file gives 0.
TEST_F(MeroxaRunTest, ValueLines)
{
    MEROXAResultList nodes(3), pipes(1);
    const struct {
        const char* line;
        int type;
        int start;
        int stored;
    } cases[] = {
        {"     0.500  0.1E+01  0.2E+01\n", 1, 0, 2},
        {"     0.500  0.1E+01  0.2E+01    \t \r\n", 1, 0, 2},
        {"     0.500  0.1E+01 x 0.2E+01\n", 2, 1, 1},
        {"     0.500\n", 3, 0, 0},
        {"  abc  0.1\n", 1, 0, 0},
        {"     0.500  0.1E+01  0.2E+01\n", 4, 0, 0},
        {"     0.500  nan\n", 3, 0, 0},
        {"", 1, 0, 0},
    };
    for (const auto& c : cases) {
        const fs::path path = mScratch.path() / "line.txt";
        WriteMx(path, c.line);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadMEROXAOutLine(file, c.type, nodes, pipes, c.start), c.stored) << c.line;
        std::fclose(file);
    }
    EXPECT_FLOAT_EQ(float(nodes[0].ValC), 1.0f);
    EXPECT_FLOAT_EQ(float(nodes[1].ValC), 2.0f);
    EXPECT_FLOAT_EQ(float(nodes[1].ValA), 1.0f);
    EXPECT_FLOAT_EQ(nodes[1].Time, 0.5f);
    EXPECT_NE(TraceText().find("StartIndex + x - 1 < pipeRes.size()"), std::string::npos);
}

// The script (found whatever the case of its name) gets its own path, the
// program directory and the work directory as three arguments and runs in
// the work directory; the results of an earlier run are gone before it
// starts; it deletes Calc.Mem, and the read hook reads what it wrote.
TEST_F(MeroxaRunTest, TheScriptRunsInTheWorkDirectoryAndItsResultsAreRead)
{
    Net();
    const fs::path program = gApplSetup.ZOLVEXDir / "meroxa";
    fs::create_directories(program);
    WriteMx(program / "fixture.out", TwoSteps());
    const fs::path script = program / "ZLXROXA.SH";
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ printf '%s\\n' \"$PWD\" \"$0\" \"$@\"; [ -e MEROXA.OUT ] && echo old; } > args.tmp\n"
                             "cp \"$1/fixture.out\" MEROXA.OUT\n"
                             "printf 'listing\\n' > MEROXA.PRN\n"
                             "mv args.tmp args.txt\n"
                             "rm -f Calc.Mem\n";
    fs::permissions(script, fs::perms::owner_all);
    (void)MEROXAPrepare();
    ASSERT_EQ(MeroxaProgramDir(), program);
    const fs::path work = MeroxaWorkDir();
    ASSERT_EQ(work, CalcTempDir());
    WriteMx(work / "MEROXA.OUT", "old results\r\n");
    WriteMx(work / "Calc.Mem", "running\r\n");
    ASSERT_EQ(MEROXARun(), 0) << TraceText();
    for (int i = 0; i < 200 && (!fs::exists(work / "args.txt") || fs::exists(work / "Calc.Mem")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(zlxtest::ScratchDir::read(work / "args.txt"),
              work.string() + "\n" + script.string() + "\n" + program.string() + "\n" + work.string() + "\n");
    EXPECT_FALSE(fs::exists(work / "Calc.Mem"));
    ASSERT_EQ(MEROXAReadResults(), 0) << TraceText();
    EXPECT_EQ(Rows(LEIMNGR, "ZOLVEXID FLUSS VM"), "ZS1|8.0|5.0\nZS2|12.0|7.0\n");
}

// A missing script shows text 2756 with its path and starts nothing; a
// result file that cannot be used fails the read hook.
TEST_F(MeroxaRunTest, AMissingScriptStartsNothingAndABadFileFailsTheReadHook)
{
    Net();
    (void)MEROXAPrepare();
    const fs::path script = gApplSetup.ZOLVEXDir / "MEROXA" / "ZlxROXA.sh";
    ASSERT_EQ(MeroxaProgramDir(), script.parent_path());
    EXPECT_EQ(MEROXARun(), -1);
    char text[1200];
    std::snprintf(text, sizeof text, GetStr1(2756), script.c_str());
    EXPECT_NE(TraceText().find(text), std::string::npos) << TraceText();
    WriteMx(MeroxaWorkDir() / "MEROXA.OUT", zlxtest::MrxOutHead(5, 2));
    EXPECT_EQ(MEROXAReadResults(), -1);
    EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID"), "OLD\n");
}

// At the end of the calculation a result file that cannot be used fails
// the calculation with the one failure message of the end processing, and
// the earlier results stay.
TEST_F(MeroxaRunTest, AFailedReadingFailsTheCalculationWithOneMessage)
{
    Net();
    (void)MEROXAPrepare();
    WriteMx(MeroxaWorkDir() / "MEROXA.OUT", zlxtest::MrxOutHead(3, 5));
    const auto count = [](const std::string& Text, const std::string& What) {
        size_t n = 0;
        for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
            ++n;
        return n;
    };
    const std::string failed = GetStr1(1309);
    const std::string before = TraceText();
    StatusResetMaxClass();
    gCalcRunState.Sync = 1;
    UseTransientGasMedium();
    ::CalcEnd(-1);
    const std::string after = TraceText();
    EXPECT_EQ(StatusMaxClass(), STATUS_ERROR);
    EXPECT_EQ(count(after, failed), count(before, failed) + 1) << after.substr(before.size());
    EXPECT_EQ(count(after, "==>> MessageDlog"), count(before, "==>> MessageDlog")) << after.substr(before.size());
    EXPECT_EQ(Rows(MEROXA_NODE_RESULTS, "CLIENTID"), "OLD\n");
}

// The built-in exchange "$MEROXA" prepares and starts nothing, even with a
// script in place.
TEST_F(MeroxaRunTest, TheBuiltinExchangeStartsNothing)
{
    Net();
    const fs::path program = gApplSetup.ZOLVEXDir / "MEROXA";
    fs::create_directories(program);
    std::ofstream(program / "ZlxROXA.sh") << "#!/bin/sh\ntouch started.txt\n";
    fs::permissions(program / "ZlxROXA.sh", fs::perms::owner_all);
    (void)BuiltinImex("$MEROXA", 0, 0);
    EXPECT_EQ(MeroxaProgramDir(), program);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(MeroxaWorkDir() / "started.txt"));
}

} // namespace
