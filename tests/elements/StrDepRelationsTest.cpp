// Circular relations between house connections and house pipes over
// hand-made arrays: a generated fixture checked against python3-networkx
// find_cycle on the same relation graph, the path text of a found cycle,
// a chain deeper than 31 steps, and the detaching at network open.
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/elements/OpenRepairs.h"
#include "SOURCE/elements/StrDepRelations.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class StrDepRelationsTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        Make(LEIMNGR, "PIPE", 1002);
        Make(HLEIMNGR, "HOUSEPIPE", 1002);
        Make(PIPECONMNGR, "PIPECON", 1035);
        // House connections lie on pipes or house pipes.
        Arr(PIPECONMNGR).mParentArr1 = &Arr(LEIMNGR);
        Arr(PIPECONMNGR).mParentArr2 = &Arr(HLEIMNGR);
    }

    void TearDown() override
    {
        ReleaseArrays();
        TablesFixture::TearDown();
    }

    template <class T>
    T* Add(uint16_t typ)
    {
        return dynamic_cast<T*>(Arr(typ).AddObj(MakeElement(uint16_t(mDescs[typ]->TypeCode()), &Arr(typ))));
    }
    CHConObj* Con(int n) { return dynamic_cast<CHConObj*>(Arr(PIPECONMNGR).GetObj(n)); }
    CLeiObj* HousePipe(int n) { return dynamic_cast<CLeiObj*>(Arr(HLEIMNGR).GetObj(n)); }

    // Connection con lies on house pipe pipe.
    void Lay(int con, int pipe)
    {
        Con(con)->mLeiArr = &Arr(HLEIMNGR);
        Con(con)->mLeiNo = pipe;
    }
    // House pipe pipe starts at connection con.
    void StartAt(int pipe, int con)
    {
        ClientData* d = HousePipe(pipe)->mStart.Data();
        ASSERT_NE(d, nullptr);
        d->mTarget = CObjRef(PIPECONMNGR, con);
    }
};

} // namespace

TEST_F(StrDepRelationsTest, CyclesAgreeWithNetworkx)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    constexpr int kCount = 14;
    for (int i = 0; i < kCount; ++i) {
        Add<CLeiObj>(HLEIMNGR);
        Add<CHConObj>(PIPECONMNGR);
    }
    // Connection i lies on house pipe on[i]; house pipe j starts at
    // connection start[j] (0: at a node).
    uint32_t s = 7;
    const auto next = [&](int n) {
        s = s * 1103515245u + 12345u;
        return int((s >> 8) % uint32_t(n));
    };
    std::vector<int> on(kCount + 1), start(kCount + 1);
    std::ostringstream edges;
    for (int i = 1; i <= kCount; ++i) {
        on[i] = 1 + next(kCount);
        Lay(i, on[i]);
        edges << "C" << i << " P" << on[i] << "\n";
    }
    for (int j = 1; j <= kCount; ++j) {
        start[j] = next(3) == 0 ? 0 : 1 + next(kCount);
        if (start[j]) {
            StartAt(j, start[j]);
            edges << "P" << j << " C" << start[j] << "\n";
        }
    }
    static const char* const kScript = R"(
import sys
import networkx as nx
g = nx.DiGraph()
for line in open(sys.argv[1]):
    a, b = line.split()
    g.add_edge(a, b)
for i in range(1, int(sys.argv[2]) + 1):
    try:
        nx.find_cycle(g, source='C%d' % i)
        print(1)
    except nx.NetworkXNoCycle:
        print(0)
)";
    const zlxtest::ScratchDir scratch;
    const std::string file = scratch.write("relations.txt", edges.str()).string();
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, file, std::to_string(kCount)}, out)) << out;
    std::istringstream in(out);
    int circular = 0;
    for (int i = 1; i <= kCount; ++i) {
        int expected = -1;
        in >> expected;
        char text[512];
        EXPECT_EQ(CheckCircularRelation(Con(i), Con(i)->Lei(), text, sizeof text), expected) << "connection " << i;
        circular += expected;
    }
    // The fixture must hold both kinds.
    EXPECT_GT(circular, 0);
    EXPECT_LT(circular, kCount);
}

TEST_F(StrDepRelationsTest, ConnectionStartingItsOwnHousePipeIsDetached)
{
    Add<CLeiObj>(HLEIMNGR);
    Add<CHConObj>(PIPECONMNGR);
    Add<CHConObj>(PIPECONMNGR);
    Lay(1, 1);
    Lay(2, 1);
    StartAt(1, 1);
    char text[512];
    ASSERT_EQ(CheckCircularRelation(Con(1), Con(1)->Lei(), text, sizeof text), 1);
    // The path: the connection leads to its house pipe, which leads back
    // to it, and on to the house pipe already visited.
    char line1[128], line2[128];
    std::snprintf(line1, sizeof line1, "    %-16s %7d verweist auf %-16s %7d\n", Con(1)->TypeName(), 1,
                  HousePipe(1)->TypeName(), 1);
    std::snprintf(line2, sizeof line2, "    %-16s %7d verweist auf %-16s %7d\n", HousePipe(1)->TypeName(), 1,
                  Con(1)->TypeName(), 1);
    EXPECT_EQ(std::string(text), std::string(line1) + line2 + line1);
    // At open the first is detached, the second then lies on a house pipe
    // that starts at a detached connection: no circle is left.
    EXPECT_EQ(DetachCircularDepObjs(PIPECONMNGR), 1);
    EXPECT_EQ(Con(1)->mLeiNo, 0);
    EXPECT_EQ(Con(2)->mLeiNo, 1);
    EXPECT_EQ(Con(1)->DetachIfCircular(), 0);
    EXPECT_EQ(Con(2)->DetachIfCircular(), 0);
}

TEST_F(StrDepRelationsTest, ChainDeeperThan31CountsAsCircular)
{
    // Connection i lies on house pipe i, which starts at connection i + 1:
    // 2 steps per pair, no circle.
    const auto build = [&](int pairs) {
        for (int i = 1; i <= pairs; ++i) {
            Add<CLeiObj>(HLEIMNGR);
            Add<CHConObj>(PIPECONMNGR);
        }
        for (int i = 1; i <= pairs; ++i) {
            Lay(i, i);
            if (i < pairs)
                StartAt(i, i + 1);
        }
    };
    build(15);
    char text[2048];
    EXPECT_EQ(CheckCircularRelation(Con(1), Con(1)->Lei(), text, sizeof text), 0);
    // Longer: beyond 31 steps the walk gives up and calls it circular.
    for (int i = 0; i < 5; ++i) {
        Add<CLeiObj>(HLEIMNGR);
        Add<CHConObj>(PIPECONMNGR);
    }
    StartAt(15, 16);
    for (int i = 16; i <= 20; ++i) {
        Lay(i, i);
        if (i < 20)
            StartAt(i, i + 1);
    }
    EXPECT_EQ(CheckCircularRelation(Con(1), Con(1)->Lei(), text, sizeof text), 1);
    EXPECT_NE(Trace().find("recurseDepth < 32"), std::string::npos);
}

TEST_F(StrDepRelationsTest, RepairsAtOpenCountDetachedConnections)
{
    Add<CLeiObj>(HLEIMNGR);
    Add<CLeiObj>(HLEIMNGR);
    Add<CHConObj>(PIPECONMNGR);
    Add<CHConObj>(PIPECONMNGR);
    Lay(1, 1);
    StartAt(1, 1);
    Lay(2, 2);
    int32_t repairs = -1;
    EXPECT_EQ(RepairHouseConnections(repairs), 0);
    EXPECT_EQ(repairs, 1);
    EXPECT_EQ(Con(1)->mLeiNo, 0);
    EXPECT_EQ(Con(2)->mLeiNo, 2);
}
