// The calc-object table: what the solver numbering counts with and without
// house connections, how solver indices map to managers and objects, and
// the marks the nodes get for the solver input.
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ObjectTree.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <string>

namespace {

class CalcObjTable : public CalcNetFixture {
protected:
    // 6 nodes and 5 pipes, 2 pumps, 1 valve, 1 control flap, 2 regulators,
    // 1 check valve, and house pipes and pipe connections that count only
    // with house connections.
    void MakeMixedNetwork()
    {
        Network(6);
        Links(PUMMNGR, 2, "ZP");
        Links(VENMNGR, 1, "ZV");
        Links(REGKLAPMNGR, 1, "ZF");
        Links(REGMNGR, 2, "ZR");
        Links(RUCKMNGR, 1, "ZC");
        Links(HLEIMNGR, 3, "ZH");
        Links(PIPECONMNGR, 2, "ZX");
        Open();
    }

    std::string Name(uint16_t m) const { return mNetz->Obj(m)->Name(); }
};

TEST_F(CalcObjTable, WithoutHouseConnectionsOnlyTheNetworkItselfIsNumbered)
{
    MakeMixedNetwork();
    ASSERT_EQ(CalcMngrCount(HLEIMNGR), 3);
    ASSERT_EQ(CalcMngrCount(PIPECONMNGR), 2);
    EXPECT_EQ(CountCalcObjects(CALCGRP_NODES), 6);
    EXPECT_EQ(CountCalcObjects(CALCGRP_PIPES), 5);
    EXPECT_EQ(CountCalcObjects(CALCGRP_VALVES), 2);
    EXPECT_EQ(CountCalcObjects(CALCGRP_PUMPS), 2);
    EXPECT_EQ(CountCalcObjects(CALCGRP_REGULATORS), 3);

    // Links: pipes 1..5, valve 6, control flap 7, pumps 8..9, regulators
    // 10..11, the check valve last.
    struct Case {
        int32_t index;
        uint16_t mngr;
        int32_t obj;
    };
    for (const Case& c : {Case{1, LEIMNGR, 1}, Case{5, LEIMNGR, 5}, Case{6, VENMNGR, 1}, Case{7, REGKLAPMNGR, 1},
                          Case{9, PUMMNGR, 2}, Case{11, REGMNGR, 2}, Case{12, RUCKMNGR, 1}}) {
        int16_t m = 0;
        int32_t n = 0;
        EXPECT_EQ(GetCalcObjName(CALCOBJ_LINK, c.index, &m, &n), Name(c.mngr)) << c.index;
        EXPECT_EQ(m, int16_t(c.mngr)) << c.index;
        EXPECT_EQ(n, c.obj) << c.index;
    }
    EXPECT_EQ(CalcGroupBase(CALCGRP_REGULATORS, RUCKMNGR, 0), 2);
    EXPECT_EQ(CalcGroupBase(CALCGRP_VALVES, REGKLAPMNGR, 0), 1);
    EXPECT_EQ(CalcKindBase(PUMMNGR), 7);
    EXPECT_EQ(CalcKindBase(KNOMNGR), 0);
    EXPECT_EQ(CalcNodeIndex(KNOMNGR, 4), 4);
    // The node walk counts every node row, active or not.
    EXPECT_EQ(CalcNodeIndex(PIPECONMNGR, 1), 7);
    EXPECT_EQ(CalcNodeIndex(LEIMNGR, 1), 0);
    EXPECT_EQ(CalcNodeIndex(0, 1), 0);
    // ObjAt counts from 0: the third node.
    EXPECT_EQ(CalcNodeIndexOf(mNetz->ObjAt(KNOMNGR, 2)), 3);
}

TEST_F(CalcObjTable, WithHouseConnectionsTheyAreNodesAndLinksAndPipesComeTwice)
{
    MakeMixedNetwork();
    gCalcRunState.HouseAssign = 1;
    EXPECT_EQ(CountCalcObjects(CALCGRP_NODES), 6 + 2);
    // Pipes, house pipes, pipe connections and the pipes once more.
    EXPECT_EQ(CountCalcObjects(CALCGRP_PIPES), 5 + 3 + 2 + 5);
    int16_t m = 0;
    int32_t n = 0;
    EXPECT_EQ(GetCalcObjName(CALCOBJ_NODE, 8, &m, &n), Name(PIPECONMNGR));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(GetCalcObjName(CALCOBJ_LINK, 15, &m, &n), Name(LEIMNGR));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(GetCalcObjName(CALCOBJ_LINK, 16, &m, &n), Name(VENMNGR));
    EXPECT_EQ(CalcGroupBase(CALCGRP_PIPES, LEIMNGR, 1), 10);
}

TEST_F(CalcObjTable, IndicesOutsideTheNumberingAreReportedNotFollowed)
{
    MakeMixedNetwork();
    int16_t m = 99;
    int32_t n = 99;
    EXPECT_STREQ(GetCalcObjName(CALCOBJ_LINK, 0, &m, &n), "xx");
    EXPECT_STREQ(GetCalcObjName(CALCOBJ_LINK, 13, &m, &n), "?#*6$??");
    EXPECT_STREQ(GetCalcObjName(CALCOBJ_NODE, 7, nullptr, nullptr), "?#*6$??");
    // A kind without any row names nothing.
    EXPECT_STREQ(GetCalcObjName(5, 1, nullptr, nullptr), "");
    EXPECT_EQ(m, 99);
    EXPECT_EQ(n, 99);
    EXPECT_EQ(CalcGroupBase(CALCGRP_PUMPS, VENMNGR, 0), 2);
    EXPECT_EQ(CalcNodeIndexOf(nullptr), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("\"No > 0\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"theObj.ClientID()\""), std::string::npos);
    EXPECT_NE(trace.find("\"Row of Mngr in Group\" (4)"), std::string::npos);

    // In fire-flow mode the pipe range is named after the pipes without a
    // walk over the rows.
    CCalcData cd;
    cd.llei = 7;
    gCalcRunState.FireFlowMode = 1;
    m = 0;
    EXPECT_EQ(GetCalcObjNameEx(CALCOBJ_LINK, 7, &m, &n, &cd), Name(LEIMNGR));
    EXPECT_EQ(m, 0);
    EXPECT_EQ(GetCalcObjNameEx(CALCOBJ_LINK, 9, &m, &n, &cd), Name(PUMMNGR));
}

TEST_F(CalcObjTable, NodesAreMarkedByTheLinksThatReachThem)
{
    MakeMixedNetwork();
    // Every link of the fixture joins node i and node i + 1.
    for (uint16_t m : {LEIMNGR, PUMMNGR, VENMNGR, REGKLAPMNGR, REGMNGR, RUCKMNGR}) {
        CKyxObjArr* mngr = mNetz->Obj(m);
        for (int32_t i = 1; i <= mngr->Count(); ++i) {
            auto* link = dynamic_cast<CStrObj*>(mngr->GetObj(i));
            ASSERT_NE(link, nullptr);
            ASSERT_EQ(link->mStart.SetKno(dynamic_cast<CMoveableObj*>(mNetz->ObjAt(KNOMNGR, i - 1))), 0);
            ASSERT_EQ(link->mEnd.SetKno(dynamic_cast<CMoveableObj*>(mNetz->ObjAt(KNOMNGR, i))), 0);
        }
    }
    CCoreGraficObj* k6 = mNetz->ObjAt(KNOMNGR, 5);
    k6->mState |= CALCMARK_REGULATOR;
    MarkCalcNodes();
    const auto marks = [&](int32_t i) { return mNetz->ObjAt(KNOMNGR, i - 1)->mState & 0x8700u; };
    // Regulators run K1-K2 and K2-K3: both ends get the regulator mark,
    // the end nodes also the end mark and the connection mark; their start
    // nodes get the connection mark from the pipes.
    EXPECT_EQ(marks(1), CALCMARK_CONNECTED | CALCMARK_REGULATOR);
    EXPECT_EQ(marks(2), CALCMARK_CONNECTED | CALCMARK_REGULATOR | CALCMARK_REGEND);
    EXPECT_EQ(marks(3), CALCMARK_CONNECTED | CALCMARK_REGULATOR | CALCMARK_REGEND);
    EXPECT_EQ(marks(4), CALCMARK_CONNECTED);
    // The old regulator mark of K6 is cleared; the last pipe reaches it.
    EXPECT_EQ(marks(6), CALCMARK_CONNECTED);
}

} // namespace
