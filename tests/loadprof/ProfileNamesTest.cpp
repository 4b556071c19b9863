// The shared list of standard profile names: which families the open
// network's medium puts in force, and the reload when a network opens.
#include "SOURCE/loadprof/LoadProfiles.h"
#include "SOURCE/loadprof/StdProfileNames.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "SOURCE/netmodel/NetzManager.h"

#include "tests/loadprof/ProfileFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProfileNamesTest : public zlxtest::ProfileFolderFixture {
protected:
    void SetUp() override
    {
        ProfileFolderFixture::SetUp();
        gAutoTestRunning = 0;
        mNetz = std::make_unique<CNetzManager>();
        gNetzMngr = mNetz.get();
    }

    void TearDown() override
    {
        mNetz->mIsOpen = 0;
        gNetzMngr = nullptr;
        mNetz.reset();
        SetStdProfileNames({});
        ProfileFolderFixture::TearDown();
    }

    void WriteBothFamilies()
    {
        WriteFile("TUMProf", "FAK_GEW.csv", "DE;GKO;3;x;1;-36;5;0\r\n");
        WriteFile("TUMProf", "SLP_KAT.csv", "1;GKO;Gebietsk\xF6rperschaften\r\n");
        WriteFile("VDEProf", "VDE_ALL.csv", "G0;Winter;Werktags;1\r\nG0;Winter;Sonntags;1\r\n");
    }

    void Open(char medium)
    {
        mNetz->mIsOpen = 1;
        mNetz->mMedium = medium;
    }

    static std::vector<std::string> AllNames()
    {
        std::vector<std::string> list;
        for (const char* const* names = GetAllProfileNames(); *names; ++names)
            list.emplace_back(*names);
        return list;
    }

    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(ProfileNamesTest, MediumDecidesTheFamiliesInForce)
{
    WriteBothFamilies();
    const std::vector<std::string> gas = {"*HEF", "*HMF", "*GKO\tGebietsk\xF6rperschaften"};
    const std::vector<std::string> power = {"*HH", "*HHStat", "*G0\t"};
    EXPECT_TRUE(AllNames().empty()); // no network open
    struct Case {
        char medium;
        std::vector<std::string> names;
    } cases[] = {{'G', gas}, {'H', gas}, {'E', power}, {'W', {}}};
    for (const Case& c : cases) {
        Open(c.medium);
        EXPECT_EQ(AllNames(), c.names) << c.medium;
    }
    // While the automatic tests run, both families are in force.
    gAutoTestRunning = 1;
    std::vector<std::string> both = gas;
    both.insert(both.end(), power.begin(), power.end());
    EXPECT_EQ(AllNames(), both);
    mNetz->mIsOpen = 0;
    EXPECT_TRUE(AllNames().empty());
}

TEST_F(ProfileNamesTest, ReloadOnOpeningFillsTheSharedNames)
{
    Open('G');
    EXPECT_EQ(ReloadGasLoadProfiles(), -1); // no profile folder
    EXPECT_EQ(GetStdProfileNames()[0], std::string("*HEF"));
    ResetTUMProfiles();
    WriteBothFamilies();
    EXPECT_EQ(ReloadGasLoadProfiles(), 0);
    EXPECT_EQ(GetStdProfileNames()[2], std::string("*GKO\tGebietsk\xF6rperschaften"));
    Open('W');
    EXPECT_EQ(ReloadGasLoadProfiles(), 0);
    EXPECT_EQ(GetStdProfileNames()[0], nullptr);
}

} // namespace
