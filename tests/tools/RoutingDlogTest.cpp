// The routing dialog and its pipe-class dialog answered by a script, and
// the shortest-path mode with its list window: the enabled states follow
// the mode, OK runs the chosen mode with the options just entered, limits
// that do not descend keep the class dialog open with the options as they
// were; clicks collect nodes, the list's buttons and closing end the mode.
#include "tests/tools/ToolsNetFixture.h"

#include "tests/dialogs/DlogTestKit.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/RoutingDlogs.h"
#include "SOURCE/tools/ShortestPathList.h"
#include "SOURCE/tools/ShortestPathMode.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <string>

namespace {

using dlgtest::Checked;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::SetCtlTitle;
using dlgtest::WhenOpen;

constexpr const char* kFeedNodeCols = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3)";
constexpr const char* kDmPipeCols = "ANFNAM C(20); ENDNAM C(20); RORL N(10,3); DM N(6,0); ROHRTYP C(10)";

class RoutingDlogTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        if (!dlgtest::Registered(kRoutingDlogRes))
            RegisterVarDlogs();
        mTool = gOptnTool;
        Window();
        kit::SetUnattended(false);
        // F feeds C through M: 100 m of DN 200, then 50 m of DN 80; C
        // carries a consumer.
        Open({}, {},
             {{"KTEST.DBF", kFeedNodeCols, {"('F', 0, 0, 10)", "('M', 100, 0, 0)", "('C', 150, 0, -5)"}},
              {"STEST.DBF", kDmPipeCols, {"('F', 'M', 100, 200, 'PE')", "('M', 'C', 50, 80, 'PE')"}},
              {"ATEST.DBF", "KNAM C(20); KNONUM N(8,0)", {"('C', 3)"}}},
             {LEIMNGR});
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        gOptnTool = mTool;
        gApplSetup.LowMem = mLowMem;
        ToolsNetFixture::TearDown();
    }
    OptnTool mTool;
    int mLowMem = gApplSetup.LowMem;
};

// Mode 2 opens with its own option only; nothing selected switches the
// selection off; mode 0 enables the report's column options; the class
// button follows its evaluation switch. OK runs the report with the
// delimiter just typed.
TEST_F(RoutingDlogTest, ControlsFollowTheModeAndOkRunsIt)
{
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.RoutingMode = 2;
    gOptnTool.UseSelection = 1;
    gOptnTool.ShowPipeUsage = 0;
    WhenOpen(kRoutingDlogRes, [](WINDOW win) {
        EXPECT_TRUE(Checked(win, 6003));
        EXPECT_FALSE(Checked(win, 1552)) << "no consumer is selected";
        EXPECT_FALSE(Enabled(win, 1552));
        EXPECT_TRUE(Enabled(win, 1684));
        EXPECT_FALSE(Enabled(win, 1580));
        EXPECT_FALSE(Enabled(win, 1496));
        EXPECT_FALSE(Enabled(win, kRoutingPipeClassDlogRes));
        Press(win, 6001);
        EXPECT_TRUE(Enabled(win, 1495));
        EXPECT_TRUE(Enabled(win, 1496));
        EXPECT_TRUE(Enabled(win, 4496));
        EXPECT_FALSE(Enabled(win, 1684));
        xvt_ctl_set_checked(xvt_win_get_ctl(win, 1685), true);
        Press(win, 1685);
        EXPECT_EQ(Checked(win, 1685), Enabled(win, kRoutingPipeClassDlogRes));
        SetCtlTitle(win, 1496, ";");
        Press(win, 1);
    });
    RunDlogByNo(kRoutingDlogRes, 0);
    EXPECT_EQ(0, gOptnTool.RoutingMode);
    EXPECT_EQ(0, gOptnTool.UseSelection);
    EXPECT_STREQ(";", gOptnTool.RoutDelimiter);
    const std::string log = zlxtest::ScratchDir::read(Temp("Routing.log"));
    EXPECT_NE(std::string::npos, log.find(mNetz->NetDir().string())) << log;
    const size_t row = log.find("      1;      3;");
    ASSERT_NE(std::string::npos, row) << log;
    EXPECT_EQ(std::string::npos, log.find('|')) << log;
}

// 500 then 800 is refused with 3479 and the focus on the second limit, a
// first 0 with 3478; the dialog stays open and the options keep their
// values until the limits descend.
TEST_F(RoutingDlogTest, ClassLimitsMustDescend)
{
    ASSERT_FALSE(HasFatalFailure());
    (void)Messages();
    WhenOpen(kRoutingPipeClassDlogRes, [this](WINDOW win) {
        SetCtlTitle(win, 1556, "500");
        SetCtlTitle(win, 1557, "800");
        Press(win, 1);
        ASSERT_TRUE(xvt_vobj_is_valid(win));
        EXPECT_EQ(xvt_win_get_ctl(win, 1557), xvt_scr_get_focus_vobj());
        EXPECT_NE(std::string::npos, Messages().find(GetStr1(3479)));
        SetCtlTitle(win, 1556, "0");
        Press(win, 1);
        ASSERT_TRUE(xvt_vobj_is_valid(win));
        EXPECT_NE(std::string::npos, Messages().find(GetStr1(3478)));
        EXPECT_EQ(800, gOptnTool.RoutPipeClass[0]) << "nothing stored while refused";
        SetCtlTitle(win, 1556, "900");
        SetCtlTitle(win, 1558, "0");
        SetCtlTitle(win, 1569, "2.5");
        Press(win, 1);
    });
    RunDlogByNo(kRoutingPipeClassDlogRes, 0);
    EXPECT_EQ(900, gOptnTool.RoutPipeClass[0]);
    EXPECT_EQ(800, gOptnTool.RoutPipeClass[1]);
    EXPECT_EQ(0, gOptnTool.RoutPipeClass[2]);
    EXPECT_FLOAT_EQ(2.5f, gOptnTool.RoutClassCost[1]);
}

// Low memory refuses the mode with 1198. Otherwise the list opens with
// its texts; each click on a node appends it and OK follows two entries;
// 21 empties the list; ending the mode closes the list, and closing the
// list returns to the standard mode.
TEST_F(RoutingDlogTest, ShortestPathModeCollectsClickedNodes)
{
    ASSERT_FALSE(HasFatalFailure());
    CFindShortestPathMode mode(KNOMNGR, 0, 0, 0, 0, 0, 10295, 0);
    gApplSetup.LowMem = 1;
    (void)Messages();
    EXPECT_EQ(-1, mode.StartMode());
    EXPECT_NE(std::string::npos, Messages().find(GetStr1(1198)));
    ASSERT_NE(nullptr, mode.List());
    EXPECT_EQ(NULL_WIN, mode.List()->GetWin());

    gApplSetup.LowMem = 0;
    ASSERT_EQ(0, mode.StartMode());
    const WINDOW win = mode.List()->GetWin();
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ(GetStr1(3476), dlgtest::CtlTitle(win, 21));
    EXPECT_EQ(GetStr1(3474), dlgtest::CtlTitle(win, 14));
    EXPECT_FALSE(Enabled(win, 1));
    EXPECT_EQ(-1, mode.MouseUp(CWorldPoint(), nullptr)) << "no node found";
    for (int no : {1, 3}) {
        mode.mFoundObj = dynamic_cast<CKyxDrawObj*>(Arr(KNOMNGR)->GetObj(no));
        mode.mHighlighted = 1;
        EXPECT_EQ(0, mode.MouseUp(CWorldPoint(), nullptr));
        EXPECT_EQ(nullptr, mode.mFoundObj);
    }
    EXPECT_EQ(2, mode.List()->Count());
    EXPECT_TRUE(Enabled(win, 1));
    Press(win, 21);
    EXPECT_EQ(0, mode.List()->Count());
    EXPECT_FALSE(Enabled(win, 1));
    mode.EndMode();
    EXPECT_EQ(NULL_WIN, mode.List()->GetWin());

    gModes.CurOpMode = 162;
    ASSERT_EQ(0, mode.StartMode());
    ASSERT_NE(NULL_WIN, mode.List()->GetWin());
    Press(mode.List()->GetWin(), 2);
    EXPECT_EQ(NULL_WIN, mode.List()->GetWin());
    EXPECT_EQ(d_None, gModes.CurOpMode);
}

} // namespace
