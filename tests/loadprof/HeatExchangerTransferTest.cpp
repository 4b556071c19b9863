// Heat exchangers between their table and the thermal balancing's node
// arrays over a real heating network: the values onto the start node and
// back, the kind from ISKW, and the check of a node the balancing flagged
// and of a node with heat but no heat exchanger, in the current protocol.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/loadprof/TypeTransfer.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class HeatExchangerTransferTest : public ElementsFixture {};

TEST_F(HeatExchangerTransferTest, ValuesGoToTheStartNodeAndBack)
{
    const std::string file = gElementMngr->Get(WAEMNGR)->TableFileName("TEST");
    OpenNet('T', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)}, {PipeRow("K1", "K2")},
            {{file, "ANFNAM C(20); ENDNAM C(20); FLUSS N(12,4); WAERMEMENG N(12,4); TU N(10,3); ISKW L",
              {"('K2', 'K3', 5.0, 120.0, 60.0, False)"}}});
    ASSERT_FALSE(HasFatalFailure());
    auto* wae = dynamic_cast<CStrObj*>(mNetz->Obj(WAEMNGR)->GetObj(1));
    ASSERT_NE(nullptr, wae);
    wae->mStart.mKnoNo = 2;
    wae->mEnd.mKnoNo = 3;
    CLoadProfileEval ctx('T', nullptr, nullptr);
    // Without the balancing's arrays nothing can be read.
    EXPECT_EQ(-1, ReadHeatExchangers(ctx));
    for (CAbverArr* a : {&ctx.mOwnInflows, &ctx.mHeatValues, &ctx.mNodeTemps})
        ASSERT_EQ(0, AbverAlloc(*a, 3, sizeof(float), 1));
    ASSERT_EQ(0, AbverAlloc(ctx.mUnitStates, 3, sizeof(int16_t), 1));
    Kno(1)->mState |= 0x400;
    ASSERT_EQ(0, ReadHeatExchangers(ctx));
    EXPECT_EQ(0u, Kno(1)->mState & 0x400);
    const float* flow = ctx.mOwnInflows.As<float>();
    const float* heat = ctx.mHeatValues.As<float>();
    const float* temp = ctx.mNodeTemps.As<float>();
    const int16_t* kind = ctx.mUnitStates.As<int16_t>();
    EXPECT_EQ(-5.0f, flow[1]);
    EXPECT_EQ(120.0f, heat[1]);
    EXPECT_EQ(-60.0f, temp[1]);
    EXPECT_EQ(1, kind[1]);
    ctx.mHeatValues.As<float>()[1] = 80;
    ctx.mUnitStates.As<int16_t>()[1] = 0;
    ctx.mOwnInflows.As<float>()[1] = -7;
    ASSERT_EQ(0, WriteHeatExchangers(ctx));
    CFldRef fluss("FLUSS", 0), menge("WAERMEMENG", 0), tu("TU", 0), iskw("ISKW", 0);
    EXPECT_DOUBLE_EQ(7.0, wae->dGetFld(fluss));
    EXPECT_DOUBLE_EQ(80.0, wae->dGetFld(menge));
    EXPECT_DOUBLE_EQ(60.0, wae->dGetFld(tu));
    EXPECT_EQ(1, wae->GetLogical(iskw));

    // Node 1 flagged by the balancing, node 3 with heat but no exchanger.
    CLogFile log(13, 0, 0);
    ASSERT_NE(nullptr, log.MainFile());
    Kno(1)->mState |= 0x400;
    ctx.mHeatValues.As<float>()[2] = 3;
    ASSERT_EQ(0, CheckHeatExchangers(ctx));
    EXPECT_TRUE(Kno(2)->mState & 0x200);
    EXPECT_FALSE(Kno(3)->mState & 0x200);
    log.Close();
    std::ifstream in(log.MainPath());
    std::stringstream text;
    text << in.rdbuf();
    char flagged[128], unused[128];
    std::snprintf(flagged, sizeof flagged, GetStr1(3759), Kno(1)->TypeName(), 1);
    std::snprintf(unused, sizeof unused, GetStr1(3760), Kno(3)->TypeName(), 3);
    EXPECT_NE(text.str().find(flagged), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(unused), std::string::npos) << text.str();
    // Outside thermal media nothing is done.
    CLoadProfileEval water('W', nullptr, nullptr);
    EXPECT_EQ(0, ReadHeatExchangers(water));
}

} // namespace
