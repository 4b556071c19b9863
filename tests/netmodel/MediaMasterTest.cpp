// Master tables per medium on a temporary tree: the order of the
// directories searched, the "DEFAULT" fallback (never for the network
// parameters), file names found whatever their case, and the medium
// subdirectories created when missing.
#include "tests/base/BaseFixture.h"

#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

class MediaMasterTest : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mList = std::make_unique<CMediaList>(nullptr, nullptr);
        gMediaList = mList.get();
        gApplSetup.MASTERDir = mScratch / "Master";
        gApplSetup.USERMASTERDir = mScratch / "UserMaster";
        gApplSetup.CONFIGDir = mScratch / "Config";
        for (const fs::path& d : {gApplSetup.MASTERDir, gApplSetup.USERMASTERDir, gApplSetup.CONFIGDir})
            fs::create_directories(d);
        // Types 0 .. 12: consumers (5) and the network parameters (12) have
        // master tables.
        mTypes = std::make_unique<CElementMngr>();
        for (int i = 0; i <= 12; ++i) {
            char tag[16];
            std::snprintf(tag, sizeof tag, "T%d", i);
            if (i == 5 || i == 12)
                mTypes->Add(-1, std::make_unique<CElementDesc>(tag, i, 'A', "DBF", i == 5 ? "ABNEHMER.DBF" : "NETZPARA.DBF",
                                                               nullptr, nullptr, 0, 0));
            else
                mTypes->Add(-1, std::make_unique<CElementDesc>(i ? tag : "", 0, 0, nullptr));
        }
        gElementMngr = mTypes.get();
    }
    void TearDown() override
    {
        gElementMngr = nullptr;
        mTypes.reset();
        gMediaList = nullptr;
        mList.reset();
        BaseFixture::TearDown();
    }
    static fs::path Put(const fs::path& Dir, const std::string& Sub, const std::string& Name)
    {
        fs::create_directories(Dir / Sub);
        Touch(Dir / Sub / Name);
        return Dir / Sub / Name;
    }
    static void Touch(const fs::path& p) { std::fclose(std::fopen(p.c_str(), "wb")); }

    std::unique_ptr<CMediaList> mList;
    std::unique_ptr<CElementMngr> mTypes;
};

TEST_F(MediaMasterTest, SearchOrderUserKeyMasterKeyThenDefaults)
{
    std::string out;
    char name[32] = "profil.dbf";
    EXPECT_EQ(FindMediumMasterFile('G', name, out, 1), nullptr);
    EXPECT_STREQ(name, "PROFIL.DBF");
    EXPECT_TRUE(out.empty());
    // Missing medium subdirectories were made on the way.
    EXPECT_TRUE(fs::is_directory(gApplSetup.USERMASTERDir / "GAS"));
    EXPECT_TRUE(fs::is_directory(gApplSetup.MASTERDir / "DEFAULT"));

    const fs::path masterDefault = Put(gApplSetup.MASTERDir, "DEFAULT", "PROFIL.DBF");
    EXPECT_EQ(FindMediumMasterFile('G', name, out, 0), nullptr);
    EXPECT_STREQ(FindMediumMasterFile('G', name, out, 1), masterDefault.c_str());
    const fs::path userDefault = Put(gApplSetup.USERMASTERDir, "DEFAULT", "PROFIL.DBF");
    EXPECT_EQ(std::string(FindMediumMasterFile('G', name, out, 1)), userDefault.string());
    const fs::path masterKey = Put(gApplSetup.MASTERDir, "GAS", "profil.DBF"); // case on disk differs
    EXPECT_EQ(std::string(FindMediumMasterFile('G', name, out, 1)), masterKey.string());
    const fs::path userKey = Put(gApplSetup.USERMASTERDir, "GAS", "PROFIL.DBF");
    EXPECT_EQ(std::string(FindMediumMasterFile('G', name, out, 1)), userKey.string());
    // Another medium does not see the gas tables, only the defaults.
    EXPECT_EQ(std::string(FindMediumMasterFile('W', name, out, 1)), userDefault.string());
    EXPECT_EQ(FindMediumMasterFile('X', name, out, 1), nullptr);
}

TEST_F(MediaMasterTest, NetworkParametersNeverFromDefault)
{
    Put(gApplSetup.MASTERDir, "DEFAULT", "NETZPARA.DBF");
    const fs::path consumers = Put(gApplSetup.MASTERDir, "DEFAULT", "ABNEHMER.DBF");
    std::string out = "stale";
    EXPECT_TRUE(SearchMasterFile('W', 12, out).empty());
    EXPECT_EQ(SearchMasterFile('W', 5, out), consumers.string());
    const fs::path water = Put(gApplSetup.MASTERDir, "WATER", "NETZPARA.DBF");
    EXPECT_EQ(SearchMasterFile('W', 12, out), water.string());
}

TEST_F(MediaMasterTest, MediumDirAndFileExists)
{
    fs::path dir;
    ASSERT_NE(GetMediumDir(&gApplSetup.MASTERDir, dir, 'E'), nullptr);
    EXPECT_EQ(dir, gApplSetup.MASTERDir / "ELECTRIC");
    EXPECT_TRUE(fs::is_directory(dir));
    ASSERT_NE(GetMediumDir(&gApplSetup.MASTERDir, dir, '*'), nullptr);
    EXPECT_EQ(dir, gApplSetup.MASTERDir / "DEFAULT");
    EXPECT_EQ(GetMediumDir(&gApplSetup.MASTERDir, dir, 'X'), nullptr);

    std::string out;
    EXPECT_EQ(MediumFileExists(&gApplSetup.MASTERDir, 'S', "abnehmer.dbf", out), 0);
    EXPECT_EQ(out, (gApplSetup.MASTERDir / "SWMM" / "ABNEHMER.DBF").string());
    Put(gApplSetup.MASTERDir, "SWMM", "ABNEHMER.DBF");
    EXPECT_EQ(MediumMasterExists(&gApplSetup.MASTERDir, 'S', 5, out), 1);
    EXPECT_EQ(MediumFileExists(&gApplSetup.MASTERDir, 'X', "ABNEHMER.DBF", out), 0);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace zlxtest
