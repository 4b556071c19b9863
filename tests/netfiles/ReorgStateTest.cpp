// The reorganisation's shared state: its indexes ignore the case of keys
// and keep the first of duplicates, link keys built from records (tables
// written by python3-dbf) do not depend on the link's direction, the
// parallel flags stay inside their ten slots, and a run starts afresh.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/ReorgIds.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/tables/CDbObj.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

class ReorgStateTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        gReorData.Init(0);
    }
    void TearDown() override
    {
        gReorData.Init(0);
        NetFilesFixture::TearDown();
    }

    // Opens a table written by python3-dbf from its column list and rows.
    void OpenTable(const std::string& columns, const std::string& rows, int readOnly = 1)
    {
        const auto path = mDir / "T.DBF";
        const std::string script = "import dbf\n"
                                   "t = dbf.Table(r'" + path.string() + "', '" + columns + "', codepage='cp1252')\n"
                                   "t.open(dbf.READ_WRITE)\n"
                                   "for r in [" + rows + "]:\n"
                                   "    t.append(r)\n"
                                   "t.close()\n";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        ASSERT_EQ(0, mTable.Open(path.c_str(), readOnly));
    }

    CDbObj mTable;
};

TEST_F(ReorgStateTest, IndexIgnoresCaseAndKeepsTheFirstDuplicate)
{
    CReorIndex& index = gReorData.nameIndex;
    index.Add(CReorEntry("K1", 1, 0));
    index.Add(CReorEntry("k1", 2, 0));
    index.Add(CReorEntry("Knoten-Nord", 3, 1));
    ASSERT_NE(nullptr, index.Find("k1"));
    EXPECT_EQ(1, index.Find("k1")->number);
    EXPECT_EQ(1, index.Find("K1")->number);
    EXPECT_EQ(3, index.Find("KNOTEN-NORD")->number);
    EXPECT_EQ(nullptr, index.Find("K2"));
    EXPECT_EQ(3u, index.Size());
    // Entries keep their place while more are added.
    CReorEntry* first = index.Find("K1");
    for (int i = 0; i < 100; ++i)
        index.Add(CReorEntry("N" + std::to_string(i), i, 0));
    EXPECT_EQ(first, index.Find("k1"));
    index.Clear();
    EXPECT_EQ(0u, index.Size());
    EXPECT_EQ(nullptr, index.Find("K1"));
}

TEST_F(ReorgStateTest, KeysOfTwoNamesAndTheParallelNumber)
{
    struct Case {
        const char* a;
        const char* b;
        const char* parallel;
        const char* key;
    } const cases[] = {
        {"K1", "K2", "3", "K1 K2 3"},
        {"K1", "K2", "", "K1 K2 0"},
        {"", "K2", "1", ""},
        {"K1", "", "1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, BuildStrKey(c.a, c.b, c.parallel)) << c.a << "|" << c.b << "|" << c.parallel;
}

// A PARALLEL of 0 gives the same key as a table without PARALLEL, and the
// direction-independent key names the end with the larger number first.
TEST_F(ReorgStateTest, LinkKeysFromRecords)
{
    OpenTable("ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(2,0)",
              "('K1', 'K2', 1, 2, 0), ('K2', 'K1', 2, 1, 0), ('K1', 'K2', 1, 2, 2), ('K1', '', 1, 0, 0)");
    ASSERT_FALSE(HasFatalFailure());
    CFldRef anf("ANFNAM"), end("ENDNAM"), par("PARALLEL"), none("NOSUCH");
    mTable.ReadRec(0);
    EXPECT_EQ("K1 K2 0", BuildStrKeyFromRec(&mTable, anf, end, par));
    EXPECT_EQ("K1 K2 0", BuildStrKeyFromRec(&mTable, anf, end, none));
    CFldMap map(2);
    map.Resolve(&mTable);
    std::vector<std::string> keys;
    for (int r = 0; r < 4; ++r) {
        mTable.ReadRec(r);
        keys.push_back(ReorgStrKey(&mTable, map));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"K2 K1 0", "K2 K1 0", "K2 K1 2", ""}));
    EXPECT_EQ(2, lGetRecFld(&mTable, 0, map.Get(CFldMap::kEndNo)));
    EXPECT_EQ(0, lGetRecFld(&mTable, 0, none));
    EXPECT_EQ("", sGetFld(&mTable, none));
}

// PARALLEL may hold any number in a table: values outside the ten flags
// count as taken and write nothing.
TEST_F(ReorgStateTest, ParallelFlagsStayInBounds)
{
    CReorEntry e("K1 K2 0", 1, 0);
    e.MarkParallel(0);
    e.MarkParallel(9);
    e.MarkParallel(12);
    e.MarkParallel(-1);
    EXPECT_TRUE(e.ParallelUsed(0));
    EXPECT_FALSE(e.ParallelUsed(1));
    EXPECT_TRUE(e.ParallelUsed(9));
    EXPECT_TRUE(e.ParallelUsed(12));
    EXPECT_TRUE(e.ParallelUsed(63));
    EXPECT_TRUE(e.ParallelUsed(-1));
    EXPECT_EQ(0, e.curvePointCount);
}

TEST_F(ReorgStateTest, NodeNamesOfAtMost22Characters)
{
    const int savedBatch = gBatchMode;
    gBatchMode = 1;
    CReorEntry e("Z1", 1, 1);
    EXPECT_EQ(0, e.SetKnoName(std::string(22, 'k')));
    EXPECT_EQ(std::string(22, 'k'), e.KnoName());
    EXPECT_EQ(-1, e.SetKnoName(std::string(23, 'k')));
    EXPECT_EQ("", e.KnoName());
    gBatchMode = savedBatch;
}

// A run starts with its answers, counters, indexes and maps reset; the
// extremes start beyond every coordinate, so all-negative coordinates
// still give their extent.
TEST_F(ReorgStateTest, InitStartsAfresh)
{
    gReorData.Init(1);
    EXPECT_EQ(1, gReorData.keepAllOrphans);
    EXPECT_EQ(-1, gReorData.consumerOffsetAnswer);
    gReorData.duplicateIds = 2;
    gReorData.nameIndex.Add(CReorEntry("K1", 1, 0));
    OpenTable("KNAM C(20)", "('K1',)");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, ReorgSetFldMap(KNOMNGR, &mTable));
    EXPECT_EQ(1, ReorgSetFldMap(KNOMNGR, &mTable));
    EXPECT_EQ(1, ReorgHasFldMap(KNOMNGR));
    EXPECT_EQ(1, gReorData.HasProblems());
    gReorData.keepAllOrphans = 0;
    gReorData.ResetPassAnswers();
    EXPECT_EQ(1, gReorData.keepAllOrphans);

    gReorData.Init(0);
    EXPECT_EQ(0, gReorData.keepAllOrphans);
    EXPECT_EQ(0, gReorData.HasProblems());
    EXPECT_EQ(0u, gReorData.nameIndex.Size());
    EXPECT_EQ(0, ReorgHasFldMap(KNOMNGR));
    for (const double x : {-5000.0, -20.0}) {
        gReorData.minX = std::min(gReorData.minX, x);
        gReorData.maxX = std::max(gReorData.maxX, x);
    }
    EXPECT_EQ(-5000.0, gReorData.minX);
    EXPECT_EQ(-20.0, gReorData.maxX);
}

TEST_F(ReorgStateTest, IdListEntriesTakeKindAndNumber)
{
    gReorData.idList.emplace(int16_t(1), 7, "Z-K1");
    ReorgSetIDListEntry("z-k1", 2, 42);
    ReorgSetIDListEntry("Z-K9", 3, 1);
    ASSERT_EQ(1u, gReorData.idList.size());
    EXPECT_EQ(2, gReorData.idList.begin()->TYP);
    EXPECT_EQ(42, gReorData.idList.begin()->RecNo);
}

// Ids of node records: a missing one is made and written, a duplicate is
// counted with the first object met and registered nevertheless, case
// does not matter, the node name is kept and the id list takes the number.
TEST_F(ReorgStateTest, RegisteringIds)
{
    OpenTable("KNAM C(20); ZOLVEXID C(24)", "('K1', 'Z-1'), ('K2', ''), ('K3', 'z-1'), ('K4', 'Z-4')", 0);
    ASSERT_FALSE(HasFatalFailure());
    gReorData.idList.emplace(int16_t(0), 0, "Z-4");
    ASSERT_EQ(1, ReorgSetFldMap(KNOMNGR, &mTable));
    for (int r = 0; r < 4; ++r) {
        mTable.ReadRec(r);
        EXPECT_EQ(0, ReorgRegisterID(KNOMNGR, r + 1, &mTable, r == 3 ? 3 : 0));
    }
    EXPECT_EQ(1, gReorData.idsCreated);
    EXPECT_EQ(1, gReorData.duplicateIds);
    EXPECT_EQ(KNOMNGR, gReorData.firstDupIdKind);
    EXPECT_EQ(3, gReorData.firstDupIdNo);
    EXPECT_EQ(4u, gReorData.idIndex.Size());
    ASSERT_NE(nullptr, gReorData.idIndex.Find("z-1"));
    EXPECT_EQ(1, gReorData.idIndex.Find("z-1")->number);
    EXPECT_EQ("K1", gReorData.idIndex.Find("z-1")->KnoName());
    EXPECT_EQ(3, gReorData.idIndex.Find("Z-4")->linkCount);
    EXPECT_EQ(4, gReorData.idList.find(std::string_view("Z-4"))->RecNo);
    EXPECT_EQ(KNOMNGR, gReorData.idList.find(std::string_view("Z-4"))->TYP);
    mTable.Close();
    // The made id is in the table and in the index under the second node.
    const std::string read = zlxtest::ReadDbfWithDbfread(mDir / "T.DBF");
    const size_t at = read.find("R K2|");
    ASSERT_NE(std::string::npos, at) << read;
    const std::string made = read.substr(at + 5, read.find('\n', at) - at - 5);
    EXPECT_FALSE(made.empty());
    ASSERT_NE(nullptr, gReorData.idIndex.Find(made));
    EXPECT_EQ(2, gReorData.idIndex.Find(made)->number);
}

// A pipe whose KKSNAME names a KKS engine gets the engine's number; other
// pipes keep theirs.
TEST_F(ReorgStateTest, KksNumbersFromTheEnginesIds)
{
    OpenTable("ANFNAM C(20); KKSNAME C(24); KKSNO N(8,0)", "('K1', 'kks-a', 0), ('K2', '', 7), ('K3', 'KKS-X', 8)", 0);
    ASSERT_FALSE(HasFatalFailure());
    mTable.Close();
    std::filesystem::rename(mDir / "T.DBF", mDir / "STEST.DBF");
    gReorData.idIndex.Add(CReorEntry("KKS-A", 5, 93));
    EXPECT_EQ(0, ReorgKKSNumbers("TEST", mDir));
    const std::string read = zlxtest::ReadDbfWithDbfread(mDir / "STEST.DBF");
    EXPECT_NE(std::string::npos, read.find("R K1|kks-a|5\nR K2||7\nR K3|KKS-X|8\n")) << read;
    // Without the pipe table there is nothing to do.
    EXPECT_EQ(0, ReorgKKSNumbers("NONE", mDir));
}

// The id pass packs a table first (the deleted record is gone and
// counted) and registers the rest under their new numbers.
TEST_F(ReorgStateTest, IdPassPacksAndRegisters)
{
    const std::filesystem::path path = NetFileName(POLYGONMNGR, "TEST", mDir);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(1, ReorgIsIDPassType(POLYGONMNGR));
    const std::string script = "import dbf\n"
                               "t = dbf.Table(r'" + (mDir / "P.DBF").string() + "', 'ZOLVEXID C(24)', codepage='cp1252')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "for r in [('P-1',), ('P-2',), ('P-3',)]:\n"
                               "    t.append(r)\n"
                               "dbf.delete(t[0])\n"
                               "t.close()\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    std::filesystem::rename(mDir / "P.DBF", path);
    EXPECT_EQ(0, ReorgRegisterIDs("TEST", mDir));
    EXPECT_EQ(1, gReorData.packedAway);
    EXPECT_EQ(nullptr, gReorData.idIndex.Find("P-1"));
    ASSERT_NE(nullptr, gReorData.idIndex.Find("P-3"));
    EXPECT_EQ(2, gReorData.idIndex.Find("P-3")->number);
    EXPECT_EQ(POLYGONMNGR, gReorData.idIndex.Find("P-3")->kind);
    EXPECT_EQ("F ZOLVEXID C 24 0\nR P-2\nR P-3\n", zlxtest::ReadDbfWithDbfread(path));
}

TEST_F(ReorgStateTest, TypesOfTheIdPass)
{
    struct Case {
        int typ;
        int expected;
    } const cases[] = {{69, 1}, {KNOMNGR, 0}, {HKNOMNGR, 0}, {12, 0}, {KNIMNGR, 0}, {LEIMNGR, 0}, {13, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ReorgIsIDPassType(c.typ)) << c.typ;
}

} // namespace
