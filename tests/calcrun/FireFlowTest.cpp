// Hydrants inserted into the solver arrays over real networks: split
// lengths, the node chain and heights of two hydrants on one pipe, the
// minimum length, a previous hydrant at the pipe's end, shut-off fittings,
// the loads of the station modes; the flow steps; the pressure search and
// judgement with sub-networks and steps; invalid and unsupplied hydrants
// in the fire-flow protocol; the measurement comparison; hydrant lists and
// the selection they name. A whole calculation of the sample network with
// one hydrant agrees with epanet-js on the same network with the pipe
// split at the hydrant, and python3-dbfread reads the results back.
#include "tests/elements/ElementsFixture.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/WorkRecord.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/HouseConnCalc.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MngrArrNoSet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kHydFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); "
    "OFFSET N(10,3); FWMENGE N(10,3); MESSMENGE N(10,3); PMESS N(10,4); DM N(8,1); RORL N(10,3); RAU N(8,3); "
    "GEOH N(10,3); ZETA N(8,3); FWCALCP N(12,5); FWCALCF N(12,5); CALCGEOH N(10,3); FWBADP N(12,5); "
    "FWBADNODE C(20); FWBADPT N(12,5); FWBADNODET C(20); CALCSTAT L; PRECH N(12,5); DP N(12,5)";
constexpr const char* kFittingFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";

// A hydrant row: pipe, name, place (percent), draw and measured flow.
std::string Hyd(int pipe, const std::string& name, double offset, double draw = 30, double measured = 0,
                double pmess = 0)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", 1, '" << name << "', 0.0, 0.0, " << offset << ", " << draw << ", " << measured << ", "
      << pmess << ", 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, '', False, 0, 0)";
    return s.str();
}

double Py(const std::string& Expr)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", "print(" + Expr + ")"}, out)) << out;
    return std::stod(out);
}

class FireFlowTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedTool = gOptnTool;
        gFireFlowData.Reset();
        gFireFlowResult = CFireFlowResult{};
        if (!gAutoCalcFlds.mData[0].mUsed) {
            ASSERT_EQ(RegisterAutoCalcFields(), 0);
        }
        // The solver leaves its files in the temporary directory.
        const char* old = std::getenv("TMPDIR");
        mOldTmp = old ? old : "";
        mHadTmp = old != nullptr;
        const std::filesystem::path tmp = mScratch.path() / "tmp";
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
    }
    void TearDown() override
    {
        gCalcRunState = CCalcRunState{};
        gOptnTool = mSavedTool;
        gFireFlowData.Reset();
        SetCalcFailed(0);
        if (mHadTmp)
            setenv("TMPDIR", mOldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ElementsFixture::TearDown();
    }

    static std::string File(uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); }

    // K1 (height 10) - K2 (20) - K3, pipes of 100 m; hydrants as given on
    // them, fittings as given.
    void Open(const std::vector<std::string>& hyds, const std::vector<std::string>& fittings = {})
    {
        std::vector<zlxtest::DbfSpec> extra = {{File(HYDMNGR), kHydFields, hyds}};
        if (!fittings.empty())
            extra.push_back({File(HYSMNGR), kFittingFields, fittings});
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)},
                {PipeRow("K1", "K2"), PipeRow("K2", "K3")}, extra);
        if (HasFatalFailure())
            return;
        SetView();
        for (uint16_t m : {HYSMNGR, HYDMNGR})
            ReReadObjects(m);
    }

    CHydObj* Hydrant(int n) { return dynamic_cast<CHydObj*>(mNetz->Obj(HYDMNGR)->GetObj(n)); }

    // The record of the three-node network after the reserve.
    WorkRecord Reserved(int Mode, int Reserve)
    {
        gCalcRunState.FireFlowMode = Mode;
        gCalcRunState.HydReserve = Reserve;
        WorkRecord w(3, 2);
        EXPECT_EQ(0, FireFlowReserve(w.cd));
        w.Allocate();
        for (int i = 0; i < 2; ++i) {
            w.knoa[size_t(i)] = i + 1;
            w.knob[size_t(i)] = i + 2;
            w.rol[size_t(i)] = 100;
            w.dr[size_t(i)] = 150;
        }
        for (size_t i = 0; i < 3; ++i)
            w.gh[i] = float(10 * (i + 1));
        return w;
    }

    std::string FireFlowLog(CLogFile& Log)
    {
        Log.Close();
        std::ifstream in(Log.MainPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    OptnTool mSavedTool;
    std::string mOldTmp;
    bool mHadTmp = false;
};

TEST_F(FireFlowTest, TwoHydrantsOnOnePipeSplitItInChainOrder)
{
    Open({Hyd(1, "A", 60), Hyd(1, "B", 30)});
    ASSERT_FALSE(HasFatalFailure());
    Hydrant(1)->Select();
    Hydrant(2)->Select();
    gFireFlowData.AllHyds = 1;
    WorkRecord w = Reserved(1, 2);
    EXPECT_EQ(3, gFireFlowData.Orgkmax);
    EXPECT_EQ(2, gFireFlowData.Orgllei);
    EXPECT_EQ(7, w.cd.nkmax);
    EXPECT_EQ(6, w.cd.lmax);
    int32_t links = 2;
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 0, links));
    EXPECT_EQ(6, links);
    // The first split at 30 % (hydrant B) is pair 0, the second (A) pair 1.
    EXPECT_NEAR(Py("0.3 * 100"), w.rol[2], 1e-4);
    EXPECT_NEAR(Py("(0.6 - 0.3) / (1 - 0.3) * 70"), w.rol[4], 1e-4);
    EXPECT_NEAR(Py("(1 - (0.6 - 0.3) / (1 - 0.3)) * 70"), w.rol[0], 1e-4);
    // start -> J1 -> J2 -> end, the hydrant pipes J -> H.
    const std::vector<std::pair<int, int>> chain = {{1, 4}, {4, 6}, {6, 2}};
    for (size_t i = 0; i < chain.size(); ++i) {
        const size_t link = i == 2 ? 0 : 2 + 2 * i;
        EXPECT_EQ(chain[i].first, w.knoa[link]) << i;
        EXPECT_EQ(chain[i].second, w.knob[link]) << i;
    }
    EXPECT_EQ(4, w.knoa[3]);
    EXPECT_EQ(5, w.knob[3]);
    EXPECT_EQ(6, w.knoa[5]);
    EXPECT_EQ(7, w.knob[5]);
    EXPECT_NEAR(Py("10 + 10 * 0.3"), w.gh[3], 1e-4);
    EXPECT_NEAR(Py("10 + 10 * 0.6"), w.gh[5], 1e-4);
    // The hydrants' defaults and their draw.
    EXPECT_EQ(80.0f, w.dr[3]);
    EXPECT_FLOAT_EQ(0.1f, w.rh[3]);
    EXPECT_EQ(1.0f, w.rol[3]);
    EXPECT_EQ(w.gh[3], w.gh[4]);
    EXPECT_EQ(-30.0f, w.qe[4]);
    EXPECT_EQ(-30.0f, w.qe[6]);
    // The inserted nodes are named after the hydrant inserted there.
    char name[64];
    EXPECT_STREQ("Hyd 2", GetCalcNodeName(5, name, sizeof name));
    EXPECT_STREQ("Hyd 1", GetCalcNodeName(7, name, sizeof name));
    // After the solver the pipe gets its own nodes back.
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 1, links));
    EXPECT_EQ(1, w.knoa[0]);
    EXPECT_EQ(2, w.knob[0]);
}

TEST_F(FireFlowTest, SplitsNeverShrinkBelowTheMinimumLength)
{
    Open({Hyd(1, "A", 0), Hyd(1, "B", 40)}, {"(2, 1, 3, '', 0.0, 0.0, 40.0)"});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        float minLen;
        float prevPos;
        float expected;
    };
    // A hydrant at 0 %: MINLEN, or 1 without one; after a hydrant at the
    // pipe's end the next one splits at its own place.
    for (const Case& c : {Case{0, -1, 1}, Case{2.5f, -1, 2.5f}}) {
        mNetz->GenData()->MINLEN = c.minLen;
        WorkRecord w = Reserved(1, 1);
        int32_t pair = 0;
        ASSERT_EQ(0, HysConnect(w.cd, *Hydrant(1), pair, nullptr));
        EXPECT_EQ(2, pair);
        EXPECT_EQ(c.expected, w.rol[2]) << c.minLen;
        EXPECT_NEAR(100.0f, w.rol[0], 1e-4);
    }
    mNetz->GenData()->MINLEN = 0;
    WorkRecord w = Reserved(1, 1);
    int32_t pair = 0;
    float prev = 1;
    ASSERT_EQ(0, HysConnect(w.cd, *Hydrant(2), pair, &prev));
    EXPECT_NEAR(40.0f, w.rol[2], 1e-4);
    EXPECT_FLOAT_EQ(0.4f, prev);
    // The shut-off fitting exactly at the hydrant closes the part before it.
    EXPECT_TRUE(w.sni[2] & kLinkClosed);
    EXPECT_FALSE(w.sni[0] & kLinkClosed);
    // A pair beyond the reserve is refused.
    EXPECT_EQ(-1, HysConnect(w.cd, *Hydrant(2), pair, nullptr));
}

TEST_F(FireFlowTest, StationModesPutTheirLoadOnTheHydrant)
{
    Open({Hyd(1, "A", 50, 42)});
    ASSERT_FALSE(HasFatalFailure());
    mNetz->GenData()->QFAK = 2;
    struct Case {
        int mode;
        int step;
        float qe;
        int16_t kni;
        float p;
    };
    for (const Case& c : {Case{0, 0, -42, 0, 0}, Case{1, 0, 0, kKniFixedPress, 2.5f}, Case{2, 1, -48, 0, 0},
                          Case{3, 11, 0, 0, 0}, Case{4, 0, 0, 0, 0}}) {
        gOptnTool.BrandStationMode = c.mode;
        gOptnTool.BrandStationPress = 2.5f;
        gFireFlowData.StepNo = c.step;
        WorkRecord w = Reserved(1, 1);
        int32_t pair = 0;
        ASSERT_EQ(0, HysConnect(w.cd, *Hydrant(1), pair, nullptr));
        EXPECT_EQ(c.qe, w.qe[4]) << c.mode;
        EXPECT_EQ(c.kni, w.kni[4]) << c.mode;
        EXPECT_EQ(c.p, w.p[4]) << c.mode;
    }
}

TEST_F(FireFlowTest, FlowStepsRunFromTheLargestDown)
{
    Open({Hyd(1, "A", 50)});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.BrandStationMode = 2;
    EXPECT_EQ(5, GetHydStepCount());
    EXPECT_TRUE(IsHydStepMode());
    const double de[] = {192, 96, 48, 24, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(de[i], GetHydStepFlow(i));
    mNetz->GenData()->USELPERSEC = 1;
    const char* perSecond[] = {"53.33", "26.67", "13.33", "6.67", "0.00"};
    for (int i = 0; i < 5; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", GetHydStepFlow(i));
        EXPECT_STREQ(perSecond[i], text);
    }
    mNetz->GenData()->USELPERSEC = 0;
    EXPECT_EQ(0.0, GetHydStepFlow(5));
    EXPECT_NE(TraceText().find("i >= 0 && i < HYDFLOWSTEPCOUNT_DE"), std::string::npos);
    gOptnTool.BrandStationMode = 3;
    EXPECT_EQ(12, GetHydStepCount());
    EXPECT_DOUBLE_EQ(Py("18930 * 60 / 1000"), GetHydStepFlow(0));
    EXPECT_DOUBLE_EQ(Py("1900 * 60 / 1000"), GetHydStepFlow(10));
    EXPECT_EQ(0.0, GetHydStepFlow(-1));
    EXPECT_NE(TraceText().find("i >= 0 && i < HYDFLOWSTEPCOUNT_US"), std::string::npos);
    gOptnTool.BrandStationMode = 1;
    EXPECT_EQ(1, GetHydStepCount());
    EXPECT_FALSE(IsHydStepMode());
    EXPECT_EQ(0.0, GetHydStepFlow(0));
}

TEST_F(FireFlowTest, PressureCheckJudgesStepsAndSubNetworks)
{
    Open({Hyd(1, "A", 50)});
    ASSERT_FALSE(HasFatalFailure());
    WorkRecord w = Reserved(1, 1);
    // K1 feeds; K2 draws at 1.8 bar in sub-network 2; K3 draws at 0.5 bar
    // in sub-network 1; the hydrant node draws at 2.0 bar in sub-network 2.
    w.qe = {5, -1, -1, 0, -2};
    w.p = {4, 1.8f, 0.5f, 2.1f, 2.0f};
    w.iknum = {2, 2, 1, 2, 2};
    w.Bind();
    float pmin = 0, pminSub = 0;
    int32_t node = 0, nodeSub = 0;
    ASSERT_TRUE(FindMinPressNode(w.cd, pmin, node, 2, pminSub, nodeSub, 0));
    EXPECT_EQ(0.5f, pmin);
    EXPECT_EQ(2, node);
    EXPECT_EQ(1.8f, pminSub);
    EXPECT_EQ(1, nodeSub);
    gOptnTool.BrandStationPress = 1.5f;
    gOptnTool.BrandStationMode = 2;
    struct Case {
        int inSub;
        int step;
        int result;
        int stepAfter;
        int pressOk;
        int badKno;
    };
    // Whole network: 0.5 bar fails every step but the last; in the
    // sub-network 1.8 bar meets the limit at once and jumps to the last step.
    for (const Case& c : {Case{0, 0, 0, 0, 0, 3}, Case{0, 4, 1, 4, 0, 3}, Case{1, 0, 1, 4, 1, 2}}) {
        gOptnTool.BrandPressInSubNet = c.inSub;
        gFireFlowData.StepNo = c.step;
        EXPECT_EQ(c.result, CheckHydPressure(w.cd, pmin, node, 2, pminSub, nodeSub)) << c.inSub << c.step;
        EXPECT_EQ(c.stepAfter, gFireFlowData.StepNo);
        EXPECT_EQ(c.pressOk, gFireFlowData.PressOk);
        EXPECT_EQ(c.badKno, gFireFlowData.BadKno);
    }
    // Skipped: a network node held at pressure, a node left out of the
    // check, flags 2 and 14.
    w.kni[2] = 1;
    ASSERT_TRUE(FindMinPressNode(w.cd, pmin, node, 2, pminSub, nodeSub, 0));
    EXPECT_EQ(1, node);
    mNetz->Obj(KNOMNGR)->GetObj(2)->mState |= kFireFlowMark;
    ASSERT_TRUE(FindMinPressNode(w.cd, pmin, node, 2, pminSub, nodeSub, 0));
    EXPECT_EQ(4, node);
    w.kni[4] = kKniSkip;
    EXPECT_FALSE(FindMinPressNode(w.cd, pmin, node, 2, pminSub, nodeSub, 0));
    EXPECT_EQ(0.0f, pmin);
    w.kni[4] = kKniUnsupplied;
    EXPECT_FALSE(FindMinPressNode(w.cd, pmin, node, 2, pminSub, nodeSub, 0));
    mNetz->Obj(KNOMNGR)->GetObj(2)->mState &= ~kFireFlowMark;
    // A failed calculation judges nothing.
    gOptnTool.BrandStationMode = 0;
    w.kni[4] = 0;
    SetCalcFailed(1);
    EXPECT_EQ(0, CheckHydPressure(w.cd, pmin, node, 2, pminSub, nodeSub));
}

TEST_F(FireFlowTest, InvalidAndUnsuppliedHydrantsGoToTheProtocol)
{
    Open({Hyd(1, "A", 50), Hyd(99, "B", 50)});
    ASSERT_FALSE(HasFatalFailure());
    CLogFile log(kFireFlowLogType, 0, 0);
    ASSERT_NE(nullptr, log.MainFile());
    gOptnTool.BrandStationMode = 2;
    // Hydrant 2 names no pipe: INVALID; the reserve stays closed apart
    // from the network and the link counter moves past it all the same.
    gFireFlowData.CurHyd = 2;
    WorkRecord w = Reserved(1, 1);
    int32_t links = 2;
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 0, links));
    EXPECT_EQ(4, links);
    CFldRef badNodeT("FWBADNODET", 0), calcStat("CALCSTAT", 0), calcP("FWCALCP", 0);
    char text[64] = {};
    EXPECT_STREQ("INVALID", TrimBlanks(Hydrant(2)->GetStr(badNodeT, text)));
    EXPECT_EQ(0, Hydrant(2)->GetLogical(calcStat));
    for (int L : {2, 3}) {
        EXPECT_TRUE(w.sni[size_t(L)] & kLinkClosed) << L;
        EXPECT_EQ(4, w.knoa[size_t(L)]) << L;
        EXPECT_EQ(5, w.knob[size_t(L)]) << L;
    }
    EXPECT_EQ(0.0f, w.qe[4]);
    // Hydrant 1 unsupplied at the last step: SIM.ERROR.
    gFireFlowData.CurHyd = 1;
    gFireFlowData.StepNo = 4;
    w = Reserved(1, 1);
    links = 2;
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 0, links));
    w.kni[4] = kKniUnsupplied;
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 1, links));
    EXPECT_STREQ("SIM.ERROR", TrimBlanks(Hydrant(1)->GetStr(badNodeT, text)));
    EXPECT_EQ(0.0f, Hydrant(1)->GetFloat(calcP));
    EXPECT_EQ(1, gFireFlowData.SimErrCount);
    const std::string protocol = FireFlowLog(log);
    EXPECT_NE(protocol.find("     1: "), std::string::npos) << protocol;
    EXPECT_NE(protocol.find(GetStr2(3829)), std::string::npos) << protocol;
    // An object-protection node out of range fails the transfer.
    gOptnTool.BrandCheckHouse = gOptnTool.BrandHouseUseObjMeng = 1;
    gFireFlowData.ObjSchutzMenge = 5;
    gFireFlowData.ObjSchutzKno = 4;
    w = Reserved(1, 1);
    links = 2;
    EXPECT_EQ(-1, FireFlowTransfer(w.cd, 0, links));
    EXPECT_EQ(4, links);
    gFireFlowData.ObjSchutzKno = 3;
    w = Reserved(1, 1);
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 0, links));
    EXPECT_EQ(-5.0f, w.qe[2]);
}

TEST_F(FireFlowTest, MeasurementComparisonWritesPressureAndDifference)
{
    Open({Hyd(1, "A", 20, 0, 12, 0), Hyd(2, "B", 50, 0, 8, 3.5)});
    ASSERT_FALSE(HasFatalFailure());
    for (int n : {1, 2})
        Hydrant(n)->mState |= kFireFlowMark;
    WorkRecord w = Reserved(2, 2);
    int32_t links = 2;
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 0, links));
    EXPECT_EQ(-12.0f, w.qe[4]);
    EXPECT_EQ(-8.0f, w.qe[6]);
    EXPECT_EQ(5, HydToCalcNode(1));
    EXPECT_EQ(7, HydToCalcNode(2));
    // A node beyond the reserve is refused instead of used.
    gFireFlowData.HydKnoMap[9] = 10;
    EXPECT_EQ(0, HydToCalcNode(9));
    EXPECT_NE(TraceText().find("no <= gFireFlowData.Curkmax"), std::string::npos);
    EXPECT_EQ(0, HydToCalcNode(3));
    gFireFlowData.HydKnoMap.erase(9);
    w.p[4] = 2.0f;
    w.p[6] = 3.0f;
    ASSERT_EQ(0, FireFlowTransfer(w.cd, 1, links));
    CFldRef prech("PRECH", 0), dp("DP", 0), flow("FWCALCF", 0);
    EXPECT_FLOAT_EQ(2.0f, Hydrant(1)->GetFloat(prech));
    EXPECT_FLOAT_EQ(0.0f, Hydrant(1)->GetFloat(dp));
    EXPECT_FLOAT_EQ(12.0f, Hydrant(1)->GetFloat(flow));
    EXPECT_FLOAT_EQ(-0.5f, Hydrant(2)->GetFloat(dp));
}

TEST_F(FireFlowTest, HydrantListsNameAndSelectHydrants)
{
    Open({Hyd(1, "A", 20), Hyd(1, "", 50), Hyd(2, " Nord 1 ", 50)});
    ASSERT_FALSE(HasFatalFailure());
    char text[128];
    EXPECT_STREQ("\"A\"", GetHydIdText(*Hydrant(1), text, sizeof text));
    EXPECT_STREQ("2", GetHydIdText(*Hydrant(2), text, sizeof text));
    // A quoted name in any case, a number and an item that is no number.
    EXPECT_EQ(3, SelectHydsFromText("\"nord 1\";2;x", nullptr));
    EXPECT_FALSE(Hydrant(1)->Selected());
    EXPECT_TRUE(Hydrant(2)->Selected());
    EXPECT_TRUE(Hydrant(3)->Selected());
    EXPECT_EQ(0, SelectHydsFromText("", nullptr));
    CMngrArrNoSet set;
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(0, InsertObjIntoMngrSet(set, Hydrant(n)));
    EXPECT_EQ(2, CountSelectedHyds(set));
    EXPECT_STREQ("2; \"Nord 1\"", FormatHydList(set, text, sizeof text, 0, nullptr, nullptr));
    CFldRef flow("FWCALCF", 0);
    ASSERT_EQ(0, Hydrant(2)->SetFloat(flow, 12.34f));
    EXPECT_STREQ("2(12.3)", FormatHydList(set, text, sizeof text, 1, nullptr, Hydrant(2)));
    // The list stops at the given size.
    EXPECT_STREQ("2; ", FormatHydList(set, text, 4, 0, nullptr, nullptr));
    SetCalcFailed(1);
    EXPECT_STREQ("SIM.ERROR!", FormatHydList(set, text, sizeof text, 0, nullptr, nullptr));
    // Clearing empties the results of the set's hydrants only.
    SetCalcFailed(0);
    CMngrArrNoSet only;
    ASSERT_EQ(0, InsertObjIntoMngrSet(only, Hydrant(1)));
    ASSERT_EQ(0, Hydrant(1)->SetFloat(flow, 5));
    ASSERT_EQ(0, ClearHydResults(&only));
    EXPECT_EQ(0.0f, Hydrant(1)->GetFloat(flow));
    EXPECT_FLOAT_EQ(12.34f, Hydrant(2)->GetFloat(flow));
}

// The solver's pressure at the hydrant of the sample network (30 m3/h
// drawn at 40 % of pipe S2 through 5 m of DN 80) is EPANET's on the same
// network with S2 split at the hydrant: heads within 1 mm plus 1 % of
// their loss from the feed, the friction law and tolerance of the plain
// network's comparison. dbfread reads the results back from the table.
TEST_F(FireFlowTest, HydrantPressureAgreesWithEpanet)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE"}, out)) << out;
    const std::string hydFile = gElementMngr->Get(HYDMNGR)->TableFileName("SAMPLE");
    zlxtest::WriteDbfTables(mDir, {{hydFile, kHydFields,
                                    {"(2, 2, 1, 'H1', 1210.0, 2000.0, 40.0, 30.0, 0, 0, 80.0, 5.0, 0.1, 0, 0, 0, 0, "
                                     "0, 0, '', 0, '', False, 0, 0)"}}});
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
    CacheAllNetTables(*mNetz);
    ASSERT_FALSE(HasFatalFailure());
    ReReadObjects(HYDMNGR);
    ASSERT_EQ(2, Hydrant(1)->LeiNo());
    ASSERT_NEAR(40.0f, Hydrant(1)->StrPos(), 1e-3);
    gCalcRunState.FireFlowMode = 1;
    gCalcRunState.HydReserve = 1;
    gFireFlowData.CurHyd = 1;
    gOptnTool.BrandStationMode = 0;
    gOptnTool.BrandStationPress = 1.5f;
    // As every run of the program begins: no error state of an earlier one.
    RemoveCalcErrFiles();
    ASSERT_EQ(0, ExecCalc());
    CFldRef calcP("FWCALCP", 0), calcF("FWCALCF", 0), geoH("CALCGEOH", 0), stat("CALCSTAT", 0);
    const double p = Hydrant(1)->dGetFld(calcP);
    EXPECT_NEAR(30.0, Hydrant(1)->dGetFld(calcF), 1e-3);
    const double height = Py("101.0 + (99.5 - 101.0) * 0.4");
    EXPECT_NEAR(height, Hydrant(1)->dGetFld(geoH), 1e-3);
    EXPECT_EQ(1, Hydrant(1)->GetLogical(stat));
    EXPECT_EQ(1, gFireFlowResult.Written);
    EXPECT_EQ(0, gFireFlowResult.Error);
    mNetz->CloseNetwork();

    // dbfread sees what the hydrant holds.
    const char* read = R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1], encoding='cp1252'))[0]
print(r['FWCALCP'], r['FWCALCF'], r['CALCSTAT'])
)";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", read, (mDir / hydFile).string()}, out)) << out;
    std::istringstream back(out);
    double pBack = 0, fBack = 0;
    std::string statBack;
    back >> pBack >> fBack >> statBack;
    EXPECT_NEAR(p, pBack, 1e-4);
    EXPECT_NEAR(30.0, fBack, 1e-3);
    EXPECT_EQ("True", statBack);

    // The same network for EPANET with S2 split at the hydrant.
    const char* split = R"(
import sys
path, j = sys.argv[1], float(sys.argv[2])
text = open(path).read()
lines = text.split('\n')
out = []
for line in lines:
    f = line.split()
    if f and f[0] == 'S2':
        length = float(f[3])
        out.append('S2 K2 J %.4f %s %s 0 Open' % (0.4 * length, f[4], f[5]))
        out.append('S2B J K3 %.4f %s %s 0 Open' % (0.6 * length, f[4], f[5]))
        out.append('C J H 5.0 80.0 0.1 0 Open')
        continue
    out.append(line)
    if line == '[JUNCTIONS]':
        out.append('J %.4f 0' % j)
        out.append('H %.4f 30' % j)
open(path, 'w').write('\n'.join(out))
)";
    const std::filesystem::path inp = mDir / "SAMPLE.inp";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", split, inp.string(), std::to_string(height)}, out))
        << out;
    const std::string dir = ZLX_EPANET_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/epanet-js")
        || zlxtest::RunCapture({"node", dir + "/solve.mjs", inp.string()}, out) != 0) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    std::map<std::string, double> epa;
    std::istringstream in(out);
    std::string kind, id;
    for (double v = 0; in >> kind >> id >> v;)
        epa[kind + id] = v;
    ASSERT_TRUE(epa.count("NH")) << out;
    const double head = height + p * 1e5 / (999.7 * 9.80665);
    EXPECT_NEAR(epa["NH"], head, 1e-3 + 0.01 * std::fabs(epa["NK1"] - epa["NH"])) << out;
    EXPECT_NEAR(30.0, epa["LC"], 1e-3);
}

} // namespace
