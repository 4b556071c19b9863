// The access test of the editing code for element type 17, whose rule
// depends on its table: refused while that table is open for reading only.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

namespace {

class EditAccess : public zlxtest::TablesFixture {
protected:
    void TearDown() override
    {
        gNetzMngr = mSaved;
        zlxtest::TablesFixture::TearDown();
    }

    // Installs a network manager whose type 17 has the table at `path`.
    void InstallType17(const std::string& path, int readOnly)
    {
        ASSERT_EQ(0, mDb.Open(path.c_str(), readOnly));
        mArr.mDB = &mDb;
        mMngr.mMaxObj = 17;
        mMngr.mObjects[17] = &mArr;
        gNetzMngr = &mMngr;
    }

    CNetzManager* mSaved = gNetzMngr;
    CNetzManager mMngr;
    CKyxObjArr mArr;
    CKyxDbObj mDb;
};

TEST_F(EditAccess, Type17FollowsItsTable)
{
    const std::string path = MakeTable("T17.DBF", {{"NAME", 'C', 10, 0}}, {{"a"}});
    InstallType17(path, 1);
    EXPECT_EQ(CanEditObjType(17, 2, 1), 0) << "table open read-only";
    mDb.Close();
    InstallType17(path, 0);
    EXPECT_EQ(CanEditObjType(17, 2, 1), 1) << "table open for writing";
    mDb.Close();
}

} // namespace
