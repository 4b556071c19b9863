// The catalogue dialog over a table of the open network: a missing table
// is made from the master data of the network's medium when the dialog
// asks for it (read back by python3-dbfread), and stays missing otherwise.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class DbfDlogCreateTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        MakeNetwork(mDir);
        fs::create_directories(gApplSetup.MASTERDir);
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, mWaterDir, 'W'));
        MakeTable(mWaterDir, "NETZPARA.DBF", {"MEDI:C:1", "KTEX:C:40"}, {{"W", "Vorlage"}});
        MakeTable(mWaterDir, "STRECKE.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {{"A", "B"}, {"C", "D"}});
        ASSERT_EQ(0, OpenNet("TEST", mDir));
        fs::remove(mDir / "STEST.DBF");
    }
    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        NetFilesFixture::TearDown();
    }
    fs::path mWaterDir;
};

TEST_F(DbfDlogCreateTest, AMissingNetworkTableIsMadeFromTheMasterOnlyWhenAsked)
{
    struct Case {
        uint32_t attribs;
        int result;
        bool made;
    };
    for (const Case c : {Case{0, -1, false}, Case{DBFDLG_CREATE, 0, true}}) {
        SCOPED_TRACE(c.attribs);
        CDbfDlog dlg(int16_t(2), 2395, int16_t(1), int16_t(158), c.attribs);
        char path[512] = {};
        EXPECT_EQ(c.result, dlg.OpenDB(path));
        EXPECT_EQ(c.made, fs::exists(mDir / "STEST.DBF"));
        if (!c.made)
            continue;
        EXPECT_EQ(fs::path(path), mDir / "STEST.DBF");
        dlg.CloseDB();
        const std::string read = zlxtest::ReadDbfWithDbfread(mDir / "STEST.DBF");
        EXPECT_NE(std::string::npos, read.find("F ANFNAM C 20 0")) << read;
        EXPECT_NE(std::string::npos, read.find("R A|B\nR C|D")) << read;
    }
}

// The file of a table that is there is opened as it is, never replaced.
TEST_F(DbfDlogCreateTest, AnExistingTableIsNotReplaced)
{
    MakeTable(mDir, "STEST.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {{"K1", "K2"}});
    const std::string before = Read(mDir / "STEST.DBF");
    CDbfDlog dlg(int16_t(2), 2395, int16_t(1), int16_t(158), DBFDLG_CREATE);
    ASSERT_EQ(0, dlg.OpenDB(nullptr));
    dlg.CloseDB();
    EXPECT_EQ(before, Read(mDir / "STEST.DBF"));
}

} // namespace
