// The return network over real networks, read back with python3-dbfread:
// return nodes named by the tags and pointing at their supply nodes,
// exchangers between them, copies of the pipes between supply nodes, the
// log records; a second run adds nothing; and the 232-byte option block
// of the batch jobs.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/tools/ReturnNet.h"
#include "SOURCE/tools/ReturnNetOptions.h"

#include <array>
#include <cstring>

namespace {

constexpr const char* kExchangerCols = "ANFNAM C(20); ENDNAM C(20); LAYER C(8)";
// An empty table is dropped when the network opens, and without masters no
// new one can be made: one exchanger joined to nothing keeps it.
constexpr const char* kSpareExchanger = "('', '', '')";

std::map<std::string, std::map<std::string, std::string>> ByName(const zlxtest::DbfRows& rows, const char* key)
{
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const auto& r : rows)
        out[r.at(key)] = r;
    return out;
}

std::multiset<std::string> Links(const zlxtest::DbfRows& rows)
{
    std::multiset<std::string> out;
    for (const auto& r : rows)
        out.insert(r.at("ANFNAM") + "-" + r.at("ENDNAM"));
    return out;
}

class ReturnNetTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        gConRuOptions = ConRuOptions{};
        gConRuOptions.SupplyMarked = 0;
        gConRuOptions.HetExCreateMode = 1;
    }

    // V1 - V2 - V3 - K9 in a line; K9 is no supply node.
    void OpenLine(const std::string& v2Status = "")
    {
        Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0, true, v2Status), NodeRow("V3", 200, 0),
              NodeRow("K9", 300, 0, false)},
             {PipeRow("V1", "V2", 100, "S1"), PipeRow("V2", "V3", 100, "S2"), PipeRow("V3", "K9", 100, "S3")},
             {{"WTEST.DBF", kExchangerCols, {kSpareExchanger}}});
    }

    std::map<std::string, zlxtest::DbfRows> Tables()
    {
        return Closed({"KTEST.DBF", "STEST.DBF", "WTEST.DBF", "LTEST.DBF"});
    }
};

TEST_F(ReturnNetTest, SupplyNodesGetReturnNodesExchangersAndCopiedPipes)
{
    OpenLine();
    ASSERT_FALSE(HasFatalFailure());
    BuildReturnNetwork();
    ASSERT_EQ(4, Arr(WAEMNGR)->Count()) << Messages();
    const auto t = Tables();
    const auto nodes = ByName(t.at("KTEST.DBF"), "KNAM");
    ASSERT_EQ(7u, nodes.size()) << "three return nodes beside the four";
    for (const char* name : {"R1", "R2", "R3"}) {
        ASSERT_TRUE(nodes.count(name)) << name;
        const auto& r = nodes.at(name);
        EXPECT_EQ("False", r.at("SUPPLY")) << name;
        const std::string supply = std::string("V") + (name + 1);
        const int supplyNo = int(std::distance(t.at("KTEST.DBF").begin(),
                                               std::find_if(t.at("KTEST.DBF").begin(), t.at("KTEST.DBF").end(),
                                                            [&](auto& row) { return row.at("KNAM") == supply; }))) +
                             1;
        EXPECT_EQ(std::to_string(supplyNo), r.at("OTHERNODE")) << name;
        EXPECT_EQ("True", nodes.at(supply).at("SUPPLY"));
        // The offset of 10 m right and 10 m down, in metre coordinates.
        EXPECT_DOUBLE_EQ(std::stod(nodes.at(supply).at("XRECHTS")) + 10, std::stod(r.at("XRECHTS"))) << name;
        EXPECT_DOUBLE_EQ(std::stod(nodes.at(supply).at("YHOCH")) - 10, std::stod(r.at("YHOCH"))) << name;
        // The schematic position follows with the same offset.
        EXPECT_DOUBLE_EQ(std::stod(nodes.at(supply).at("X_SCHEMA")) + 10, std::stod(r.at("X_SCHEMA"))) << name;
    }
    EXPECT_FALSE(nodes.count("RK9")) << "no return node for a node that is no supply node";
    // The supply nodes point at their return nodes.
    const auto& kRows = t.at("KTEST.DBF");
    for (const auto& r : kRows)
        if (r.at("KNAM") == "V2") {
            EXPECT_EQ("6", r.at("OTHERNODE"));
        }
    EXPECT_EQ((std::multiset<std::string>{"-", "V1-R1", "V2-R2", "V3-R3"}), Links(t.at("WTEST.DBF")));
    EXPECT_EQ((std::multiset<std::string>{"V1-V2", "V2-V3", "V3-K9", "R1-R2", "R2-R3"}), Links(t.at("STEST.DBF")))
        << "only pipes between two supply nodes are copied";
    for (const auto& r : t.at("STEST.DBF"))
        if (r.at("ANFNAM") == "R1") {
            EXPECT_EQ("100.0", r.at("RORL")) << "the copy keeps the pipe's fields";
        }
    std::vector<std::string> log;
    for (const auto& r : t.at("LTEST.DBF"))
        if (r.at("NAME") == "CONRU")
            log.push_back(r.at("TEXT"));
    ASSERT_EQ(3u, log.size()) << "nodes, pipes and valves each leave a record";
    EXPECT_NE(std::string::npos, log[0].find(": 3 R")) << log[0];
    EXPECT_NE(std::string::npos, log[0].find("und 3 W")) << log[0];
    EXPECT_NE(std::string::npos, log[1].find("2 Objekte")) << log[1];
}

// A copied pipe keeps its route: its bends are copied onto the return
// pipe, moved by the offset, in their order.
TEST_F(ReturnNetTest, TheReturnPipeTakesTheBendsOfItsSupplyPipe)
{
    constexpr const char* kBendCols = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";
    Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0)}, {PipeRow("V1", "V2", 140, "S1")},
         {{"WTEST.DBF", kExchangerCols, {kSpareExchanger}},
          {"YTEST.DBF", kBendCols, {"(1, 1, '', 0.0, 20.0)", "(1, 2, '', 100.0, 20.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    BuildReturnNetwork();
    const auto t = Closed({"STEST.DBF", "YTEST.DBF"});
    ASSERT_EQ((std::multiset<std::string>{"V1-V2", "R1-R2"}), Links(t.at("STEST.DBF"))) << Messages();
    std::multiset<std::string> bends;
    for (const auto& r : t.at("YTEST.DBF"))
        bends.insert(r.at("SNUM") + ":" + r.at("KNICKNO") + "@" + std::to_string(int(std::stod(r.at("XRECHTS")))) +
                     "," + std::to_string(int(std::stod(r.at("YHOCH")))));
    EXPECT_EQ((std::multiset<std::string>{"1:1@0,20", "1:2@100,20", "2:1@10,10", "2:2@110,10"}), bends);
}

TEST_F(ReturnNetTest, ASecondRunCreatesNothingNew)
{
    OpenLine();
    ASSERT_FALSE(HasFatalFailure());
    BuildReturnNetwork();
    const int32_t nodes = Arr(KNOMNGR)->Count();
    const int32_t pipes = Arr(LEIMNGR)->Count();
    const int32_t exchangers = Arr(WAEMNGR)->Count();
    BuildReturnNetwork();
    EXPECT_EQ(nodes, Arr(KNOMNGR)->Count());
    EXPECT_EQ(pipes, Arr(LEIMNGR)->Count());
    EXPECT_EQ(exchangers, Arr(WAEMNGR)->Count());
}

// A return pipe drawn the other way round counts as the copy as well.
TEST_F(ReturnNetTest, AnExistingReturnPipeInEitherDirectionIsKept)
{
    Open({NodeRow("V1", 0, 0), NodeRow("V2", 100, 0), NodeRow("R1", 10, -10, false), NodeRow("R2", 110, -10, false)},
         {PipeRow("V1", "V2", 100, "S1"), PipeRow("R2", "R1", 100, "S2")},
         {{"WTEST.DBF", kExchangerCols, {kSpareExchanger}}});
    ASSERT_FALSE(HasFatalFailure());
    BuildReturnNetwork();
    EXPECT_EQ(4, Arr(KNOMNGR)->Count()) << "the return nodes are found by name";
    EXPECT_EQ(2, Arr(LEIMNGR)->Count());
}

TEST_F(ReturnNetTest, TheOptionsDecideWhatIsCreated)
{
    struct Case {
        const char* what;
        int32_t mode;
        int32_t pipes;
        const char* supplyTag;
        const char* v2Status;
        int nodes;      // nodes after the run
        int exchangers; // exchangers after the run, the spare one included
        int pipesAfter; // pipes after the run
    };
    for (const Case& c : {
             Case{"no exchangers and no pipes create no return node", 2, 0, "V", "", 4, 1, 3},
             Case{"a node of unknown inflow gets no exchanger, its pipes are copied", 1, 1, "V", "?", 7, 3, 5},
             Case{"an empty supply tag makes every node a supply node", 1, 1, "", "", 8, 5, 6},
         }) {
        SCOPED_TRACE(c.what);
        gConRuOptions.HetExCreateMode = c.mode;
        gConRuOptions.CreatePipes = c.pipes;
        std::snprintf(gConRuOptions.SupplyTag, sizeof gConRuOptions.SupplyTag, "%s", c.supplyTag);
        OpenLine(c.v2Status);
        ASSERT_FALSE(HasFatalFailure());
        BuildReturnNetwork();
        EXPECT_EQ(c.nodes, Arr(KNOMNGR)->Count());
        EXPECT_EQ(c.exchangers, Arr(WAEMNGR)->Count()) << Messages();
        EXPECT_EQ(c.pipesAfter, Arr(LEIMNGR)->Count());
        mNetz->CloseNetwork();
        DeleteOpModes();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

TEST_F(ReturnNetTest, ReturnNamesExchangeTheTagOrPutItInFront)
{
    Open({NodeRow("V1", 0, 0), NodeRow("RABC", 50, 50)}, {PipeRow("V1", "RABC", 10, "S1")});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* supply;
        int width;
        const char* expected;
    };
    for (const Case& c : {Case{"V12", 20, "R12"}, Case{"K7", 20, "RK7"}, Case{"v3", 20, "R3"},
                          Case{"VABCD", 4, "RABC"}}) {
        SCOPED_TRACE(c.supply);
        const std::string name = MakeReturnName(c.supply, c.width);
        if (std::string(c.supply) == "VABCD") {
            EXPECT_NE("RABC", name) << "cut to the width, the name is made unique among the nodes";
            EXPECT_LE(name.size(), 4u);
            EXPECT_FALSE(name.empty());
        } else {
            EXPECT_EQ(c.expected, name);
        }
    }
}

TEST_F(ReturnNetTest, NoNodesOrNoPipesIsReportedAndChangesNothing)
{
    Open({NodeRow("V1", 0, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    BuildReturnNetwork();
    EXPECT_EQ(1, Arr(KNOMNGR)->Count());
    EXPECT_NE(std::string::npos, Messages().find("keine Objekte vom Typ")) << "text 2767 names the type";
}

// The block keeps every field at its offset; a run from the block uses it.
TEST(ConRuBlockTest, EveryFieldRoundTripsAtItsOffset)
{
    ConRuOptions o;
    o.Offsetx = -12.5f;
    o.Offsety = 3.25f;
    o.WaeFromAbn = 0;
    o.WaeFromMeter = 1;
    o.WaeFromHau = 1;
    o.SupplyMarked = 0;
    o.HetExCreateMode = 2;
    o.AutoSetLayer = 1;
    o.MakeMessPnts = 1;
    o.CreatePipes = 0;
    std::snprintf(o.SupplyTag, sizeof o.SupplyTag, "%s", "Vl\xE4");
    std::snprintf(o.ReturnTag, sizeof o.ReturnTag, "%s", "Rl");
    std::memset(o.SupplyLayer, 'S', sizeof o.SupplyLayer - 1);
    std::snprintf(o.ReturnLayer, sizeof o.ReturnLayer, "%s", " R ");
    std::array<uint8_t, kConRuBlockSize> block{};
    block.fill(0xAB);
    ASSERT_EQ(0, ConRuOptionsToBlock(o, block));
    const auto f32 = [&](size_t at) {
        float v;
        uint32_t u = uint32_t(block[at]) | uint32_t(block[at + 1]) << 8 | uint32_t(block[at + 2]) << 16 |
                     uint32_t(block[at + 3]) << 24;
        std::memcpy(&v, &u, 4);
        return v;
    };
    const auto i32 = [&](size_t at) { return int32_t(uint32_t(block[at]) | uint32_t(block[at + 1]) << 8); };
    EXPECT_EQ(-12.5f, f32(0));
    EXPECT_EQ(3.25f, f32(4));
    EXPECT_EQ(0, i32(8));
    EXPECT_EQ(1, i32(12));
    EXPECT_EQ(1, i32(16));
    EXPECT_EQ(0, i32(20));
    EXPECT_EQ(2, i32(24));
    EXPECT_EQ(1, i32(28));
    EXPECT_EQ(1, i32(32));
    EXPECT_EQ(0, i32(36));
    EXPECT_EQ(std::string("Vl\xE4"), std::string(reinterpret_cast<const char*>(&block[40])));
    EXPECT_EQ("Rl", std::string(reinterpret_cast<const char*>(&block[72])));
    EXPECT_EQ(std::string(31, 'S'), std::string(reinterpret_cast<const char*>(&block[104])));
    EXPECT_EQ(" R ", std::string(reinterpret_cast<const char*>(&block[136])));
    for (size_t at = 168; at < kConRuBlockSize; ++at)
        EXPECT_EQ(0xAB, block[at]) << "the reserved bytes keep what the job held, at " << at;
    ConRuOptions back;
    ASSERT_EQ(0, ConRuOptionsFromBlock(block, back));
    EXPECT_EQ(o.Offsetx, back.Offsetx);
    EXPECT_EQ(o.Offsety, back.Offsety);
    EXPECT_EQ(o.WaeFromAbn, back.WaeFromAbn);
    EXPECT_EQ(o.WaeFromMeter, back.WaeFromMeter);
    EXPECT_EQ(o.WaeFromHau, back.WaeFromHau);
    EXPECT_EQ(o.SupplyMarked, back.SupplyMarked);
    EXPECT_EQ(o.HetExCreateMode, back.HetExCreateMode);
    EXPECT_EQ(o.AutoSetLayer, back.AutoSetLayer);
    EXPECT_EQ(o.MakeMessPnts, back.MakeMessPnts);
    EXPECT_EQ(o.CreatePipes, back.CreatePipes);
    EXPECT_STREQ(o.SupplyTag, back.SupplyTag);
    EXPECT_STREQ(o.ReturnTag, back.ReturnTag);
    EXPECT_STREQ(o.SupplyLayer, back.SupplyLayer);
    EXPECT_STREQ(o.ReturnLayer, back.ReturnLayer);
}

TEST(ConRuBlockTest, ABlockOfAnotherSizeIsRefusedAndChangesNothing)
{
    std::array<uint8_t, kConRuBlockSize - 1> small{};
    ConRuOptions o;
    o.Offsetx = 7;
    EXPECT_EQ(-1, ConRuOptionsFromBlock(small, o));
    EXPECT_EQ(7.0f, o.Offsetx);
    EXPECT_EQ(-1, ConRuOptionsToBlock(o, small));
    // A text that fills its whole field ends at the field's last byte.
    std::array<uint8_t, kConRuBlockSize> full{};
    std::memset(&full[40], 'V', 32);
    ASSERT_EQ(0, ConRuOptionsFromBlock(full, o));
    EXPECT_EQ(std::string(31, 'V'), o.SupplyTag);
}

} // namespace
