// Pipes cut at their house connections over a real network: the pieces'
// lengths, nodes and closed states (shut-off fittings inside a piece and
// at a connection, inactive connections), house pipes between their end
// objects, heights carried from connections to meters and houses, the flow
// flags after the solver, the inserted-node height and the link copy with
// their index checks. Expected lengths and heights come from python3.
#include "tests/elements/ElementsFixture.h"
#include "tests/calcrun/WorkRecord.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/HouseConnCalc.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFittingFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";
constexpr const char* kConFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3); CALCGEOH N(10,3); ZOLVEXID C(24)";
constexpr const char* kMeterFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kHauFields = "KNOTENNAME C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kHousePipeFields = "ANFNAM C(20); ENDNAM C(20)";

std::string OnPipe(int pipe, double offset)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", 0.0, 0.0, " << offset << ", 0.0, 'C" << pipe << "-" << offset << "')";
    return s.str();
}

std::string Fitting(int pipe, int typ, double offset)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", " << typ << ", '', 0.0, 0.0, " << offset << ")";
    return s.str();
}

// python3's answer to an expression.
double Py(const std::string& Expr)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", "print(" + Expr + ")"}, out)) << out;
    return std::stod(out);
}

class HouseConnCalcTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        gCalcRunState = CCalcRunState{};
        ElementsFixture::TearDown();
    }

    // Five pipes of 100 m in a row, K1 .. K6:
    //  pipe 1: connections at 30 % and 70 %, a gate valve shut at 50 %;
    //  pipe 2: one connection at 0.5 %;
    //  pipe 3: a connection at 40 % and a gate valve shut exactly there;
    //  pipe 4: one connection, deleted;
    //  pipe 5: none.
    // A meter and a house behind connection 1: house pipe 1 runs from the
    // meter to the house, house pipe 2 from connection 1 to the meter.
    void Open()
    {
        std::vector<std::string> nodes, pipes;
        for (int i = 1; i <= 6; ++i)
            nodes.push_back(NodeRow("K" + std::to_string(i), 100.0 * (i - 1), 0));
        for (int i = 1; i <= 5; ++i)
            pipes.push_back(PipeRow("K" + std::to_string(i), "K" + std::to_string(i + 1)));
        const auto file = [](uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); };
        OpenNet('W', nodes, pipes,
                {{file(PIPECONMNGR), kConFields, {OnPipe(1, 30), OnPipe(1, 70), OnPipe(2, 0.5), OnPipe(3, 40), OnPipe(4, 50)}},
                 {file(HYSMNGR), kFittingFields, {Fitting(1, 3, 50), Fitting(3, 3, 40)}},
                 {file(METERMNGR), kMeterFields, {"('M1', 30.0, 20.0, 'M1')"}},
                 {file(HAUMNGR), kHauFields, {"('H1', 30.0, 40.0, 'H1')"}},
                 {file(HLEIMNGR), kHousePipeFields, {"('', '')", "('', '')"}}});
        if (HasFatalFailure())
            return;
        SetView();
        for (uint16_t m : {HYSMNGR, PIPECONMNGR})
            ReReadObjects(m);
        Obj<CMoveableObj>(PIPECONMNGR, 5)->SetDeleted(1);
        auto* hp1 = Obj<CStrObj>(HLEIMNGR, 1);
        auto* hp2 = Obj<CStrObj>(HLEIMNGR, 2);
        ASSERT_TRUE(hp1 && hp2);
        ASSERT_EQ(0, hp1->mStart.SetKno(Obj<CMoveableObj>(METERMNGR, 1)));
        ASSERT_EQ(0, hp1->mEnd.SetKno(Obj<CMoveableObj>(HAUMNGR, 1)));
        ASSERT_EQ(0, hp2->mStart.SetKno(Obj<CMoveableObj>(PIPECONMNGR, 1)));
        ASSERT_EQ(0, hp2->mEnd.SetKno(Obj<CMoveableObj>(METERMNGR, 1)));
        gCalcRunState.HouseAssign = 1;
    }

    template <class T>
    T* Obj(uint16_t mngr, int n)
    {
        return dynamic_cast<T*>(mNetz->Obj(mngr)->GetObj(n));
    }

    // The record as the driver leaves it before the mapping: the pipes'
    // own links from their nodes, 100 m each, heights 10, 20, ... at K1 ..
    // K6 and 0 at every other node.
    WorkRecord Record()
    {
        WorkRecord w(6 + 5 + 1 + 1, 5 + 2 + 5 + 5);
        for (int i = 0; i < 5; ++i) {
            w.knoa[size_t(i)] = i + 1;
            w.knob[size_t(i)] = i + 2;
            w.rol[size_t(i)] = 100;
            w.dr[size_t(i)] = 150;
        }
        for (int i = 0; i < 6; ++i)
            w.gh[size_t(i)] = float(10 * (i + 1));
        return w;
    }
};

TEST_F(HouseConnCalcTest, SectionsFollowTheSolverNumbering)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(6, FirstPipeConNodeNo());
    EXPECT_EQ(5, FirstHousePipeLinkNo());
    EXPECT_EQ(7, FirstPipeConLinkNo());
    EXPECT_EQ(12, FirstPipeSegLinkNo());
    // A fire-flow reserve behind the pipes moves the later sections.
    gCalcRunState.FireFlowMode = 1;
    gCalcRunState.HydReserve = 2;
    EXPECT_EQ(9, FirstHousePipeLinkNo());
    EXPECT_EQ(16, FirstPipeSegLinkNo());
}

TEST_F(HouseConnCalcTest, PiecesReplaceTheCutPipes)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    WorkRecord w = Record();
    ASSERT_EQ(0, SetHousePipeNodes(w.cd));
    ASSERT_EQ(0, SetupHouseConnLinks(w.cd));
    // House pipes: meter (node 12) to house (13), connection 1 (7) to meter.
    EXPECT_EQ(12, w.knoa[5]);
    EXPECT_EQ(13, w.knob[5]);
    EXPECT_EQ(7, w.knoa[6]);
    EXPECT_EQ(12, w.knob[6]);
    struct Piece {
        int link;
        int from, to;
        const char* length; // python3 expression
        bool closed;
    };
    const Piece pieces[] = {
        // Pipe 1: first piece K1 - C1, C1 - C2 holds the valve at 50 %,
        // C2 - K2 is open.
        {12, 1, 7, "round(30 * 0.01 * 100, 4)", false},
        {7, 7, 8, "round((70 - 30) * 0.01 * 100, 4)", true},
        {8, 8, 2, "round((100 - 70) * 0.01 * 100, 4)", false},
        // Pipe 2: 0.5 m is raised to 1 m.
        {13, 2, 9, "max(1.0, 0.5 * 0.01 * 100)", false},
        {9, 9, 3, "round(99.5 * 0.01 * 100, 4)", false},
        // Pipe 3: the valve at the connection closes both sides.
        {14, 3, 10, "40.0", true},
        {10, 10, 4, "60.0", true},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.link);
        EXPECT_EQ(p.from, w.knoa[size_t(p.link)]);
        EXPECT_EQ(p.to, w.knob[size_t(p.link)]);
        EXPECT_NEAR(Py(p.length), w.rol[size_t(p.link)], 1e-3);
        EXPECT_EQ(p.closed, (w.sni[size_t(p.link)] & kLinkClosed) != 0);
        EXPECT_EQ(150.0f, w.dr[size_t(p.link)]);
    }
    // The cut pipes' own links are closed; pipe 5 keeps its link and its
    // first piece is closed; the deleted connection's link is closed.
    for (int pipe = 0; pipe < 3; ++pipe)
        EXPECT_TRUE(w.sni[size_t(pipe)] & kLinkClosed) << pipe;
    EXPECT_FALSE(w.sni[4] & kLinkClosed);
    EXPECT_TRUE(w.sni[16] & kLinkClosed);
    EXPECT_TRUE(w.sni[11] & kLinkClosed);
    // IsPipeShutBetween includes both ends.
    auto* pipe1 = Obj<CLeiObj>(LEIMNGR, 1);
    EXPECT_EQ(1, IsPipeShutBetween(pipe1, 50, 60));
    EXPECT_EQ(1, IsPipeShutBetween(pipe1, 40, 50));
    EXPECT_EQ(0, IsPipeShutBetween(pipe1, 50.5f, 100));
    EXPECT_EQ(0, IsPipeShutBetween(pipe1, 0, 49.5f));
}

TEST_F(HouseConnCalcTest, HeightsReachHousesBehindMeters)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    WorkRecord w = Record();
    ASSERT_EQ(0, SetHousePipeNodes(w.cd));
    ASSERT_EQ(0, SetupHouseConnLinks(w.cd));
    ASSERT_EQ(0, PrepareHouseNodeHeights(w.cd));
    // Connection 1 at 30 % between heights 10 and 20; connection 3 at
    // 0.5 % between 20 and 30.
    const double c1 = Py("10 + (20 - 10) * 0.30");
    EXPECT_NEAR(c1, w.gh[6], 1e-4);
    EXPECT_NEAR(Py("20 + (30 - 20) * 0.005"), w.gh[8], 1e-4);
    // The house pipe nearer to the house comes first in the table: the
    // house gets its height in a second pass.
    EXPECT_NEAR(c1, w.gh[11], 1e-4);
    EXPECT_NEAR(c1, w.gh[12], 1e-4);
    EXPECT_TRUE(Obj<CStrObj>(HLEIMNGR, 1)->mState & kHousePipeHeightMark);
    CFldRef calcGeoH("CALCGEOH", 0);
    EXPECT_NEAR(c1, Obj<CGraficObjwDB>(PIPECONMNGR, 1)->GetFloat(calcGeoH), 1e-3);
}

TEST_F(HouseConnCalcTest, FlowsSetTheConnectionFlags)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    WorkRecord w = Record();
    ASSERT_EQ(0, SetupHouseConnLinks(w.cd));
    // First piece of pipe 1 towards C1; C1's piece below the threshold;
    // C2's piece flowing backwards; pipe 2's first piece forward to C3.
    w.q[12] = 2.0f;
    w.q[7] = 0.0009f;
    w.q[8] = -1.0f;
    w.q[13] = 0.5f;
    Obj<CHConObj>(PIPECONMNGR, 4)->mHConFlags = 3;
    ASSERT_EQ(0, MapHouseConnFlows(w.cd));
    EXPECT_EQ(1u, Obj<CHConObj>(PIPECONMNGR, 1)->mHConFlags);
    EXPECT_EQ(2u, Obj<CHConObj>(PIPECONMNGR, 2)->mHConFlags);
    EXPECT_EQ(1u, Obj<CHConObj>(PIPECONMNGR, 3)->mHConFlags);
    EXPECT_EQ(0u, Obj<CHConObj>(PIPECONMNGR, 4)->mHConFlags);
}

TEST_F(HouseConnCalcTest, IndexChecksFailInsteadOfChanging)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    WorkRecord w = Record();
    struct Case {
        int32_t node, link;
        const char* text;
    };
    for (const Case& c : {Case{3, -1, "OldLeiNo >= 0 && OldLeiNo < CalcData->lmax"},
                          Case{3, 17, "OldLeiNo >= 0 && OldLeiNo < CalcData->lmax"},
                          Case{13, 0, "NewNodeNo >= 0 && NewNodeNo < CalcData->kmax"},
                          Case{-1, 0, "NewNodeNo >= 0 && NewNodeNo < CalcData->kmax"}}) {
        const std::vector<float> before = w.gh;
        EXPECT_EQ(-1, InterpolateNewNode(w.cd, c.node, c.link, 0.5));
        EXPECT_EQ(before, w.gh);
        EXPECT_NE(TraceText().find(c.text), std::string::npos) << c.text;
    }
    ASSERT_EQ(0, InterpolateNewNode(w.cd, 8, 0, 0.25));
    EXPECT_NEAR(Py("10 + (20 - 10) * 0.25"), w.gh[8], 1e-5);
    // The copy refuses a link out of range and copies nothing.
    EXPECT_EQ(-1, CopyLinkData(w.cd, 17, 0));
    ASSERT_EQ(0, CopyLinkData(w.cd, 16, 2));
    EXPECT_EQ(3, w.knoa[16]);
    EXPECT_EQ(100.0f, w.rol[16]);
    // A connection beyond the record's nodes fails the mapping.
    w.cd.nkmax = 8;
    EXPECT_EQ(-1, SetupHouseConnLinks(w.cd));
}

} // namespace
