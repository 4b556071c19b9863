// The tables of the element types that the registry makes for catalogue
// tables, in an open network: closing them all, and reopening those that
// have a network copy after the catalogues' dialogs and caches are dropped.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "tests/elements/ElementsFixture.h"

#include <gtest/gtest.h>

namespace {

// The registry's element types of the catalogues are made from the list the
// fixture builds before the element manager; the list stays as it is.
class TypeTableDBsTest : public ElementsFixture {
protected:
    int OwnTyp(int Index) const { return gTypeTableList[size_t(Index)]->mOwnTyp; }
    bool IsOpen(int Index) const
    {
        CKyxObjArr* mngr = mNetz->Obj(uint16_t(OwnTyp(Index)));
        return mngr && mngr->HasOwnTableFile();
    }
};

TEST_F(TypeTableDBsTest, CloseAndReopenTheCatalogueTypesTables)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_GT(OwnTyp(2), 0);
    ASSERT_GT(OwnTyp(3), 0);
    zlxtest::WriteDbfTables(mDir, {{"RTEST.TBL", "DN N(6,0); NAME C(20)", {"(100, 'PE100')"}},
                                   {"PTEST.TBL", "NAME C(20)", {"('P1',)"}}});
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 10, 0)}, {PipeRow("K1", "K2")});
    ASSERT_FALSE(HasFatalFailure());
    for (int index : {2, 3}) {
        CKyxObjArr* mngr = mNetz->Obj(uint16_t(OwnTyp(index)));
        ASSERT_NE(nullptr, mngr);
        if (!mngr->HasOwnTableFile()) {
            ASSERT_EQ(0, mNetz->ReopenMngrTable(uint16_t(OwnTyp(index))));
        }
    }
    ASSERT_TRUE(IsOpen(2));
    ASSERT_TRUE(IsOpen(3));

    CloseTypeTableDBs();
    EXPECT_FALSE(IsOpen(2));
    EXPECT_FALSE(IsOpen(3));
    // The pipe nodes' own table is no catalogue and stays open.
    EXPECT_TRUE(mNetz->Obj(1)->HasOwnTableFile());

    CTypeTableDef* types = gTypeTableList[2];
    types->mKeyNameCache["PE100"] = "stale";
    EXPECT_EQ(0, ReopenTypeTableDBs());
    EXPECT_TRUE(IsOpen(2));
    EXPECT_TRUE(IsOpen(3));
    EXPECT_TRUE(types->mKeyNameCache.empty());
    EXPECT_EQ(0, TypeTableDBsReopening());
    // Catalogues without a network copy stay closed and are no failure.
    EXPECT_FALSE(IsOpen(5));

    // A network copy that cannot be opened is counted and stays closed.
    CloseTypeTableDBs();
    std::filesystem::remove(mDir / "PTEST.TBL");
    std::filesystem::create_directory(mDir / "PTEST.TBL");
    EXPECT_EQ(1, ReopenTypeTableDBs());
    EXPECT_TRUE(IsOpen(2));
    EXPECT_FALSE(IsOpen(3));
}

} // namespace
