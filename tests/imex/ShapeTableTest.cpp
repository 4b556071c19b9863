// The shapefile export's attribute file over a real network: a node name
// changed in memory only (the way calculation results are held) is in the
// exported table as python3-dbfread reads it, and in the network's own
// table; a read-only network's table is exported as it is stored.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/imex/ShapeExport.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShapeTableTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        mBatch = gBatchMode.exchange(1);
        ResetShapeOverwriteAll();
    }
    void TearDown() override
    {
        gBatchMode = mBatch;
        NetFilesFixture::TearDown();
    }

    // Node 1 named K9 in the node table's caches only, the table detached
    // from its file.
    void RenameFirstNodeInMemory()
    {
        CKyxDbObj* db = HoldNodesInMemory();
        ASSERT_EQ(0, db->ReadRec(0));
        db->PutText(1, "K9");
        mNetz->mDBModified = 1;
    }

    int mBatch = 0;
};

TEST_F(ShapeTableTest, TheAttributeFileHoldsTheValuesInMemory)
{
    struct Case {
        int ReadOnly;
        std::vector<std::string> Exported;
        std::vector<std::string> Stored;
    };
    const std::vector<Case> cases = {
        {0, {"'K9'", "'K2'"}, {"'K9'", "'K2'"}},
        {1, {"'K1'", "'K2'"}, {"'K1'", "'K2'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ReadOnly ? "read-only" : "writable");
        MakeNetwork(mDir);
        ASSERT_EQ(0, OpenNetEx("TEST", mDir, c.ReadOnly));
        ASSERT_EQ(c.ReadOnly, mNetz->IsReadOnly());
        ASSERT_EQ(0, PrepareMngrLoad(KNOMNGR, 1, 0, nullptr));
        RenameFirstNodeInMemory();
        const std::string base = (mScratch.path() / ("OUT" + std::to_string(c.ReadOnly))).string();
        ASSERT_EQ(0, ExportShapeType(KNOMNGR, base));
        EXPECT_EQ(zlxtest::DbfColumnRepr(base + "_NODE.DBF", "KNAM"), c.Exported);
        EXPECT_EQ(zlxtest::DbfColumnRepr(mDir / "KTEST.DBF", "KNAM"), c.Stored);
        mNetz->CloseNetwork();
    }
}

} // namespace
