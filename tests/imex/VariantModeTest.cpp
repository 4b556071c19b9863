// The variant mode of the dynamic-simulation coupling over real networks:
// entering it copies the viewer network without its events and opens the
// copy, the viewer keeping its events file; leaving it with no new events
// asks first, and a declined question keeps the variant mode.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class VariantModeTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        mKept = gOptnWatch;
        mOffDir = mScratch.path() / "Offline";
        std::filesystem::create_directories(mOffDir);
        std::snprintf(gOptnWatch.SEViewerNetworkPath, sizeof gOptnWatch.SEViewerNetworkPath, "%s",
                      (mDir / "TEST").c_str());
        std::snprintf(gOptnWatch.SEOfflineNetworkPath, sizeof gOptnWatch.SEOfflineNetworkPath, "%s",
                      (mOffDir / "OFF").c_str());
        gVOSKMode = 0;
    }
    void TearDown() override
    {
        gVOSKMode = 0;
        gOptnWatch = mKept;
        NetFilesFixture::TearDown();
    }
    static std::string OpenName() { return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->NetName() : ""; }

    OptnWatch mKept;
    std::filesystem::path mOffDir;
};

TEST_F(VariantModeTest, TheVariantIsACopyWithoutEventsAndLeavingItAsksFirst)
{
    MakeNetwork(mDir);
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    const std::filesystem::path events = gNetzMngr->NetFilePath(BERLOGMNGR);
    ASSERT_FALSE(events.empty());
    MakeTable(events.parent_path(), events.filename().string(), {"TEXT:C:20"}, {{"Ereignis"}});
    const std::string eventBytes = Read(events);

    EXPECT_EQ(0, SetVOSKMode(1));
    EXPECT_EQ(1, gVOSKMode);
    EXPECT_EQ("OFF", OpenName());
    EXPECT_TRUE(std::filesystem::exists(mOffDir / "KOFF.DBF"));
    EXPECT_FALSE(std::filesystem::exists(gNetzMngr->NetFilePath(BERLOGMNGR)));
    EXPECT_EQ(eventBytes, Read(events));
    std::filesystem::path aside = events;
    aside += "-tmp";
    EXPECT_FALSE(std::filesystem::exists(aside));

    // Declined: the variant stays open.
    Interactive();
    kit::PushScriptedAnswer(1);
    EXPECT_NE(0, SetVOSKMode(0));
    EXPECT_EQ(1, gVOSKMode);
    EXPECT_EQ("OFF", OpenName());
    bool asked = false;
    for (const std::string& line : kit::TakeQuestionLog())
        asked = asked || line.find("Varianten-Modus verlassen?") != std::string::npos;
    EXPECT_TRUE(asked);

    // Agreed: the viewer network is open again.
    EXPECT_EQ(0, SetVOSKMode(0));
    EXPECT_EQ(0, gVOSKMode);
    EXPECT_EQ("TEST", OpenName());
}

// Entering the variant from calculation control: 1 after the switch, 0
// when the variant is on already.
TEST_F(VariantModeTest, EnteringTheVariantTwiceSwitchesOnce)
{
    MakeNetwork(mDir);
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    EXPECT_EQ(1, EnterVOSKVariantMode());
    EXPECT_EQ(1, gVOSKMode);
    EXPECT_EQ("OFF", OpenName());
    EXPECT_EQ(0, EnterVOSKVariantMode());
    EXPECT_EQ("OFF", OpenName());
}

// Without the viewer network's path the mode stays as it was.
TEST_F(VariantModeTest, AMissingViewerPathEndsTheSwitch)
{
    gOptnWatch.SEViewerNetworkPath[0] = 0;
    gVOSKMode = 1;
    EXPECT_NE(0, SetVOSKMode(0));
    EXPECT_EQ(1, gVOSKMode);
}

} // namespace
