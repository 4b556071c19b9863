// The fire-flow dialog, answered by a script on a network with nodes and
// pipes (without hydrants and houses unless a test adds hydrants on its
// pipe): the enabled states follow the mode
// and the object type, the scope texts carry the numbers, OK stores the
// choices and the hydrants' loss coefficient (read back with dbfread) and
// starts the run, which refuses for want of objects; the house evaluation
// after every calculation is switched off only when the user agrees; a
// joint run of one selected hydrant is that hydrant's run alone.
#include "tests/tools/ToolsNetFixture.h"

#include "tests/dialogs/DlogTestKit.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/BrandStationDlog.h"

#include <string>
#include <vector>

namespace {

using dlgtest::Checked;
using dlgtest::CtlTitle;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::SetCtlTitle;
using dlgtest::WhenOpen;

class BrandStationDlogTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        if (!dlgtest::Registered(kBrandStationDlogRes))
            RegisterVarDlogs();
        mTool = gOptnTool;
        Window();
        kit::SetUnattended(false);
        std::vector<zlxtest::DbfSpec> extra = {
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L; ZETAHYD N(8,3)", {"('W', True, 0.5)"}}};
        if (mHydrants > 0) {
            std::vector<std::string> rows;
            for (int i = 1; i <= mHydrants; ++i)
                rows.push_back("(2, 1, 'H" + std::to_string(i) + "', " + std::to_string(20 * i) + ", 0, " +
                               std::to_string(20 * i) + ", 30, 80)");
            extra.push_back({gElementMngr->Get(HYDMNGR)->TableFileName("TEST"),
                             "CLIENTTYP N(4,0); CLIENTNO N(8,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); "
                             "OFFSET N(10,3); FWMENGE N(10,3); DM N(8,1)",
                             rows});
        }
        Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2", 100, "S1")}, extra);
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        gBatchMode = mBatchMode;
        gUnattendedRun = mUnattended;
        gOptnTool = mTool;
        gCalcRunState.HouseAssign = 0;
        ToolsNetFixture::TearDown();
    }
    // ZETAHYD of the parameter record, as dbfread reads it.
    std::string StoredZeta() const
    {
        const std::string all = "\n" + zlxtest::ReadDbfWithDbfread(mDir / "GTEST.DBF");
        const size_t r = all.find("\nR ");
        if (r == std::string::npos)
            return all;
        const std::string line = all.substr(r + 1, all.find('\n', r + 1) - r - 1);
        return line.substr(line.rfind('|') + 1);
    }
    OptnTool mTool;
    // Hydrants on pipe S1 in the network.
    int mHydrants = 0;
    int mBatchMode = gBatchMode;
    int mUnattended = gUnattendedRun;
};

TEST_F(BrandStationDlogTest, ControlsFollowModeAndObjectsAndOkStoresAndRuns)
{
    gOptnTool.BrandStationMode = 2;
    gOptnTool.BrandCheckHouse = 0;
    gOptnTool.BrandStationUseSelection = 1;
    WhenOpen(kBrandStationDlogRes, [](WINDOW win) {
        EXPECT_TRUE(Checked(win, 6003));
        EXPECT_TRUE(Checked(win, 6201)) << "nothing selected: all hydrants";
        EXPECT_NE(std::string::npos, CtlTitle(win, 6201).find(" (0)")) << CtlTitle(win, 6201);
        EXPECT_TRUE(Enabled(win, 6001));
        EXPECT_TRUE(Enabled(win, 1410));
        EXPECT_TRUE(Enabled(win, 1451));
        EXPECT_FALSE(Enabled(win, 1642));
        EXPECT_FALSE(Enabled(win, 6202));
        EXPECT_FALSE(Enabled(win, 6203));
        EXPECT_EQ("0.5", CtlTitle(win, 6100));
        Press(win, 6001);
        EXPECT_FALSE(Enabled(win, 1410)) << "the pressure at the hydrant needs no minimum";
        EXPECT_FALSE(Enabled(win, 1451));
        Press(win, 6302);
        EXPECT_FALSE(Enabled(win, 6001)) << "houses are not checked by pressure";
        EXPECT_TRUE(Enabled(win, 1410));
        EXPECT_TRUE(Enabled(win, 1642));
        EXPECT_TRUE(Enabled(win, 1679));
        SetCtlTitle(win, 6100, "0.7");
        Press(win, 1);
    });
    RunDlogByNo(kBrandStationDlogRes, 0);
    EXPECT_EQ(1, gOptnTool.BrandCheckHouse);
    EXPECT_EQ(1, gOptnTool.BrandStationMode) << "a house check computes flows";
    EXPECT_EQ(0, gOptnTool.BrandStationUseSelection);
    EXPECT_EQ("0.7", StoredZeta());
    EXPECT_NE(std::string::npos, Messages().find("Es sind keine")) << "the run refuses without hydrants";
}

TEST_F(BrandStationDlogTest, HouseEvaluationIsSwitchedOffOnlyWhenTheUserAgrees)
{
    struct Case {
        int Answer;
        int HouseAssign;
        bool Ran;
    };
    for (const Case c : {Case{1, 1, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.Answer);
        gCalcRunState.HouseAssign = 1;
        gBatchMode = 0;
        gUnattendedRun = 0;
        (void)Messages();
        WhenOpen(kBrandStationDlogRes, [c](WINDOW win) {
            kit::PushScriptedAnswer(c.Answer);
            Press(win, 1);
        });
        RunDlogByNo(kBrandStationDlogRes, 0);
        kit::ClearScriptedAnswers();
        const std::string messages = Messages();
        EXPECT_EQ(c.HouseAssign, gCalcRunState.HouseAssign) << messages;
        EXPECT_EQ(c.Ran, messages.find("Es sind keine") != std::string::npos);
    }
}

class BrandStationHydrantsTest : public BrandStationDlogTest {
protected:
    BrandStationHydrantsTest() { mHydrants = 2; }
};

// The joint run of the selected hydrants with one hydrant selected is the
// run of that hydrant alone; with two it stays joint. The house evaluation
// question is declined, so the choices are stored and nothing runs.
TEST_F(BrandStationHydrantsTest, JointRunOfOneSelectedHydrantRunsItAlone)
{
    CKyxObjArr* hyds = Arr(HYDMNGR);
    ASSERT_EQ(2, hyds->Count());
    for (const int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        for (int n = 1; n <= 2; ++n)
            if (auto* hyd = dynamic_cast<CGraficObjwDB*>(hyds->GetObj(n)); n <= selected)
                hyd->Select();
            else
                hyd->Deselect();
        ASSERT_EQ(selected, hyds->SelectCount());
        gOptnTool.BrandStationMode = 1;
        gOptnTool.BrandCheckHouse = 0;
        gOptnTool.BrandStationUseSelection = 2;
        gCalcRunState.HouseAssign = 1;
        gBatchMode = 0;
        gUnattendedRun = 0;
        WhenOpen(kBrandStationDlogRes, [selected](WINDOW win) {
            EXPECT_TRUE(Checked(win, 6203));
            EXPECT_TRUE(Enabled(win, 6202));
            EXPECT_EQ(selected >= 2, Enabled(win, 6203));
            EXPECT_NE(std::string::npos, CtlTitle(win, 6201).find(" (2)")) << CtlTitle(win, 6201);
            kit::PushScriptedAnswer(1);
            Press(win, 1);
        });
        RunDlogByNo(kBrandStationDlogRes, 0);
        kit::ClearScriptedAnswers();
        EXPECT_EQ(selected == 1 ? 1 : 2, gOptnTool.BrandStationUseSelection);
        EXPECT_EQ(1, gCalcRunState.HouseAssign) << "declined: nothing ran";
    }
}

} // namespace
