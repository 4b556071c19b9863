// The fire-flow house gateway: whatever the jobs changed in the hydrant
// records they saved, and in the general parameters, is back when the
// gateway goes, also when building it failed half-way; the job filter
// skips the houses already done when asked to.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/FireFlowHouseGateway.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A house as the job filter sees it.
class TestHouse : public CGraficObjwDB {
public:
    using CGraficObjwDB::CGraficObjwDB;
    int16_t Typ() override { return HAUMNGR; }
    float* CalcRect(float* out) override { return out; }
    int DrawShape(int) override { return 0; }
    int UnDraw(int, int) override { return 0; }
};

// A gateway whose construction fails after the jobs' first changes.
class ThrowingGateway : public CFireFlowHouseClusterJobGateway {
public:
    explicit ThrowingGateway(void (*change)(CFireFlowHouseClusterJobGateway&))
        : CFireFlowHouseClusterJobGateway(1)
    {
        change(*this);
        throw std::runtime_error("construction failed");
    }
    int RunJobs() override { return 0; }
};

class FireFlowGatewayTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        MakeTable(mDir, "HYD.DBF", {"KNAM:C:10", "DM:N:8:1"}, {{"H1", "80"}, {"H2", "100"}, {"H3", "150"}});
        mTable = mNetz->Obj(HYDMNGR)->mDB;
        ASSERT_NE(mTable, nullptr);
        ASSERT_EQ(mTable->Open((mDir / "HYD.DBF").c_str(), 0), 0);
        mBefore = zlxtest::ReadDbfWithDbfread(mDir / "HYD.DBF");
        std::strcpy(mNetz->GenData()->KTEX, "Titel vorher");
        mNetz->GenData()->TEMP = 10.0f;
    }

    void TearDown() override
    {
        if (mTable)
            mTable->Close();
        NetFilesFixture::TearDown();
    }

    // What a job does: saves records 0 and 2, changes them on disk and
    // changes the general parameters.
    static void Change(CFireFlowHouseClusterJobGateway& gw)
    {
        CKyxDbObj* t = gw.HydrantTable();
        for (int32_t rec : {0, 2, 0}) {
            ASSERT_EQ(gw.HydBackup().Save(rec), 0);
            t->ReadRec(rec);
            t->PutText(2, "999");
            ASSERT_EQ(t->RewriteRec(), 0);
        }
        std::strcpy(gNetzMngr->GenData()->KTEX, "Titel im Lauf");
        gNetzMngr->GenData()->TEMP = 55.0f;
    }

    void ExpectRestored()
    {
        mTable->ReadRec(1);
        EXPECT_EQ(zlxtest::ReadDbfWithDbfread(mDir / "HYD.DBF"), mBefore);
        EXPECT_STREQ(mNetz->GenData()->KTEX, "Titel vorher");
        EXPECT_EQ(mNetz->GenData()->TEMP, 10.0f);
    }

    CKyxDbObj* mTable = nullptr;
    std::string mBefore;
};

TEST_F(FireFlowGatewayTest, DestructionRestoresRecordsAndParameters)
{
    {
        CFireFlowHouseClusterJobGateway gw(1);
        EXPECT_EQ(gw.HydrantTable(), mTable);
        Change(gw);
        EXPECT_EQ(gw.HydBackup().Count(), 2u);
        EXPECT_NE(zlxtest::ReadDbfWithDbfread(mDir / "HYD.DBF"), mBefore);
    }
    ExpectRestored();
}

TEST_F(FireFlowGatewayTest, FailedConstructionRestoresRecordsAndParameters)
{
    EXPECT_THROW(ThrowingGateway{Change}, std::runtime_error);
    ExpectRestored();
}

// The filter skips houses that are done (bit 12) only with the skip flag.
TEST_F(FireFlowGatewayTest, JobFilterOfDoneHouses)
{
    TestHouse house(mNetz->Obj(HAUMNGR));
    house.mState = OBJSTATE_FIREFLOWHOUSE;
    CFireFlowHouseClusterJobGateway gw(1);
    EXPECT_EQ(gw.SkipObj(&house), 0);
    gw.SetSkipDone(1);
    EXPECT_EQ(gw.SkipObj(&house), 1);
    house.mState = 0;
    EXPECT_EQ(gw.SkipObj(&house), 0);
}

} // namespace
