// The reorganisation's node pass, link pass, parallel numbers, consumer
// offsets and the interpolation of node coordinates, on tables written by
// python3-dbf and read back with dbfread.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgInterp.h"
#include "SOURCE/netfiles/ReorgLinks.h"
#include "SOURCE/netfiles/ReorgNodes.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Question.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kNodes = 1;
constexpr int kPipes = 2;
constexpr int kConsumers = 5;
constexpr int kHouses = 8;
constexpr int kGenParams = 12;
constexpr int kMeters = 36;

// One table to write: its element type, python3-dbf column list and rows.
struct Tab {
    int typ;
    std::string columns;
    std::string rows;
};

class ReorgPassTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        Interactive();
    }
    void TearDown() override
    {
        ClearGlobalConList();
        gReorData.Init(0);
        NetFilesFixture::TearDown();
    }

    std::filesystem::path PathOf(int typ) { return NetFileName(uint16_t(typ), "TEST", mDir); }

    // Writes the tables in one python3-dbf run.
    void Write(const std::vector<Tab>& tabs)
    {
        std::string script = "import dbf, os\n";
        for (const Tab& t : tabs) {
            // dbf names a table .dbf; some types keep another extension.
            const std::string made = (mDir / ("made" + std::to_string(t.typ) + ".dbf")).string();
            script += "t = dbf.Table(r'" + made + "', '" + t.columns +
                      "', codepage='cp1252')\n"
                      "t.open(dbf.READ_WRITE)\n"
                      "for r in [" + t.rows + "]:\n"
                      "    t.append(r)\n"
                      "t.close()\n"
                      "os.replace(r'" + made + "', r'" + PathOf(t.typ).string() + "')\n";
        }
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    }

    // The records as dbfread sees them, without the field lines.
    std::string Records(int typ)
    {
        std::string all = zlxtest::ReadDbfWithDbfread(PathOf(typ));
        std::string recs;
        size_t at = 0;
        while (at < all.size()) {
            const size_t end = all.find('\n', at);
            const std::string line = all.substr(at, end - at);
            if (line.rfind("F ", 0) != 0)
                recs += line + "\n";
            at = end == std::string::npos ? all.size() : end + 1;
        }
        return recs;
    }

    int32_t ReadNodes()
    {
        int32_t count = -1;
        EXPECT_EQ(0, ReorgReadKno("TEST", mDir, kNodes, count));
        return count;
    }

    // The questions put since the log was last taken. Without a status
    // window and an open network the status list shows its lines as
    // messages with an OK button; those are no questions of the passes.
    static std::vector<std::string> Questions()
    {
        std::vector<std::string> asked;
        for (const std::string& line : kit::TakeQuestionLog())
            if (line.rfind("==>> Ask:", 0) == 0 && line.find("\" [OK|") == std::string::npos)
                asked.push_back(line);
        return asked;
    }
};

const char* const kNodeCols = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(10,3)";

// Values put into one record after another all land, and a value read
// after a put on another record is that record's own.
TEST_F(ReorgPassTest, PutsAndGetsOnRecordAfterRecord)
{
    Write({{kNodes, kNodeCols, "('K1', 0, 0, 0), ('K2', 0, 0, 0), ('K3', 0, 0, 0)"}});
    ASSERT_FALSE(HasFatalFailure());
    CDbObj table;
    ASSERT_EQ(0, table.Open(PathOf(kNodes).c_str(), 0));
    CFldRef x("XRECHTS");
    for (int32_t r = 0; r < 3; ++r)
        dPutRecFld(&table, r, x, 10.0 * (r + 1));
    EXPECT_EQ(20, lGetRecFld(&table, 1, x));
    dPutRecFld(&table, 0, x, 5);
    EXPECT_EQ(30.0, dGetRecFld(&table, 2, x));
    ASSERT_EQ(0, table.Flush() < 0 ? -1 : 0);
    table.Close();
    EXPECT_EQ("R K1|5.0|0.0|0.0\nR K2|20.0|0.0|0.0\nR K3|30.0|0.0|0.0\n", Records(kNodes));
}

// Duplicate names: the answers decide, names ignore case, kept nodes are
// numbered 1..n and the table is packed.
TEST_F(ReorgPassTest, NodePassNumbersNodesAndRemovesDuplicates)
{
    struct Case {
        const char* rows;
        int answer;
        int result;
        int32_t count;
        const char* records;
    } const cases[] = {
        // Second button: this and every later duplicate deleted, one question.
        {"('A', 1, 1, 0), ('B', 2, 2, 0), ('A', 3, 3, 0), ('a', 4, 4, 0)", 1, 0, 2,
         "R A|1.0|1.0|0.0\nR B|2.0|2.0|0.0\n"},
        // Third button deletes this one; k1 after K1 is a duplicate.
        {"('K1', 1, 1, 0), ('k1', 2, 2, 0)", 2, 0, 1, "R K1|1.0|1.0|0.0\n"},
        // First button cancels the pass and nothing is packed.
        {"('K1', 1, 1, 0), ('K1', 2, 2, 0)", 0, -1, 2, "R K1|1.0|1.0|0.0\nR K1|2.0|2.0|0.0\n"},
    };
    for (const Case& c : cases) {
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        std::filesystem::remove(PathOf(kNodes));
        Write({{kNodes, kNodeCols, c.rows}});
        ASSERT_FALSE(HasFatalFailure());
        kit::TakeQuestionLog();
        kit::PushScriptedAnswer(c.answer);
        int32_t count = -1;
        EXPECT_EQ(c.result, ReorgReadKno("TEST", mDir, kNodes, count)) << c.rows;
        EXPECT_EQ(c.count, count) << c.rows;
        EXPECT_EQ(c.records, Records(kNodes)) << c.rows;
        kit::ClearScriptedAnswers();
    }
    EXPECT_EQ(1, gReorData.nameIndex.Find("K1")->number);
}

TEST_F(ReorgPassTest, NodePassCountsAndNumbersAfterSecondButton)
{
    Write({{kNodes, kNodeCols, "('A', 1, 1, 0), ('B', 2, 2, 0), ('A', 3, 3, 0), ('A', 4, 4, 0)"}});
    ASSERT_FALSE(HasFatalFailure());
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(2, ReadNodes());
    EXPECT_EQ(1, gReorData.nameIndex.Find("a")->number);
    EXPECT_EQ(2, gReorData.nameIndex.Find("B")->number);
    EXPECT_EQ(2, gReorData.dupNodesDeleted);
    EXPECT_EQ(2, gReorData.packedAway);
    EXPECT_EQ(1, gReorData.deleteAllDuplicates);
    EXPECT_EQ(0, gReorData.interpolate);
}

// Only a node whose two coordinates are both 0 asks for interpolation.
TEST_F(ReorgPassTest, BothCoordinatesZeroSetInterpolation)
{
    struct Case {
        const char* rows;
        int interpolate;
    } const cases[] = {{"('K1', 0, 0, 0)", 1}, {"('K1', 0, 5, 0)", 0}, {"('K1', 5, 0, 0)", 0}};
    for (const Case& c : cases) {
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        std::filesystem::remove(PathOf(kNodes));
        Write({{kNodes, kNodeCols, c.rows}});
        ASSERT_FALSE(HasFatalFailure());
        kit::PushScriptedAnswer(0); // yes to the interpolation
        ReadNodes();
        EXPECT_EQ(c.interpolate, gReorData.interpolate) << c.rows;
        kit::ClearScriptedAnswers();
    }
}

// OTHERNODE: R5 -> 5, else VR5, else 0; ABNCOUNT from the consumers
// counted; a blank SUPPLY becomes true, a false one stays.
TEST_F(ReorgPassTest, PartnerNodesConsumerCountsAndSupply)
{
    Write({{kNodes, "KNAM C(20); OTHERNODE N(8,0); ABNCOUNT N(8,0); SUPPLY L",
            "('5', 9, 9, None), ('R5', 9, 9, False), ('VR6', 9, 9, None), ('R6', 9, 9, None), ('R7', 9, 9, None)"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(5, ReadNodes());
    gReorData.nameIndex.Find("5")->supply = 1;
    gReorData.nameIndex.Find("5")->consumerCount = 3;
    gReorData.nameIndex.Find("R5")->supply = 1;
    EXPECT_EQ(0, ReorgOtherNode("TEST", mDir, kNodes));
    EXPECT_EQ(0, ReorgKnoCounts("TEST", mDir, kNodes));
    EXPECT_EQ("R 5|2|3|True\nR R5|1|0|False\nR VR6|0|0|\nR R6|3|0|\nR R7|0|0|\n", Records(kNodes));
}

// A stale ENDNR is corrected, a 0 coordinate of an end (pipes keep them in
// XRA, YHA, XRB and YHB) is filled from the node, a non-zero one stays, and
// the node counts the end.
TEST_F(ReorgPassTest, LinkEndsTakeNodeNumbersAndCoordinates)
{
    Write({{kNodes, kNodeCols, "('K1', 10, 20, 0), ('K2', 30, 40, 0)"},
           {kPipes, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); XRA N(12,3); YHA N(12,3); "
                    "XRB N(12,3); YHB N(12,3)",
            "('K1', 'K2', 0, 99, 0, 0, 0, 7)"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, ReadNodes()));
    EXPECT_EQ("R K1|K2|1|2|10.0|20.0|30.0|7.0\n", Records(kPipes));
    EXPECT_EQ(1, gReorData.nameIndex.Find("K2")->linkCount);
    EXPECT_EQ(0, gReorData.freeLinkEnds);
}

// Node names that name no node, on meters (consumers and links keep such
// names for the orphan decision): asked once per type; yes empties them
// (counted as cleared), no leaves them to the orphan decision, whose
// fourth answer keeps them with their number emptied.
TEST_F(ReorgPassTest, DanglingNodeNames)
{
    struct Case {
        std::vector<int> answers;
        int32_t cleared;
        size_t questions;
        const char* records;
    } const cases[] = {
        {{0}, 2, 1, "R |0\nR |0\nR K1|1\n"},
        // The 0 answers the status line of the first answer.
        {{1, 0, 3}, 0, 2, "R NOPE|\nR NIX|\nR K1|1\n"},
    };
    for (const Case& c : cases) {
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        for (const int typ : {kNodes, kMeters})
            std::filesystem::remove(PathOf(typ));
        Write({{kNodes, kNodeCols, "('K1', 10, 20, 0)"},
               {kMeters, "KNAM C(20); KNONUM N(8,0)", "('NOPE', 5), ('NIX', 5), ('K1', 0)"}});
        ASSERT_FALSE(HasFatalFailure());
        const int32_t nodes = ReadNodes();
        kit::TakeQuestionLog();
        for (const int answer : c.answers)
            kit::PushScriptedAnswer(answer);
        EXPECT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, nodes));
        EXPECT_EQ(2, gReorData.danglingNames);
        EXPECT_EQ(c.cleared, gReorData.danglingNamesCleared);
        EXPECT_EQ(0, gReorData.orphansDeleted);
        EXPECT_EQ(c.records, Records(kMeters)) << c.answers[0];
        const std::vector<std::string> asked = Questions();
        EXPECT_EQ(c.questions, asked.size()) << testing::PrintToString(asked);
        kit::ClearScriptedAnswers();
    }
}

// Nodes no end resolved to: the third answer marks them deleted (they are
// not packed in this run), the second cancels the run, the first keeps
// them.
TEST_F(ReorgPassTest, UnconnectedNodes)
{
    struct Case {
        int answer;
        int result;
        const char* records;
    } const cases[] = {
        {2, 0, "R K1|10.0|20.0|0.0\nR K2|30.0|40.0|0.0\nD K3|50.0|60.0|0.0\n"},
        {1, -1, "R K1|10.0|20.0|0.0\nR K2|30.0|40.0|0.0\nR K3|50.0|60.0|0.0\n"},
        {0, 0, "R K1|10.0|20.0|0.0\nR K2|30.0|40.0|0.0\nR K3|50.0|60.0|0.0\n"},
    };
    for (const Case& c : cases) {
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        for (const int typ : {kNodes, kPipes})
            std::filesystem::remove(PathOf(typ));
        Write({{kNodes, kNodeCols, "('K1', 10, 20, 0), ('K2', 30, 40, 0), ('K3', 50, 60, 0)"},
               {kPipes, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)", "('K1', 'K2', 0, 0)"}});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, ReadNodes()));
        kit::PushScriptedAnswer(c.answer);
        EXPECT_EQ(c.result, ReorgDelUnconnectedKno("TEST", mDir, kNodes));
        EXPECT_EQ(c.records, Records(kNodes)) << c.answer;
        kit::ClearScriptedAnswers();
    }
}

// Links from a node to itself: the question is asked once; the second
// button deletes every loop, the fourth keeps them all.
TEST_F(ReorgPassTest, LoopsAreAskedForOnce)
{
    struct Case {
        int answer;
        int32_t deleted;
        const char* records;
    } const cases[] = {
        {1, 3, "R K1|K2|1|2\n"},
        {3, 0, "R K1|K1|1|1\nR K2|K2|2|2\nR K1|K2|1|2\nR K1|K1|1|1\n"},
    };
    for (const Case& c : cases) {
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        std::filesystem::remove(PathOf(kNodes));
        std::filesystem::remove(PathOf(kPipes));
        Write({{kNodes, kNodeCols, "('K1', 10, 20, 0), ('K2', 30, 40, 0)"},
               {kPipes, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)",
                "('K1', 'K1', 0, 0), ('K2', 'K2', 0, 0), ('K1', 'K2', 0, 0), ('K1', 'K1', 0, 0)"}});
        ASSERT_FALSE(HasFatalFailure());
        const int32_t nodes = ReadNodes();
        kit::TakeQuestionLog();
        kit::PushScriptedAnswer(c.answer);
        kit::PushScriptedAnswer(0);
        EXPECT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, nodes));
        EXPECT_EQ(c.deleted, gReorData.loopsDeleted);
        EXPECT_EQ(c.records, Records(kPipes));
        // The loop question was the only one.
        const std::vector<std::string> asked = Questions();
        EXPECT_EQ(1u, asked.size()) << c.answer << testing::PrintToString(asked);
        kit::ClearScriptedAnswers();
    }
}

// Links between the same two nodes get 0, 1, 2 ... whatever their
// direction; a number the ten flags do not cover stays as it is.
TEST_F(ReorgPassTest, ParallelNumbersIgnoreDirectionAndKeepLargeNumbers)
{
    Write({{kNodes, kNodeCols, "('K1', 10, 20, 0), ('K2', 30, 40, 0), ('K3', 50, 60, 0)"},
           {kPipes, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(2,0)",
            "('K1', 'K2', 0, 0, 0), ('K2', 'K1', 0, 0, 0), ('K1', 'K2', 0, 0, 0), ('K2', 'K1', 0, 0, 12), "
            "('K1', 'K2', 0, 0, 0), ('K2', 'K3', 0, 0, 0)"}});
    ASSERT_FALSE(HasFatalFailure());
    const int32_t nodes = ReadNodes();
    ASSERT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, nodes));
    gReorData.nameIndex.Clear();
    EXPECT_EQ(0, ReorgParallelNumbers("TEST", mDir, kNodes, nodes));
    EXPECT_EQ("R K1|K2|1|2|0\nR K2|K1|2|1|1\nR K1|K2|1|2|2\nR K2|K1|2|1|12\nR K1|K2|1|2|3\nR K2|K3|2|3|0\n",
              Records(kPipes));
}

// Consumers at one node get offsets 0, 1000, 2000 after one question (the
// offset is read from DELTAX and written to DELTAY; one that has an
// offset keeps it); a consumer whose node name matches nothing but which
// has a client reference loses its name and number without a question.
TEST_F(ReorgPassTest, ConsumerOffsetsAndClientHeldEnds)
{
    Write({{kNodes, kNodeCols, "('K1', 10, 20, 0), ('K2', 30, 40, 0)"},
           {kConsumers, "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); CLIENTID C(24)",
            "('K1', 0, 0, 0, ''), ('K1', 0, 0, 0, ''), ('NOPE', 7, 0, 0, 'Z-9'), ('K1', 0, 0, 0, ''), "
            "('K1', 0, 5, 0, ''), ('K2', 0, 0, 0, '')"}});
    ASSERT_FALSE(HasFatalFailure());
    const int32_t nodes = ReadNodes();
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, nodes));
    EXPECT_EQ("R K1|1|0|0|\nR K1|1|0|1000|\nR |0|0|0|Z-9\nR K1|1|0|2000|\nR K1|1|5|0|\nR K2|2|0|0|\n",
              Records(kConsumers));
    const std::vector<std::string> asked = Questions();
    EXPECT_EQ(1u, asked.size()) << testing::PrintToString(asked);
    EXPECT_EQ(4, gReorData.nameIndex.Find("K1")->consumerCount);
    EXPECT_EQ(0, gReorData.danglingNames);
}

// A house without an id gets one built from its address parts once the
// user agreed.
TEST_F(ReorgPassTest, MissingHouseIdsAreBuilt)
{
    Write({{kNodes, kNodeCols, "('K1', 10, 20, 0)"},
           {kHouses, "KNOTENNAME C(20); HAUSID C(24); STRANUM C(8); HAUSNUM C(8); HAUSNOZUS C(4)",
            "('K1', '', '120', '7', 'b'), ('K1', 'KEEP', '1', '2', '')"}});
    ASSERT_FALSE(HasFatalFailure());
    const int32_t nodes = ReadNodes();
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0); // yes
    EXPECT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, nodes));
    EXPECT_EQ(1u, Questions().size());
    char key[256] = {};
    char houseNo[64] = "7";
    char suffix[64] = "b";
    BuildHouseKey(kHouses, 1, key, sizeof key, "120", houseNo, suffix, sizeof suffix, 0);
    ASSERT_NE('\0', key[0]);
    EXPECT_EQ("R K1|" + std::string(key) + "|120|7|b\nR K1|KEEP|1|2|\n", Records(kHouses));
    EXPECT_EQ(1, gReorData.houseIndex.Find(key)->number);
}

// Meters take their house's number; one without a house gets 0 and is
// counted.
TEST_F(ReorgPassTest, MetersFindTheirHouses)
{
    Write({{kNodes, kNodeCols, "('K1', 10, 20, 0)"},
           {kHouses, "KNOTENNAME C(20); HAUSID C(24)", "('K1', 'H1'), ('K1', 'H2')"},
           {kMeters, "KNAM C(20); HAUSID C(24); HAUSINDEX N(8,0)", "('K1', 'H2', 7), ('K1', 'H9', 7), ('K1', '', 7)"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, ReadNodes()));
    EXPECT_EQ("R K1|H2|2\nR K1|H9|0\nR K1||0\n", Records(kMeters));
    EXPECT_EQ(2, gReorData.houseIndexMisses);
}

// The passes up to the interpolation of the nodes without coordinates.
class ReorgInterpTest : public ReorgPassTest {
protected:
    // The tables and the passes before the interpolation.
    void Prepare(const std::string& nodes, const std::string& pipes, bool metres)
    {
        Write({{kGenParams, "OPTNMETER L", metres ? "(True,)" : "(False,)"},
               {kNodes, kNodeCols, nodes},
               {kPipes, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); RORL N(10,0)", pipes}});
        ASSERT_FALSE(HasFatalFailure());
        const int32_t count = ReadNodes();
        ASSERT_EQ(1, gReorData.interpolate);
        ASSERT_EQ(0, ReorgStrTypes("TEST", mDir, kNodes, count));
        gReorData.nameIndex.Clear();
        ASSERT_EQ(0, ReorgParallelNumbers("TEST", mDir, kNodes, count));
    }
    void Interpolate(const std::string& nodes, const std::string& pipes, bool metres)
    {
        Prepare(nodes, pipes, metres);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(0, InterpolateKnoCoords("TEST", mDir));
    }
    // The offset of the first record in the node table.
    uint64_t FirstRecordOffset()
    {
        std::ifstream in(PathOf(kNodes), std::ios::binary);
        unsigned char head[12] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        return uint64_t(head[8]) | uint64_t(head[9]) << 8;
    }
};

// Pipes of 30 and 10: three quarters of the way, the height likewise.
TEST_F(ReorgInterpTest, BetweenTwoNodesWeightedByLength)
{
    Interpolate("('K1', 0, 0, 0), ('K2', 100, 200, 10), ('K3', 200, 600, 30)",
                "('K2', 'K1', 0, 0, 30), ('K1', 'K3', 0, 0, 10)", true);
    EXPECT_EQ("R K1|175.0|500.0|25.0\nR K2|100.0|200.0|10.0\nR K3|200.0|600.0|30.0\n", Records(kNodes));
}

// Lengths that cancel out (a negative length in the table) place the node
// halfway instead of dividing by zero.
TEST_F(ReorgInterpTest, LengthsThatCancelOutGoHalfway)
{
    Interpolate("('K1', 0, 0, 0), ('K2', 100, 200, 10), ('K3', 200, 600, 30)",
                "('K2', 'K1', 0, 0, 10), ('K1', 'K3', 0, 0, -10)", true);
    EXPECT_EQ("R K1|150.0|400.0|20.0\nR K2|100.0|200.0|10.0\nR K3|200.0|600.0|30.0\n", Records(kNodes));
}

// A placed node that cannot be written fails the interpolation, which
// reports it, instead of losing the error in the next read.
TEST_F(ReorgInterpTest, AnUnwrittenNodeFailsTheInterpolation)
{
    Prepare("('K1', 0, 0, 0), ('K2', 100, 200, 10), ('K3', 200, 600, 30)",
            "('K2', 'K1', 0, 0, 30), ('K1', 'K3', 0, 0, 10)", true);
    ASSERT_FALSE(HasFatalFailure());
    kit::TakeQuestionLog();
    int result = 0;
    {
        // No record of the node table can be rewritten.
        const zlxtest::FileSizeLimit limit(FirstRecordOffset());
        result = InterpolateKnoCoords("TEST", mDir);
    }
    EXPECT_EQ(kReorWriteFailed, result);
    EXPECT_EQ("R K1|0.0|0.0|0.0\nR K2|100.0|200.0|10.0\nR K3|200.0|600.0|30.0\n", Records(kNodes));
    std::string shown;
    for (const std::string& line : kit::TakeQuestionLog())
        shown += line + "\n";
    EXPECT_NE(std::string::npos, shown.find(PathOf(kNodes).filename().string())) << shown;
}

// A single pipe of length 0: 1000 north in metres, 1 north otherwise.
TEST_F(ReorgInterpTest, AtTheEndOfOnePipeNorthOfItsNeighbour)
{
    for (const bool metres : {true, false}) {
        gReorData.Init(0);
        gReorData.netName = "TEST";
        gReorData.dir = mDir;
        for (const int typ : {kGenParams, kNodes, kPipes})
            std::filesystem::remove(PathOf(typ));
        Interpolate("('K1', 0, 0, 0), ('K2', 5, 7, 3)", "('K1', 'K2', 0, 0, 0)", metres);
        EXPECT_EQ(metres ? "R K1|5.0|1007.0|3.0\nR K2|5.0|7.0|3.0\n" : "R K1|5.0|8.0|3.0\nR K2|5.0|7.0|3.0\n",
                  Records(kNodes));
        ClearGlobalConList();
    }
}

// Twelve nodes without coordinates in a chain: the walk from the far end
// gives up, the next node is placed.
TEST_F(ReorgInterpTest, LongChainsGiveUp)
{
    std::string nodes;
    std::string pipes;
    for (int i = 1; i <= 12; ++i) {
        nodes += "('N" + std::to_string(i) + "', 0, 0, 0), ";
        pipes += "('N" + std::to_string(i) + "', 'N" + std::to_string(i + 1) + "', 0, 0, 1), ";
    }
    nodes += "('N13', 5, 5, 0)";
    Interpolate(nodes, pipes, true);
    const std::string recs = Records(kNodes);
    EXPECT_EQ(0u, recs.find("R N1|0.0|0.0|0.0\nR N2|5.0|16.0|0.0\n")) << recs;
}

} // namespace
