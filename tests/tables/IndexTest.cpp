// Key indexes of element tables: the unfinished-feature assertion, keys
// from joined fields, the first record of a key, lookups after Close, and
// cross references that find their record by key.
#include "tests/tables/ElementTablesFixture.h"

#include <cstring>

namespace zlxtest {
namespace {

class IndexTest : public ElementTablesFixture {};

TEST_F(IndexTest, KeysFirstRecordWinsAndCloseEmpties)
{
    CFldRef name("KNAM");
    CFldRef other("OTHERNODE");
    IndexDef defs[3];
    defs[0].FldRefs[0] = &name;
    defs[1].FldRefs[0] = &name;
    defs[1].FldRefs[1] = &other;
    const std::string path = MakeTable("IDX.DBF", NodeFields(), {{"A", "1", "5"}, {"B", "2", "6"}, {"A", "3", "7"}});
    const int before = Count(Trace(), "DB Indexes are not Really Finished Now");
    CIndexedDb t(nullptr, defs);
    // One raise (its trace lines) per call with definitions.
    const int once = Count(Trace(), "DB Indexes are not Really Finished Now") - before;
    EXPECT_GT(once, 0);
    EXPECT_EQ(t.IndexCount(), 2);
    ASSERT_EQ(t.SetCachingMode(CACHE_FULL, 0), 0);
    ASSERT_EQ(t.Open(path.c_str(), 1), 0);
    for (int32_t r = 0; r < t.RecCount(); ++r) {
        t.ReadRec(r);
        t.RecToCaches(nullptr);
    }
    EXPECT_EQ(t.FindInIndex(&defs[0], "A"), 0);
    EXPECT_EQ(t.FindInIndex(&defs[0], "B"), 1);
    EXPECT_EQ(t.FindInIndex(&defs[1], "A7"), 2);
    EXPECT_EQ(t.FindInIndex(&defs[0], "C"), -1);
    IndexDef unknown;
    unknown.FldRefs[0] = &other;
    EXPECT_EQ(t.FindInIndex(&unknown, "A"), -1);
    t.Close();
    EXPECT_EQ(t.FindInIndex(&defs[0], "A"), -1);
    EXPECT_EQ(t.FindInIndex(&defs[1], "A7"), -1);
    EXPECT_EQ(t.SetIndexDefs(nullptr), 0);
    EXPECT_EQ(t.IndexCount(), 0);
    EXPECT_EQ(Count(Trace(), "DB Indexes are not Really Finished Now"), before + once);
    EXPECT_EQ(t.SetIndexDefs(defs), 0);
    EXPECT_EQ(Count(Trace(), "DB Indexes are not Really Finished Now"), before + 2 * once);
}

TEST_F(IndexTest, KeyTableKeepsFirstRecord)
{
    AVLSearchTree keys;
    EXPECT_EQ(keys.Insert("K", 4), 1);
    EXPECT_EQ(keys.Insert("K", 9), 0);
    EXPECT_EQ(keys.Find("K"), 4);
    keys.Reset();
    EXPECT_EQ(keys.Find("K"), -1);
}

TEST_F(IndexTest, CrossReferenceFindsRecordByKey)
{
    static CFldRef nodeName("KNAM");
    static CFldRef ourKey("KNOTEN");
    IndexDef nodeIndex[2];
    nodeIndex[0].FldRefs[0] = &nodeName;
    xRefDef byName[2];
    std::strcpy(byName[0].OtherMngrIDTag, "NODE");
    byName[0].OtherIndex = nodeIndex[0];
    byName[0].OurIndex.FldRefs[0] = &ourKey;
    std::strcpy(byName[0].NamePrefix, "K");
    std::strcpy(byName[0].DescPrefix, "K");

    mPaths[kNode] = MakeTable("NODES.DBF", NodeFields(), {{"N1", "1", "0"}, {"N2", "2", "0"}, {"N1", "3", "0"}});
    auto nodes = std::make_unique<CKyxDbObj>(nullptr, nodeIndex);
    auto nodeMngr = std::make_unique<CKyxObjArr>();
    nodeMngr->mDB = nodes.get();
    mNetz->mObjects[kNode] = nodeMngr.get();
    CKyxDbObj* cons = AddTable(kConsumer, {{"KNOTEN", 'C', 10, 0}}, {{"N2"}, {"N1"}, {"N9"}}, byName);
    nodes->SetCachingMode(CACHE_FULL, 0);
    SetupAndOpen(nodes.get(), mPaths[kNode]);
    for (int32_t r = 0; r < nodes->RecCount(); ++r) {
        nodes->ReadRec(r);
        nodes->RecToCaches(nullptr);
    }
    SetupAndOpen(cons, mPaths[kConsumer]);
    const int16_t geoh = cons->FldNo("K->GEOH");
    ASSERT_GT(geoh, 1);
    cons->ReadRec(0);
    EXPECT_DOUBLE_EQ(cons->GetDouble(geoh), 2.0);
    cons->ReadRec(1);
    EXPECT_DOUBLE_EQ(cons->GetDouble(geoh), 1.0);
    cons->ReadRec(2);
    EXPECT_DOUBLE_EQ(cons->GetDouble(geoh), 0.0);
    mTables.clear();
    mNetz->mObjects[kNode] = nullptr;
}

} // namespace
} // namespace zlxtest
