// Opening an element manager's table widens identifying columns that are
// too narrow for the IDs the network has filed: the table file, made by
// GDAL, is rewritten with every record kept, and a table that is wide
// enough is not touched.
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/GdalTables.h"
#include "tests/objects/TableTypes.h"
#include "tests/tables/TablesFixture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr uint16_t kLinks = 3;

class OpenDBWiden : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gTraceLevel = 1;
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("P1", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("P2", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("STRECKE", 1009, 'S', FILE_REQUIRED, 0, kLinks, 2));
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mNetDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mNetz->mNetDir);
        std::snprintf(mNetz->mNetName, sizeof mNetz->mNetName, "TEST");
        mNetz->mIsOpen = 1;
        mNetz->mMedium = 'W';
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
        ClearIDIndexes();
    }

    void TearDown() override
    {
        if (Links().mDB && Links().mDB->HasFile())
            Links().mDB->Close();
        ClearIDIndexes();
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        gApplState.InitFinished = 0;
        TablesFixture::TearDown();
    }

    CKyxObjArr& Links() { return *mNetz->Obj(kLinks); }

    // The link table of the network, made by GDAL with 8-character IDs.
    std::filesystem::path MakeLinkTable()
    {
        const auto made = zlxtest::MakeDbfWithGdal(
            mScratch.path(), "LINKS", {"ANFNAM:C:10", "ENDNAM:C:10", "CLIENTID:C:8", "ZOLVEXID:C:8", "DM:N:8:2"},
            {{"K1", "K2", "", "S1", "100.5"}, {"K2", "K3", "S1", "S2", "80"}, {"K3", "K1", "", "S3", ""}});
        const auto target = mNetz->mNetDir / mTypes->Get(kLinks)->TableFileName("TEST");
        std::filesystem::rename(made, target);
        return target;
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(OpenDBWiden, TooNarrowIdColumnsAreWidenedKeepingEveryRecord)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = MakeLinkTable();
    mNetz->Data()->mMaxIDLen = 21; // the longest ID filed has 20 characters
    ASSERT_EQ(0, Links().OpenDB());
    EXPECT_EQ(20, Links().mDB->FldLen(Links().mDB->FldNo("ZOLVEXID"), 0));
    EXPECT_EQ(3, Links().Count());
    Links().mDB->Close();
    EXPECT_EQ("F ANFNAM C 10 0\nF ENDNAM C 10 0\nF CLIENTID C 20 0\nF ZOLVEXID C 20 0\nF DM N 8 2\n"
              "R K1|K2||S1|100.5\nR K2|K3|S1|S2|80.0\nR K3|K1||S3|\n",
              zlxtest::ReadDbfWithDbfread(path));
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-so", "-al", path.string()}, info)) << info;
    EXPECT_NE(std::string::npos, info.find("Feature Count: 3")) << info;
    EXPECT_NE(std::string::npos, info.find("ZOLVEXID: String (20.0)")) << info;
}

TEST_F(OpenDBWiden, ATableWideEnoughOrReadOnlyIsNotTouched)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = MakeLinkTable();
    const std::string before = Bytes(path.string());
    for (int32_t maxIdLen : {0, 1, 9}) {
        mNetz->Data()->mMaxIDLen = maxIdLen;
        ASSERT_EQ(0, Links().OpenDB());
        Links().mDB->Close();
        EXPECT_EQ(before, Bytes(path.string())) << maxIdLen;
    }
    // A network opened read-only is never written, however long its IDs.
    mNetz->mReadOnly = 1;
    mNetz->Data()->mMaxIDLen = 40;
    ASSERT_EQ(0, Links().OpenDB());
    Links().mDB->Close();
    EXPECT_EQ(before, Bytes(path.string()));
    EXPECT_EQ(0, Count(Trace(), "Creating Masterfile"));
}

} // namespace
