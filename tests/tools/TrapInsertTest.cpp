// Condensate traps placed into the pipes they name, over real networks
// read back with python3-dbfread: the pipe split at evenly spaced nodes
// named after its start node, the trap's ends joined to them, the return
// node of a trap on one pipe, the better point on the second pipe of a
// trap on two pipes, and traps already connected left alone.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/tools/ReturnNet.h"
#include "SOURCE/tools/TrapInsert.h"

#include <cmath>

namespace {

constexpr const char* kTrapCols = "ANFNAM C(20); ENDNAM C(20); STRANGNR C(20); STRANGNO2 C(20)";

std::string Trap(const std::string& pipe1, const std::string& pipe2, const std::string& from = "",
                 const std::string& to = "")
{
    return "('" + from + "', '" + to + "', '" + pipe1 + "', '" + pipe2 + "')";
}

const std::map<std::string, std::string>* Row(const zlxtest::DbfRows& rows, const char* key, const std::string& value)
{
    for (const auto& r : rows)
        if (r.at(key) == value)
            return &r;
    return nullptr;
}

class TrapInsertTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        gConRuOptions = ConRuOptions{};
    }
    void OpenWithTraps(const std::vector<std::string>& nodes, const std::vector<std::string>& pipes,
                       const std::vector<std::string>& traps)
    {
        Open(nodes, pipes, {{"CTEST.DBF", kTrapCols, traps}}, {CONDENSREMOVERMNGR});
    }
    int Run() { return InsertCondensateTraps(ConRuViewOffset()); }
    std::map<std::string, zlxtest::DbfRows> Tables() { return Closed({"KTEST.DBF", "STEST.DBF", "CTEST.DBF"}); }
};

TEST_F(TrapInsertTest, OneTrapSplitsItsPipeInTheMiddleAndGetsAReturnNode)
{
    OpenWithTraps({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")}, {Trap("S1", "")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Run());
    EXPECT_EQ(0, gInsertingTraps) << "the flag is set only while the traps are inserted";
    const auto t = Tables();
    const auto& nodes = t.at("KTEST.DBF");
    ASSERT_EQ(4u, nodes.size());
    const auto* mid = Row(nodes, "KNAM", "V1a");
    ASSERT_NE(nullptr, mid);
    EXPECT_DOUBLE_EQ(50.0, std::stod(mid->at("XRECHTS")));
    EXPECT_EQ("True", mid->at("SUPPLY"));
    EXPECT_DOUBLE_EQ(5.0, std::stod(mid->at("X_SCHEMA"))) << "the schematic point lies halfway as well";
    const auto* ret = Row(nodes, "KNAM", "R1a");
    ASSERT_NE(nullptr, ret) << "the return name of the trap's start node";
    EXPECT_EQ("False", ret->at("SUPPLY"));
    EXPECT_EQ("3", ret->at("OTHERNODE"));
    EXPECT_DOUBLE_EQ(60.0, std::stod(ret->at("XRECHTS")));
    EXPECT_DOUBLE_EQ(-10.0, std::stod(ret->at("YHOCH")));
    EXPECT_DOUBLE_EQ(5.0, std::stod(ret->at("X_SCHEMA"))) << "the schematic position stays the start node's";
    const auto& pipes = t.at("STEST.DBF");
    ASSERT_EQ(2u, pipes.size());
    EXPECT_EQ("V1a", pipes[0].at("ENDNAM"));
    EXPECT_EQ("50.0", pipes[0].at("RORL"));
    EXPECT_EQ("V1a", pipes[1].at("ANFNAM"));
    EXPECT_EQ("V2", pipes[1].at("ENDNAM"));
    const auto& trap = t.at("CTEST.DBF").at(0);
    EXPECT_EQ("V1a", trap.at("ANFNAM"));
    EXPECT_EQ("R1a", trap.at("ENDNAM"));
}

TEST_F(TrapInsertTest, ThreeTrapsGoAtThreeQuartersHalfAndAQuarterNamedAbc)
{
    OpenWithTraps({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")},
                  {Trap("S1", ""), Trap("S1", ""), Trap("S1", "")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Run()) << Messages();
    const auto t = Tables();
    const auto& nodes = t.at("KTEST.DBF");
    struct Expect {
        const char* name;
        double x;
    };
    for (const Expect& e : {Expect{"V1a", 75}, Expect{"V1b", 50}, Expect{"V1c", 25}}) {
        const auto* n = Row(nodes, "KNAM", e.name);
        ASSERT_NE(nullptr, n) << e.name;
        EXPECT_NEAR(e.x, std::stod(n->at("XRECHTS")), 1e-3) << e.name;
    }
    double total = 0;
    for (const auto& p : t.at("STEST.DBF")) {
        EXPECT_NEAR(25.0, std::stod(p.at("RORL")), 1e-3) << p.at("ANFNAM") << "-" << p.at("ENDNAM");
        total += std::stod(p.at("RORL"));
    }
    EXPECT_EQ(4u, t.at("STEST.DBF").size());
    EXPECT_NEAR(100.0, total, 1e-3) << "nothing of the pipe's length is lost";
    const auto& traps = t.at("CTEST.DBF");
    ASSERT_EQ(3u, traps.size());
    EXPECT_EQ("V1a", traps[0].at("ANFNAM"));
    EXPECT_EQ("V1b", traps[1].at("ANFNAM"));
    EXPECT_EQ("V1c", traps[2].at("ANFNAM"));
}

// S2 runs slanted above S1; the trap's node on S1 lies nearer to S2 than
// S2's halfway point lies to S1, so the node on S2 moves to the foot point.
TEST_F(TrapInsertTest, ATrapOnTwoPipesTakesTheCloserPointOnTheSecondPipe)
{
    OpenWithTraps({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0), NodeRow("V3", 0, 10), NodeRow("V4", 200, 30)},
                  {PipeRow("V1", "V2", 100, "S1"), PipeRow("V3", "V4", 200, "S2")}, {Trap("S1", "S2")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Run());
    const auto t = Tables();
    const auto& nodes = t.at("KTEST.DBF");
    ASSERT_EQ(6u, nodes.size()) << "one node on each pipe, no return node";
    const auto* onS1 = Row(nodes, "KNAM", "V1a");
    const auto* onS2 = Row(nodes, "KNAM", "V3a");
    ASSERT_NE(nullptr, onS1);
    ASSERT_NE(nullptr, onS2);
    EXPECT_NEAR(50.0, std::stod(onS1->at("XRECHTS")), 1e-3);
    // The foot of (50, 0) on the line y = 10 + 0.1 x.
    EXPECT_NEAR(50.0 - 1.5 / 1.01, std::stod(onS2->at("XRECHTS")), 0.01);
    EXPECT_NEAR(10.0 + 0.1 * (50.0 - 1.5 / 1.01), std::stod(onS2->at("YHOCH")), 0.01);
    const auto& trap = t.at("CTEST.DBF").at(0);
    EXPECT_EQ("V1a", trap.at("ANFNAM"));
    EXPECT_EQ("V3a", trap.at("ENDNAM"));
}

TEST_F(TrapInsertTest, TrapsConnectedAtBothEndsOrNamingNoPipeAreLeftAlone)
{
    OpenWithTraps({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 100, "S1")},
                  {Trap("S1", "", "V1", "V2"), Trap("S9", "")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Run());
    EXPECT_EQ(2, Arr(KNOMNGR)->Count());
    EXPECT_EQ(1, Arr(LEIMNGR)->Count());
    const auto t = Tables();
    EXPECT_EQ("", t.at("CTEST.DBF").at(1).at("ANFNAM")) << "a trap whose pipe does not exist stays unconnected";
}

} // namespace
