// The network data record (a fresh record, the old type tables in the
// configuration file) and the general parameters through the network
// manager: reading applies medium, length unit and rotation; a table
// without a record, a read-only network and a cancelled write fail.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "tests/netmodel/GenParFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zlxtest {
namespace {

TEST(NetMngrDataTest, FreshRecordIsEmpty)
{
    CNetMngrData data;
    EXPECT_EQ(data.ProjectMap().Count(), 0);
    EXPECT_EQ(data.Border.GetType(), 1);
    EXPECT_EQ(data.Border.mFlags, 0);
    EXPECT_EQ(data.Border.x1, 0);
    EXPECT_EQ(data.Border.y2, 0);
    EXPECT_EQ(data.Border.right, 0);
    EXPECT_EQ(data.mStyleDisplay, 3);
    EXPECT_EQ(data.mOldAbnTyps.size(), 11u);
    EXPECT_EQ(data.mOldLeiTyps.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(data.mOldAbnTyps[i].Name[0], '\0');
        EXPECT_EQ(data.mOldLeiTyps[i].Code[0], '\0');
        EXPECT_EQ(data.mOldLeiTyps[i].LeiFlag, 0);
        EXPECT_EQ(data.mOldAbnTyps[i].AbnFlag, 0);
    }
}

class OldTypesConfigTest : public TablesFixture {
protected:
    void TearDown() override
    {
        gOldTypesFromKnf = 0;
        TablesFixture::TearDown();
    }
};

TEST_F(OldTypesConfigTest, ConfigurationBlockIs720BytesConsumersFirst)
{
    CNetMngrData data;
    std::snprintf(data.mOldAbnTyps[0].Name, 20, "Haushalt");
    std::snprintf(data.mOldAbnTyps[0].Code, 8, "HH");
    data.mOldAbnTyps[0].AbnFlag = 1;
    std::snprintf(data.mOldLeiTyps[9].Name, 20, "Hausanschluss");
    data.mOldLeiTyps[9].LeiFlag = 0x01020304;
    std::snprintf(data.mOldLeiTyps[10].Name, 20, "END");
    const auto path = mScratch.path() / "old.knf";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(0, data.ReadWriteOldTypes(1, file, 0));
        EXPECT_EQ(0, data.ReadWriteOldTypes(1, file, 1));
    }
    ASSERT_EQ(std::filesystem::file_size(path), uintmax_t(kOldTypesBlockBytes));
    EXPECT_EQ(kOldTypesBlockBytes, 720);
    const std::string bytes = ScratchDir::read(path);
    EXPECT_EQ(bytes.substr(0, 8), std::string("Haushalt"));
    EXPECT_EQ(bytes.substr(20, 2), "HH");
    EXPECT_EQ(bytes.substr(32, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.substr(360 + 9 * 36, 13), "Hausanschluss");
    EXPECT_EQ(bytes.substr(360 + 9 * 36 + 28, 4), std::string("\x04\x03\x02\x01", 4));

    CNetMngrData back;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(gOldTypesFromKnf, 0);
    EXPECT_EQ(0, back.ReadWriteOldTypes(0, file, 0));
    EXPECT_EQ(gOldTypesFromKnf, 1);
    EXPECT_STREQ(back.mOldAbnTyps[0].Name, "Haushalt");
    EXPECT_STREQ(back.mOldAbnTyps[0].Code, "HH");
    EXPECT_EQ(back.mOldAbnTyps[0].AbnFlag, 1);
    EXPECT_STREQ(back.mOldLeiTyps[9].Name, "Hausanschluss");
    EXPECT_EQ(back.mOldLeiTyps[9].LeiFlag, 0x01020304);
    EXPECT_EQ(back.mOldLeiTyps[10].Name[0], '\0');
}

TEST_F(OldTypesConfigTest, ShortConfigurationFails)
{
    const auto path = mScratch.path() / "short.knf";
    std::ofstream(path, std::ios::binary) << std::string(400, 'x');
    CNetMngrData data;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(-1, data.ReadWriteOldTypes(0, file, 0));
    EXPECT_EQ(gOldTypesFromKnf, 0);
}

// The general parameters through a network manager whose parameter type
// (12) has its table in the scratch directory.
class GenDataTest : public GenParFixture {
protected:
    void SetUp() override
    {
        GenParFixture::SetUp();
        ZLX_REQUIRE_ORACLE(kPython);
        CNetzManager& netz = Build(12, {{12, 1012}});
        netz.mNetDir = mScratch.path();
        std::snprintf(netz.mNetName, sizeof netz.mNetName, "NETZ");
        mSavedView = gWorldView;
    }
    void TearDown() override
    {
        gWorldView = mSavedView;
        GenParFixture::TearDown();
    }

    // The parameter table of the network, MNETZ.DBF.
    std::string MakeNetParams(const std::vector<std::string>& Specs, const std::vector<std::vector<std::string>>& Rows)
    {
        return MakeDbfWithGdal("MNETZ", Specs, Rows);
    }

    CViewTransform mSavedView;
};

TEST_F(GenDataTest, ReadingAppliesMediumLengthUnitAndRotation)
{
    MakeNetParams({"MEDI:C:1", "OPTNMETER:C:1", "ROTATEHYP:N:8:2", "ROTATEANKA:N:8:2"}, {{"g", "J", "5", "3"}});
    gApplSetup.MinMaxCount = 2;
    EXPECT_EQ(0, mNetz->ReadGenData());
    EXPECT_EQ(mNetz->Medium(), 'G');
    EXPECT_EQ(mNetz->mLengthInMetres, 1);
    EXPECT_DOUBLE_EQ(gWorldView.Cos, 0.8);
    EXPECT_DOUBLE_EQ(gWorldView.Sin, 0.6);
    EXPECT_STREQ(mNetz->GenData()->NetName, "NETZ");
    EXPECT_EQ(mNetz->GenData()->MinMaxCount, 2);
    EXPECT_EQ(mNetz->GenData()->MinMax, gApplSetup.MinMaxPairs);
    gApplSetup.MinMaxCount = 0;
}

TEST_F(GenDataTest, TableWithoutRecordFails)
{
    MakeNetParams({"MEDI:C:1"}, {});
    mNetz->GenData()->METERDAYS = 7;
    EXPECT_EQ(-1, mNetz->ReadGenData());
    EXPECT_EQ(mNetz->GenData()->METERDAYS, 7);
    EXPECT_EQ(-1, mNetz->WriteGenData());
}

TEST_F(GenDataTest, MissingTableFails)
{
    EXPECT_EQ(-1, mNetz->ReadGenData());
    EXPECT_EQ(-1, mNetz->WriteGenData());
}

TEST_F(GenDataTest, WriteGoesToTheTableAndAReadOnlyNetworkIsAnError)
{
    const std::string path = MakeNetParams({"MEDI:C:1", "QFAK:N:8:3", "OPTNMETER:C:1"}, {{"W", "3", "N"}});
    ASSERT_EQ(0, mNetz->ReadGenData());
    mNetz->mLengthInMetres = 1;
    EXPECT_EQ(0, mNetz->WriteGenData());
    auto recs = ReadBackWithDbfread(path);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_DOUBLE_EQ(std::atof(recs[0].at("QFAK").c_str()), 1.0);
    EXPECT_EQ(recs[0].at("OPTNMETER"), "J");

    const std::string before = ScratchDir::read(path);
    mNetz->mReadOnly = 1;
    mNetz->mLengthInMetres = 0;
    EXPECT_EQ(-1, mNetz->WriteGenData());
    EXPECT_EQ(ScratchDir::read(path), before);
}

} // namespace
} // namespace zlxtest
