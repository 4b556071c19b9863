// The return-network dialog, answered by a script: in the settings-only
// mode of the batch jobs OK stores the options into the job's block and
// builds nothing; without a heat-consumer kind it refuses OK and stays
// open; the enabled states follow the check boxes.
#include "tests/tools/ToolsNetFixture.h"

#include "tests/dialogs/DlogTestKit.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tools/ReturnNetDlog.h"
#include "SOURCE/tools/ReturnNetOptions.h"

#include <array>

namespace {

using dlgtest::Checked;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::SetCtlTitle;
using dlgtest::WhenOpen;

class ReturnNetDlogTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        if (!dlgtest::Registered(kConruDlogRes))
            RegisterVarDlogs();
        gConRuOptions = ConRuOptions{};
        Window();
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        ToolsNetFixture::TearDown();
    }
};

TEST_F(ReturnNetDlogTest, TheSettingsOnlyModeStoresTheOptionsIntoTheBlockAndBuildsNothing)
{
    Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")});
    ASSERT_FALSE(HasFatalFailure());
    std::array<uint8_t, kConRuBlockSize> block{};
    ConRuOptions job;
    job.Offsetx = 3;
    ASSERT_EQ(0, ConRuOptionsToBlock(job, block));
    WhenOpen(kConruDlogRes, [](WINDOW win) {
        EXPECT_EQ("3", dlgtest::CtlTitle(win, 1396).substr(0, 1)) << "the block's options are shown";
        EXPECT_TRUE(Checked(win, 6001));
        EXPECT_FALSE(Enabled(win, 1400)) << "the supply tag only when supply nodes go by name";
        Press(win, 6002);
        EXPECT_TRUE(Checked(win, 6002));
        EXPECT_FALSE(Checked(win, 6001));
        EXPECT_TRUE(Enabled(win, 1400));
        SetCtlTitle(win, 1396, "25");
        Press(win, 6103);
        EXPECT_FALSE(Enabled(win, 1478)) << "consumer kinds only for exchangers at heat consumers";
        Press(win, 1);
    });
    EXPECT_EQ(1, EditConRuBlock(block));
    ConRuOptions stored;
    ASSERT_EQ(0, ConRuOptionsFromBlock(block, stored));
    EXPECT_EQ(25.0f, stored.Offsetx);
    EXPECT_EQ(0, stored.SupplyMarked);
    EXPECT_EQ(2, stored.HetExCreateMode);
    EXPECT_EQ(10.0f, gConRuOptions.Offsetx) << "the program's own options stay as they were";
    EXPECT_EQ(2, Arr(KNOMNGR)->Count()) << "nothing was built";
}

TEST_F(ReturnNetDlogTest, WithoutAHeatConsumerKindOkIsRefusedAndTheDialogStaysOpen)
{
    Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")});
    ASSERT_FALSE(HasFatalFailure());
    WhenOpen(kConruDlogRes, [](WINDOW win) {
        Press(win, 6101);
        for (int id : {1478, 1479, 1480})
            xvt_ctl_set_checked(xvt_win_get_ctl(win, id), false);
        Press(win, 1);
        EXPECT_TRUE(xvt_vobj_is_valid(win)) << "the dialog stays open";
        Press(win, 2);
    });
    EXPECT_NE(1, RunConruDlog(kSettingsOnlyMode));
    EXPECT_NE(std::string::npos, Messages().find("mindestens eine Art von W"));
    EXPECT_EQ(2, Arr(KNOMNGR)->Count());
}

// A new network has the layers its first elements made, but not the
// default supply and return layers: the dialog opens without an internal
// error (which would take the keys meant for the dialog) and shows no layer.
TEST_F(ReturnNetDlogTest, ANetworkWithoutTheDefaultLayersOpensTheDialogWithoutAnInternalError)
{
    Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")});
    ASSERT_FALSE(HasFatalFailure());
    uint16_t id = 0;
    ASSERT_GE(gNetzMngr->Data()->ProjectMap().GetTypeProject(KNOMNGR, &id, nullptr), 0);
    ASSERT_FALSE(gNetzMngr->Data()->ProjectMap().Empty());
    (void)Messages();
    WhenOpen(kConruDlogRes, [](WINDOW win) {
        EXPECT_EQ("", dlgtest::CtlTitle(win, 1406));
        EXPECT_EQ("", dlgtest::CtlTitle(win, 1407));
        Press(win, 2);
    });
    (void)RunConruDlog(kSettingsOnlyMode);
    EXPECT_EQ(std::string::npos, Messages().find("theProj"));
    EXPECT_STREQ("", gConRuOptions.SupplyLayer);
}

// Without a user the dialog confirms itself at once, but not while the
// automatic tests run: they answer it with their queued keys.
TEST_F(ReturnNetDlogTest, WhileTheAutomaticTestsRunAnUnattendedDialogWaitsForItsAnswer)
{
    Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")});
    ASSERT_FALSE(HasFatalFailure());
    kit::SetUnattended(true);
    struct Running {
        Running() { gAutoTestRunning = 1; }
        ~Running() { gAutoTestRunning = 0; }
    } running;
    std::array<uint8_t, kConRuBlockSize> block{};
    ASSERT_EQ(0, ConRuOptionsToBlock(ConRuOptions{}, block));
    bool shown = false;
    // The answer comes as the tests' keys come: posted, after whatever the
    // dialog posted itself when it was made.
    WhenOpen(kConruDlogRes, [&shown](WINDOW win) {
        kit::PostToGuiThread([&shown, win] {
            if (!xvt_vobj_is_valid(win))
                return;
            shown = true;
            SetCtlTitle(win, 1396, "50");
            Press(win, 1);
        });
    });
    EXPECT_EQ(1, EditConRuBlock(block));
    EXPECT_TRUE(shown) << "the dialog waited for its answer";
    ConRuOptions stored;
    ASSERT_EQ(0, ConRuOptionsFromBlock(block, stored));
    EXPECT_EQ(50.0f, stored.Offsetx) << "the answer's offset, not the one the dialog showed";
}

} // namespace
