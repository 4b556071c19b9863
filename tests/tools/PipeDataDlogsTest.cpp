// The dialogs of the pipe-data update (160) and of the discrete
// calibration (217), answered by a script: the enabled states that follow
// the options and the network, the exclusive street lookups, OK running
// the update, and the calibration's working copies taken over on OK only.
#include "tests/tools/ToolsNetFixture.h"

#include "tests/dialogs/DlogTestKit.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/DiscretCalibDlog.h"
#include "SOURCE/tools/DiscreteCalib.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/UpdatePipeDataDlog.h"

#include <gtest/gtest.h>

namespace {

using dlgtest::Checked;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::WhenOpen;

class PipeDataDlogs : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mTool = gOptnTool;
        BuildTypeTableList();
        if (!dlgtest::Registered(CUpdatePipeDataDlog::RES_ID))
            RegisterVarDlogs();
        Window();
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        DeleteTypeTableList();
        gOptnTool = mTool;
        ToolsNetFixture::TearDown();
    }
    void OpenNet()
    {
        Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0, false)}, {PipeRow("K1", "K2", 100, "S1")}, {}, {}, 'W');
    }

    OptnTool mTool;
};

// Without house-connection pipes, electric lines or a selection their
// boxes are off; OK needs a task; the pipe tasks need pipes; the two street lookups exclude each
// other; OK stores the options and runs the update (its log record).
TEST_F(PipeDataDlogs, UpdateDialogFollowsTheOptionsAndRunsOnOk)
{
    OpenNet();
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdatePipeDir = 0;
    gOptnTool.UpdatePipeLen = 0;
    gOptnTool.UpdatePipeTypeData = 0;
    gOptnTool.UpdatePipeRaise = 0;
    gOptnTool.UpdateStreetNames = 0;
    gOptnTool.UpdateOtherStreetNames = 0;
    gOptnTool.UpdateTrafoGen = 0;
    gOptnTool.UpdateStreetIDNotName = 0;
    gOptnTool.UseOldStreetNames = 0;
    gOptnTool.UpdateNormalPipes = 1;
    gOptnTool.UpdateHConPipes = 1;
    gOptnTool.UseSelection = 1;
    WhenOpen(CUpdatePipeDataDlog::RES_ID, [](WINDOW win) {
        EXPECT_FALSE(Enabled(win, 1)) << "nothing to do";
        EXPECT_FALSE(Enabled(win, 1367)) << "no house-connection pipes";
        EXPECT_FALSE(Enabled(win, 1446)) << "not an electric network";
        EXPECT_FALSE(Enabled(win, 1552));
        EXPECT_FALSE(Checked(win, 1552)) << "nothing is selected";
        EXPECT_TRUE(Enabled(win, 1363));
        Press(win, 1363);
        EXPECT_TRUE(Enabled(win, 1));
        EXPECT_FALSE(Enabled(win, 1533)) << "no street data asked for";
        Press(win, 1424);
        EXPECT_TRUE(Enabled(win, 1533));
        EXPECT_TRUE(Enabled(win, 1536));
        Press(win, 1533);
        EXPECT_FALSE(Enabled(win, 1536));
        Press(win, 1536);
        EXPECT_FALSE(Checked(win, 1533)) << "checking one unchecks the other";
        Press(win, 1366);
        EXPECT_FALSE(Enabled(win, 1363)) << "no pipes and no house-connection pipes";
        Press(win, 1366);
        Press(win, 1424);
        Press(win, 1536);
        Press(win, 1);
    });
    RunDlog(CUpdatePipeDataDlog::RES_ID);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(1, gOptnTool.UpdatePipeDir);
    EXPECT_EQ(0, gOptnTool.UseSelection);
    const auto tables = Closed({"LTEST.DBF"});
    ASSERT_EQ(1u, tables.at("LTEST.DBF").size());
    EXPECT_EQ("ABGLEICH", tables.at("LTEST.DBF").at(0).at("NAME"));
}

// The calibration dialog: the mode's controls follow the radio group, the
// selection and the on-pipe objects' box are off without them; Cancel
// keeps the options, OK takes the working copies.
TEST_F(PipeDataDlogs, CalibrationDialogTakesTheModesOnOkOnly)
{
    OpenNet();
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.CalibMode = 0;
    gOptnTool.CloseValveCalcMode = 0;
    const auto script = [](WINDOW win) {
        EXPECT_TRUE(Checked(win, 6001));
        EXPECT_TRUE(Checked(win, 6401));
        EXPECT_TRUE(Enabled(win, 1588));
        EXPECT_FALSE(Enabled(win, 6401));
        EXPECT_FALSE(Enabled(win, 1552)) << "no pipe is selected";
        EXPECT_FALSE(Enabled(win, 1584)) << "no on-pipe objects";
        Press(win, 6002);
        EXPECT_TRUE(Checked(win, 6002));
        EXPECT_FALSE(Checked(win, 6001));
        EXPECT_FALSE(Enabled(win, 1588));
        EXPECT_FALSE(Enabled(win, 6101));
        EXPECT_TRUE(Enabled(win, 6401));
        EXPECT_TRUE(Enabled(win, 6203));
        Press(win, 6402);
        EXPECT_TRUE(Checked(win, 6402));
    };
    WhenOpen(CDiscretCalibDlog::RES_ID, [script](WINDOW win) {
        script(win);
        Press(win, 2);
    });
    RunDlog(CDiscretCalibDlog::RES_ID);
    EXPECT_NE(1, gDlgData.Result);
    EXPECT_EQ(0, gOptnTool.CalibMode);
    EXPECT_EQ(0, gOptnTool.CloseValveCalcMode);
    WhenOpen(CDiscretCalibDlog::RES_ID, [script](WINDOW win) {
        script(win);
        Press(win, 1);
    });
    RunDlog(CDiscretCalibDlog::RES_ID);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(1, gOptnTool.CalibMode);
    EXPECT_EQ(1, gOptnTool.CloseValveCalcMode);
}

// Cancel in the progress window after the second pipe: no further pipe
// is calculated, the two keep their results, the parameters and the
// callback are back and the window is closed.
int gCancelRuns = 0;

int CancellingCalc()
{
    GenFileParams& gen = *gNetzMngr->GenData();
    gen.SP = ++gCancelRuns;
    if (gCancelRuns == 2 && gStatusWindow)
        gStatusWindow->PressCancel();
    return 0;
}

TEST_F(PipeDataDlogs, CalibrationCancelStopsBeforeTheNextPipe)
{
    const char* cols = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); RORL N(10,3); "
                       "RAUZONE N(4,0); RAUDISC N(12,5); ZETADISC N(12,5); ERRSUM N(12,5)";
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0, false), NodeRow("K3", 200, 0, false)}, {},
         {{"STEST.DBF", cols,
           {"('K1', 'K2', 0, 0, 'PE', 100, 2, 0, 0, 0)", "('K2', 'K3', 0, 0, 'PE', 100, 2, 0, 0, 0)",
            "('K1', 'K3', 0, 0, 'PE', 100, 2, 0, 0, 0)"}}},
         {}, 'W');
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UseSelection = 0;
    gOptnTool.OnlyWithHys = 0;
    gOptnTool.CalibMode = 0;
    gCancelRuns = 0;
    const double sp = mNetz->GenData()->SP;
    EXPECT_EQ(0, DiscreteCalibrate(CancellingCalc));
    EXPECT_EQ(2, gCancelRuns);
    EXPECT_EQ(sp, mNetz->GenData()->SP);
    EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
    EXPECT_EQ(nullptr, gStatusWindow);
    const auto tables = Closed({"STEST.DBF"});
    const zlxtest::DbfRows& pipes = tables.at("STEST.DBF");
    EXPECT_EQ(2.0, std::stod(pipes.at(1).at("ERRSUM")));
    EXPECT_EQ(0.0, std::stod(pipes.at(2).at("ERRSUM")));
    EXPECT_EQ("2", pipes.at(1).at("RAUZONE"));
}

} // namespace
