// The house assignment over a real network: a house pipe from a main pipe
// to a house gets a new pipe connection at its pipe end and the house at
// the other; of a house pipe whose both ends lie at one main pipe only the
// nearer end gets a pipe connection; one pass without the options that
// join houses; the assignment log holds the lines and the summary.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/loadprof/HouseAssign.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "tests/elements/ElementsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kConFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3); ZOLVEXID C(24)";
constexpr const char* kHauFields = "KNOTENNAME C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kHousePipeFields =
    "ANFNAM C(20); ENDNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); XRECHTS2 N(12,3); YHOCH2 N(12,3); ZOLVEXID C(24)";

class HouseAssignTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedAssign = gOptnAssign;
        mSavedAssign2 = gOptnAssign2;
        mSavedView = gWorldView;
        gOptnAssign = OptnAssign{};
        gOptnAssign2 = OptnAssign2{};
        gOptnAssign.MaxHysPipesOffset = 1.0f;
    }
    void TearDown() override
    {
        gOptnAssign = mSavedAssign;
        gOptnAssign2 = mSavedAssign2;
        gWorldView = mSavedView;
        ElementsFixture::TearDown();
    }

    // Main pipe K1 (1000, 1000) - K2 (1100, 1000) with a pipe connection at
    // 90 %; house H1 at (1050, 1030); house pipes with free ends at the
    // given points.
    void Open(const std::vector<std::array<double, 4>>& housePipes, const std::vector<std::string>& houseNodes = {})
    {
        const auto file = [](uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); };
        std::vector<std::string> rows;
        int i = 0;
        for (const auto& p : housePipes) {
            std::ostringstream row;
            row << "('', '', " << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ", 'HL" << ++i << "')";
            rows.push_back(row.str());
        }
        OpenNet('W', {NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000)}, {PipeRow("K1", "K2")},
                {{file(PIPECONMNGR), kConFields, {"(2, 1, 1090.0, 1000.0, 90.0, 'C1')"}},
                 {file(HAUMNGR), kHauFields, {"('', 1050.0, 1030.0, 'H1')"}},
                 {file(HLEIMNGR), kHousePipeFields, rows},
                 {file(HKNOMNGR), "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)", houseNodes}});
        if (HasFatalFailure())
            return;
        mNetz->mLengthInMetres = 1;
        SetView();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        for (uint16_t m : {HAUMNGR, PIPECONMNGR, HLEIMNGR})
            ASSERT_EQ(0, PrepareMngr(m, 1, 0, 0, nullptr)) << m;
        if (!houseNodes.empty()) {
            ASSERT_EQ(0, PrepareMngr(HKNOMNGR, 1, 0, 0, nullptr));
        }
        ReReadObjects(PIPECONMNGR);
        i = 0;
        for (const auto& p : housePipes) {
            CStrObj* pipe = HousePipe(++i);
            ASSERT_NE(nullptr, pipe);
            pipe->mStart.SetOwnPos(CWorldPoint(p[0], p[1]));
            pipe->mEnd.SetOwnPos(CWorldPoint(p[2], p[3]));
        }
        ASSERT_EQ(0, mPipes.Build(LEIMNGR, 1.0, 0, 0.0));
        ASSERT_EQ(0, mHouses.Build(HAUMNGR, 1.0, 0, 0.0));
        mCtx.Pipes = &mPipes;
        mCtx.Houses = &mHouses;
    }

    CStrObj* HousePipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(HLEIMNGR)->GetObj(n)); }
    CKyxObjArr* PipeCons() { return mNetz->Obj(PIPECONMNGR); }

    // Runs the assignment with the assignment log open; gives the log's text.
    std::string Run(int expected = 0)
    {
        std::string path;
        {
            CLogFile log(15, 16, 0);
            EXPECT_EQ(expected, AssignHousePipes(mCtx));
            path = log.MainPath();
            log.Close();
        }
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    OptnAssign mSavedAssign;
    OptnAssign2 mSavedAssign2;
    CViewTransform mSavedView;
    CQuadMap mPipes, mHouses;
    CHouseAssign mCtx;
};

TEST_F(HouseAssignTest, APipeEndTakesAPipeConnectionAndTheOtherEndTheHouse)
{
    ASSERT_NO_FATAL_FAILURE(Open({{1050, 1000.05, 1050, 1029.95}}));
    const std::string log = Run();
    CStrObj* pipe = HousePipe(1);
    ASSERT_EQ(2, PipeCons()->Count()) << log;
    CCoreGraficObj* con = PipeCons()->GetObj(2);
    EXPECT_EQ(1, pipe->mStart.IsLinkedTo(con));
    EXPECT_EQ(1, pipe->mEnd.IsLinkedTo(mNetz->Obj(HAUMNGR)->GetObj(1)));
    EXPECT_EQ(2, mCtx.Tied);
    EXPECT_EQ(1, mCtx.PipeConsCreated);
    EXPECT_EQ(0, mCtx.FreePipes);
    EXPECT_EQ(1, mCtx.Passes);
    EXPECT_TRUE(mNetz->Obj(HAUMNGR)->GetObj(1)->mState & OBJSTATE_HOUSEASSIGNED) << "the house is used";
    const CWorldPoint* at = dynamic_cast<CFreeMoveObj*>(con)->Pos();
    ASSERT_NE(nullptr, at);
    EXPECT_NEAR(1050.0, at->x, 1e-6) << "the connection lies at the foot of the end on the pipe";
    EXPECT_NEAR(1000.0, at->y, 1e-6);
    CCoreGraficObj* house = mNetz->Obj(HAUMNGR)->GetObj(1);
    char line[512];
    std::snprintf(line, sizeof line, GetStr1(3769), pipe->TypeName(), 1, house->TypeName(), 1);
    EXPECT_NE(std::string::npos, log.find(line)) << log;
    char summary[512];
    std::snprintf(summary, sizeof summary, GetStr1(3266), 2, mNetz->Obj(HLEIMNGR)->Caption(),
                  mNetz->Obj(LEIMNGR)->Name(), 1, 0, mNetz->Obj(HLEIMNGR)->Name(), mNetz->Obj(LEIMNGR)->Name());
    EXPECT_NE(std::string::npos, log.find(summary)) << log;
}

TEST_F(HouseAssignTest, OnlyTheNearerEndOfAPipeAlongTheMainPipeGetsAPipeConnection)
{
    ASSERT_NO_FATAL_FAILURE(Open({{1020, 1000.3, 1020, 1000.1}}));
    const std::string log = Run();
    CStrObj* pipe = HousePipe(1);
    ASSERT_EQ(2, PipeCons()->Count()) << log;
    EXPECT_EQ(1, pipe->mEnd.IsLinkedTo(PipeCons()->GetObj(2)));
    EXPECT_EQ(0, pipe->mStart.IsLinked()) << "the far end never goes to a pipe connection";
    EXPECT_EQ(1, mCtx.FreePipes);
    EXPECT_EQ(1, mCtx.Passes);
}

// A house node on the main pipe becomes a pipe connection there: the
// house pipe that ended on it now ends on the connection, the house node
// is deleted and the count is logged.
TEST_F(HouseAssignTest, AHouseNodeOnAMainPipeBecomesAPipeConnection)
{
    ASSERT_NO_FATAL_FAILURE(Open({{1030, 1000, 1030, 1029}}, {"('HK1', 1030.0, 1000.05, 'HK1')"}));
    CCoreGraficObj* node = mNetz->Obj(HKNOMNGR)->GetObj(1);
    ASSERT_EQ(0, HousePipe(1)->mStart.SetKno(dynamic_cast<CMoveableObj*>(node)));
    std::string path;
    {
        CLogFile log(15, 16, 0);
        EXPECT_EQ(0, ConvertHouseNodes(&mPipes, &mHouses));
        path = log.MainPath();
        log.Close();
    }
    ASSERT_EQ(2, PipeCons()->Count());
    EXPECT_EQ(1, HousePipe(1)->mStart.IsLinkedTo(PipeCons()->GetObj(2)));
    EXPECT_EQ(1, mNetz->Obj(HKNOMNGR)->GetObj(1)->IsDeleted());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    char line[256];
    std::snprintf(line, sizeof line, GetStr1(3826), 1);
    EXPECT_NE(std::string::npos, text.str().find(line)) << text.str();
}

// With CreateHouses a free end far from every house gets a new house at its
// point once its other end is tied; without, it stays free.
TEST_F(HouseAssignTest, AFreeEndGetsANewHouseWhenHousesAreCreated)
{
    for (int create : {0, 1}) {
        SCOPED_TRACE(create);
        TearDown();
        SetUp();
        gOptnAssign.CreateHouses = create;
        ASSERT_NO_FATAL_FAILURE(Open({{1070, 1000.05, 1070, 1020}}));
        const std::string log = Run();
        CKyxObjArr* houses = mNetz->Obj(HAUMNGR);
        ASSERT_EQ(1 + create, houses->Count()) << log;
        EXPECT_EQ(create, mCtx.HousesCreated);
        EXPECT_EQ(1 + create, mCtx.Tied);
        EXPECT_EQ(create, HousePipe(1)->mEnd.IsLinked());
        if (!create)
            continue;
        EXPECT_EQ(1, HousePipe(1)->mEnd.IsLinkedTo(houses->GetObj(2)));
        const CWorldPoint* at = dynamic_cast<CFreeMoveObj*>(houses->GetObj(2))->Pos();
        ASSERT_NE(nullptr, at);
        EXPECT_NEAR(1070.0, at->x, 1e-6);
        EXPECT_NEAR(1020.0, at->y, 1e-6);
    }
}

// Two house pipes from the main pipe to one house: without
// MultipleHAConnect the second finds the house used in this run and its
// house end stays free; with it both end on the house.
TEST_F(HouseAssignTest, ASecondHousePipeOnAHouseOfThisRunNeedsMultipleConnections)
{
    for (int16_t multiple : {0, 1}) {
        SCOPED_TRACE(multiple);
        TearDown();
        SetUp();
        gOptnAssign2.MultipleHAConnect = multiple;
        ASSERT_NO_FATAL_FAILURE(Open({{1050, 1000.05, 1050, 1029.95}, {1052, 1000.05, 1050.2, 1029.9}}));
        const std::string log = Run();
        CCoreGraficObj* house = mNetz->Obj(HAUMNGR)->GetObj(1);
        EXPECT_EQ(1, HousePipe(1)->mEnd.IsLinkedTo(house)) << log;
        EXPECT_EQ(multiple, HousePipe(2)->mEnd.IsLinkedTo(house)) << log;
        EXPECT_EQ(1, HousePipe(2)->mStart.IsLinked()) << "its pipe end has a connection of its own";
        EXPECT_EQ(multiple ? 0 : 1, mCtx.FreePipes);
    }
}

} // namespace
