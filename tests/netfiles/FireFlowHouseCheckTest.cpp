// The fire-flow check of houses on a real network: hydrants lie on the
// pipes of K1 (0, 0) - K2 (100, 0) - K3 (200, 0) and houses beside them.
// The joint calculation of the selected hydrants is replaced by a table of
// the flows each hydrant gives with so many opened together, so that the
// order of the trials, the weakest hydrant giving way, the results of the
// houses, the hydrant statistics, the restored hydrant records and the
// ways the run stops can be checked one by one.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netfiles/FireFlowHouseGateway.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kHydFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); "
    "OFFSET N(10,3); FWMENGE N(10,3); DM N(8,1); FWCALCP N(12,5); FWCALCF N(12,5); FWBADP N(12,5); "
    "FWBADNODE C(20); CALCSTAT L; FWHAUFMIN N(12,5); FWHAUFMAX N(12,5); FWHAUCOUNT N(8,0)";
constexpr const char* kHouseFields =
    "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); KNONUM N(8,0); FWMENGE N(10,3); FWOBJMENGE N(10,3); "
    "FWMAXMENGE N(12,3); FWUSEDHYDS C(120); CALCSTAT L";

// A hydrant at x on pipe 1 (x < 100) or 2, with a flow of its own; pipe 0
// puts it on no pipe.
std::string Hyd(double x, double flow = 0, int pipe = -1)
{
    if (pipe < 0)
        pipe = x < 100 ? 1 : 2;
    const double offset = pipe == 2 ? x - 100 : x;
    std::ostringstream s;
    s << "(2, " << pipe << ", 1, '', " << x << ", 0.0, " << offset << ", 0, 80, 0, " << flow
      << ", 0, '', False, 0, 0, 0)";
    return s.str();
}

std::string House(const std::string& name, double x, double need, int node = 1, double objFlow = 0)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", 5.0, " << node << ", " << need << ", " << objFlow
      << ", 0, 'vorher', False)";
    return s.str();
}

CFldRef sCalcF("FWCALCF", 0), sMin("FWHAUFMIN", 0), sMax("FWHAUFMAX", 0), sCount("FWHAUCOUNT", 0);
CFldRef sUsed("FWUSEDHYDS", 0), sMaxMenge("FWMAXMENGE", 0), sStat("CALCSTAT", 0);

// The gateway with the joint calculation replaced by a flow table.
class Gateway : public CFireFlowHouseClusterJobGateway {
public:
    Gateway() : CFireFlowHouseClusterJobGateway(1) {}

    int JoinSelected(const GenFileParams&, int* Aborted, int) override
    {
        std::set<int32_t> selected;
        CKyxObjArr* hyds = gNetzMngr->Obj(HYDMNGR);
        for (int32_t n = 1; n <= hyds->Count(); ++n)
            if (dynamic_cast<CHydObj*>(hyds->GetObj(n))->Selected())
                selected.insert(n);
        mCalls.push_back(selected);
        if (mFail) {
            *Aborted = 1;
            return 1;
        }
        for (int32_t n : selected)
            (void)dynamic_cast<CHydObj*>(hyds->GetObj(n))->SetFloat(sCalcF, float(mFlow(n, int(selected.size()))));
        return 0;
    }

    std::function<double(int32_t, int)> mFlow = [](int32_t, int) { return 0.0; };
    std::vector<std::set<int32_t>> mCalls;
    bool mFail = false;
};

class FireFlowHouseCheckTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedTool = gOptnTool;
        gFireFlowData.Reset();
    }
    void TearDown() override
    {
        gCalcRunState = CCalcRunState{};
        gOptnTool = mSavedTool;
        gFireFlowData.Reset();
        ElementsFixture::TearDown();
    }

    static std::string File(uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); }

    void Open(const std::vector<std::string>& hyds, const std::vector<std::string>& houses)
    {
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)},
                {PipeRow("K1", "K2"), PipeRow("K2", "K3")},
                {{File(HYDMNGR), kHydFields, hyds}, {File(HAUMNGR), kHouseFields, houses}});
        if (HasFatalFailure())
            return;
        SetView();
        ReReadObjects(HYDMNGR);
        ReReadObjects(HAUMNGR);
        mLog = std::make_unique<CLogFile>(kFireFlowLogType, 0, 0);
    }

    // Places hydrants and houses at x on the line y = 0 (houses at y = 5)
    // as their records say.
    void Place()
    {
        CFldRef x("XRECHTS", 0), y("YHOCH", 0);
        for (uint16_t m : {HYDMNGR, HAUMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(m);
            for (int32_t n = 1; n <= arr->Count(); ++n) {
                auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
                auto* movable = dynamic_cast<CFreeMoveObj*>(obj);
                ASSERT_NE(nullptr, movable);
                ASSERT_NE(nullptr, movable->Pos());
                movable->Pos()->SetWorld(obj->dGetFld(x), obj->dGetFld(y));
            }
        }
    }

    // The run as the driver makes it after the hydrant pre-run.
    int Run(Gateway& gw)
    {
        Place();
        EXPECT_EQ(0, gw.BeforFirstJob());
        Place();
        return gw.RunJobs();
    }

    CHydObj* Hydrant(int n) { return dynamic_cast<CHydObj*>(mNetz->Obj(HYDMNGR)->GetObj(n)); }
    CGraficObjwDB* HouseObj(int n) { return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(HAUMNGR)->GetObj(n)); }
    std::string Used(int n)
    {
        char text[256] = {};
        return TrimBlanks(HouseObj(n)->GetStr(sUsed, text));
    }
    std::string Log()
    {
        mLog->Close();
        std::ifstream in(mLog->MainPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    OptnTool mSavedTool;
    std::unique_ptr<CLogFile> mLog;
};

// Five hydrants at 5 to 25 m, each giving 10 m3/h per number; at most three
// work together. The weakest gives way after every trial from the third on
// and the house fails after the fifth with the last sum.
TEST_F(FireFlowHouseCheckTest, WeakestHydrantGivesWayToTheNextNearest)
{
    Open({Hyd(105), Hyd(110), Hyd(115), Hyd(120), Hyd(125)}, {House("H", 100, 200)});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.BrandHouseMaxHydCount = 3;
    gOptnTool.BrandHouseMaxHydOffset = 30;
    Gateway gw;
    gw.mFlow = [](int32_t n, int) { return 10.0 * n; };
    ASSERT_EQ(0, Run(gw));
    const std::vector<std::set<int32_t>> expected = {{1}, {1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}};
    EXPECT_EQ(expected, gw.mCalls);
    EXPECT_EQ("ERROR", Used(1));
    EXPECT_DOUBLE_EQ(120.0, HouseObj(1)->dGetFld(sMaxMenge));
    EXPECT_EQ(0, HouseObj(1)->GetLogical(sStat));
    EXPECT_EQ(1, gw.FailCount());
    EXPECT_EQ(1, gw.DoneCount());
    // The trials' flows are gone from the hydrants again.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(0.0, Hydrant(n)->dGetFld(sCalcF)) << n;
    char failed[512];
    std::snprintf(failed, sizeof failed, "%s %6d:", HouseObj(1)->TypeName(), 1);
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find(failed)) << log;
}

// A house that one hydrant covers by the flow of the pre-run is done in
// the first pass without calculation; its list holds the hydrant's number.
TEST_F(FireFlowHouseCheckTest, SingleHydrantFromThePreRunNeedsNoCalculation)
{
    Open({Hyd(30, 5), Hyd(12, 25)}, {House("H", 10, 20)});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.BrandHouseMaxHydOffset = 50;
    Gateway gw;
    ASSERT_EQ(0, Run(gw));
    EXPECT_TRUE(gw.mCalls.empty());
    EXPECT_EQ("2", Used(1));
    EXPECT_DOUBLE_EQ(25.0, HouseObj(1)->dGetFld(sMaxMenge));
    EXPECT_EQ(1, HouseObj(1)->GetLogical(sStat));
    EXPECT_TRUE(HouseObj(1)->mState & OBJSTATE_FIREFLOWHOUSE);
}

// House A (40) is met by hydrant 1 alone with 40; house B (50) by hydrants
// 1 and 2 together, where 1 gives 25; house C (30) by hydrants 4 and 5,
// where 4 gives 0 and is not counted. With only selected houses the count
// stays.
TEST_F(FireFlowHouseCheckTest, StatisticsOfTheHydrantsThatMetHouses)
{
    for (const int selection : {0, 1}) {
        SCOPED_TRACE(selection);
        Open({Hyd(10), Hyd(35), Hyd(80), Hyd(125), Hyd(135)},
             {House("A", 0, 40), House("B", 20, 50), House("C", 120, 30)});
        ASSERT_FALSE(HasFatalFailure());
        gOptnTool.BrandHouseMaxHydOffset = 25;
        gOptnTool.BrandStationUseSelection = selection;
        if (selection)
            for (int n = 1; n <= 3; ++n)
                HouseObj(n)->Select();
        Gateway gw;
        gw.mFlow = [](int32_t n, int k) {
            switch (n) {
            case 1:
                return k == 1 ? 40.0 : 25.0;
            case 2:
                return 30.0;
            case 4:
                return 0.0;
            default:
                return 30.0;
            }
        };
        ASSERT_EQ(0, Run(gw));
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(1, HouseObj(n)->GetLogical(sStat)) << n;
        struct Stat {
            int hyd;
            double min, max, count;
        };
        const double one = selection == 1 ? 0 : 1;
        const Stat stats[] = {{1, 25, 40, 2 * one}, {2, 30, 30, one}, {3, 0, 0, 0}, {4, 0, 0, 0}, {5, 30, 30, one}};
        for (const Stat& s : stats) {
            EXPECT_DOUBLE_EQ(s.min, Hydrant(s.hyd)->dGetFld(sMin)) << s.hyd;
            EXPECT_DOUBLE_EQ(s.max, Hydrant(s.hyd)->dGetFld(sMax)) << s.hyd;
            EXPECT_DOUBLE_EQ(s.count, Hydrant(s.hyd)->dGetFld(sCount)) << s.hyd;
        }
        mNetz->CloseNetwork();
    }
}

// A hydrant on no pipe is passed over in the calculated pass with flow 0.
TEST_F(FireFlowHouseCheckTest, HydrantOnNoPipeIsPassedOver)
{
    Open({Hyd(12, 99, 0), Hyd(20)}, {House("H", 10, 20)});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.BrandHouseMaxHydOffset = 50;
    Gateway gw;
    gw.mFlow = [](int32_t, int) { return 30.0; };
    ASSERT_EQ(0, Run(gw));
    // Pass 0 took hydrant 1's own 99: the house is met without a trial.
    EXPECT_EQ("1", Used(1));

    mNetz->CloseNetwork();
    Open({Hyd(12, 0, 0), Hyd(20)}, {House("H", 10, 20)});
    ASSERT_FALSE(HasFatalFailure());
    Gateway second;
    second.mFlow = [](int32_t, int) { return 30.0; };
    ASSERT_EQ(0, Run(second));
    EXPECT_EQ((std::vector<std::set<int32_t>>{{2}}), second.mCalls);
    EXPECT_EQ("2", Used(1));
    EXPECT_EQ(0.0, Hydrant(1)->dGetFld(sCalcF));
}

// The ways a run stops: a negative flow of a selected hydrant (an internal
// error) and a failed calculation end the run and leave the house as it
// was; cancel ends the pass with text 3521; a house with an object-
// protection flow and no node is skipped with text 3640.
TEST_F(FireFlowHouseCheckTest, StopsLeaveTheHouseUntouched)
{
    struct Case {
        const char* what;
        std::function<void(Gateway&)> set;
        int result;
    };
    const Case cases[] = {
        {"negative flow", [](Gateway& gw) { gw.mFlow = [](int32_t, int) { return -5.0; }; }, -1},
        {"failed calculation", [](Gateway& gw) { gw.mFail = true; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({Hyd(15), Hyd(20)}, {House("H", 10, 100)});
        ASSERT_FALSE(HasFatalFailure());
        gOptnTool.BrandHouseMaxHydOffset = 50;
        Gateway gw;
        c.set(gw);
        const size_t trace = TraceText().size();
        EXPECT_EQ(c.result, Run(gw));
        EXPECT_EQ("vorher", Used(1));
        EXPECT_EQ(0.0, HouseObj(1)->dGetFld(sMaxMenge));
        EXPECT_FALSE(HouseObj(1)->mState & OBJSTATE_FIREFLOWHOUSE);
        if (std::string(c.what) == "negative flow")
            EXPECT_NE(std::string::npos, TraceText().substr(trace).find("d >= 0."));
        else {
            char failed[512];
            std::snprintf(failed, sizeof failed, GetStr2(3630), HouseObj(1)->TypeName(), 1, 0);
            const std::string log = Log();
            EXPECT_NE(std::string::npos, log.find(failed)) << log;
        }
        mNetz->CloseNetwork();
    }

    Open({Hyd(15), Hyd(20)}, {House("H", 10, 100, 0, 12)});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.BrandHouseUseObjMeng = 1;
    Gateway gw;
    Place();
    ASSERT_EQ(0, gw.BeforFirstJob());
    Place();
    CStatusWindow progress;
    EXPECT_EQ(0, gw.HousePass(1, progress));
    EXPECT_TRUE(gw.mCalls.empty());
    EXPECT_EQ("vorher", Used(1));
    progress.PressCancel();
    EXPECT_EQ(-1, gw.HousePass(1, progress));
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find(GetStr1(3521))) << log;
    char noNode[256];
    std::snprintf(noNode, sizeof noNode, GetStr2(3640), HouseObj(1)->TypeName(), 1);
    EXPECT_NE(std::string::npos, log.find(noNode)) << log;
}

} // namespace
