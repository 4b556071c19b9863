// Shortest paths over real networks: lengths against python3-networkx on
// the same directed graph (regulators one way), the length rules of a
// pipe of length 0, closed and hidden links, the list run with its
// protocol, and the routing report with its delimiters; the pipe-class
// rule and the check of the class limits.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/ShortestPathGraph.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/Fweg.h"
#include "SOURCE/tools/RoutClassStats.h"
#include "SOURCE/tools/RoutingDlog.h"
#include "SOURCE/tools/ShortestPathList.h"

#include <cstring>
#include <sstream>

namespace {

constexpr const char* kLinkCols = "ANFNAM C(20); ENDNAM C(20); RORL N(10,3); AUF L";
constexpr const char* kFeedNodeCols = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); INFO C(12)";
constexpr const char* kDmPipeCols = "ANFNAM C(20); ENDNAM C(20); RORL N(10,3); DM N(6,0); ROHRTYP C(10)";

std::string Link(const std::string& a, const std::string& b, double len, bool open = true)
{
    std::ostringstream s;
    s << "('" << a << "', '" << b << "', " << len << ", " << (open ? "True" : "False") << ")";
    return s.str();
}

class ShortestPathTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mTool = gOptnTool;
    }
    void TearDown() override
    {
        mLog.reset();
        gOptnTool = mTool;
        ToolsNetFixture::TearDown();
    }

    // K1..K6: pipes K1-K2 100, K2-K3 50, K1-K3 200, K3-K4 of length 0,
    // K4-K6 80; a regulator K4 -> K5 of 10 and a valve K5-K6 of 5.
    void OpenNet(bool valveOpen)
    {
        std::vector<std::string> nodes;
        for (int i = 1; i <= 6; ++i)
            nodes.push_back(NodeRow("K" + std::to_string(i), 100.0 * i, 0));
        Open(nodes, {},
             {{"STEST.DBF", kLinkCols,
               {Link("K1", "K2", 100), Link("K2", "K3", 50), Link("K1", "K3", 200), Link("K3", "K4", 0),
                Link("K4", "K6", 80)}},
              {"RTEST.DBF", kLinkCols, {Link("K4", "K5", 10)}},
              {"VTEST.DBF", kLinkCols, {Link("K5", "K6", 5, valveOpen)}}},
             {LEIMNGR, REGMNGR, VENMNGR});
    }

    void OpenLog() { mLog = std::make_unique<CLogFile>(ROUTING_LOGTYPE, 0, LOGF_CURRENT2); }
    std::string Protocol()
    {
        mLog.reset();
        return zlxtest::ScratchDir::read(Temp("Routing.log"));
    }

    // The length of the path a -> b, -1 without one.
    double Length(int a, int b)
    {
        int links = 0;
        float len = 0;
        CRoutClassStats stats;
        return FindShortestPath(a, b, 1, links, len, &stats) == 0 ? double(len) : -1.0;
    }

    std::unique_ptr<CLogFile> mLog;
    OptnTool mTool;
};

// Every ordered pair of the network with an open valve, against networkx's
// Dijkstra on the directed graph: pipes and the valve both ways, the
// regulator from its start node to its end node only. The pipe of length
// 0, read from its record, counts the network's default length.
TEST_F(ShortestPathTest, LengthsAgreeWithNetworkx)
{
    OpenNet(true);
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(mNetz->GenData()->RORLText, sizeof mNetz->GenData()->RORLText, "7");
    OpenLog();
    const char* script = R"(
import networkx as nx
g = nx.DiGraph()
for a, b, w in [(1,2,100),(2,3,50),(1,3,200),(3,4,7),(4,6,80),(5,6,5)]:
    g.add_edge(a, b, weight=w); g.add_edge(b, a, weight=w)
g.add_edge(4, 5, weight=10)
for a in range(1, 7):
    for b in range(1, 7):
        try: d = nx.dijkstra_path_length(g, a, b)
        except nx.NetworkXNoPath: d = -1
        print(a, b, d)
)";
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    std::istringstream in(out);
    int a = 0, b = 0, checked = 0;
    double expected = 0;
    while (in >> a >> b >> expected) {
        EXPECT_NEAR(expected, Length(a, b), 1e-3) << a << " -> " << b;
        ++checked;
    }
    EXPECT_EQ(36, checked);
}

// A pipe of length 0 counts 0.01 when its length comes from the field
// cache and the default length when read from the record; every length
// is at least 0.01.
TEST_F(ShortestPathTest, ZeroLengthFromCacheOrRecord)
{
    OpenNet(true);
    ASSERT_FALSE(HasFatalFailure());
    CGraficObjwDB* zero = dynamic_cast<CGraficObjwDB*>(Arr(LEIMNGR)->GetObj(4));
    std::snprintf(mNetz->GenData()->RORLText, sizeof mNetz->GenData()->RORLText, "12.5");
    CKyxDbObj* db = Arr(LEIMNGR)->DB();
    CFldRef rorl("RORL", 0);
    if (db->Arr(rorl.GetFldNoInDB(db)) == nullptr) {
        EXPECT_DOUBLE_EQ(12.5, PathLinkLength(zero));
        mNetz->GenData()->RORLText[0] = 0;
        EXPECT_DOUBLE_EQ(0.01, PathLinkLength(zero));
        std::snprintf(mNetz->GenData()->RORLText, sizeof mNetz->GenData()->RORLText, "12.5");
    }
    db->SetCachingMode(CACHE_FULL, int16_t(LEIMNGR));
    ASSERT_EQ(0, db->InitCaches());
    for (int32_t i = 0; i < db->RecCount(); ++i) {
        (void)db->ReadRec(i);
        db->RecToCaches(nullptr);
    }
    ASSERT_NE(nullptr, db->Arr(rorl.GetFldNoInDB(db)));
    EXPECT_NEAR(0.01, PathLinkLength(zero), 1e-9);
    EXPECT_NEAR(100.0, PathLinkLength(Arr(LEIMNGR)->GetObj(1)), 1e-3);
}

// A closed valve leaves K5 reachable only against the regulator: no path
// and message 3075; a hidden pipe is left out of the graph as well.
TEST_F(ShortestPathTest, ClosedOrHiddenLinksInterrupt)
{
    OpenNet(false);
    ASSERT_FALSE(HasFatalFailure());
    OpenLog();
    EXPECT_NEAR(10.0, Length(4, 5), 1e-3);
    Messages();
    EXPECT_EQ(-1.0, Length(5, 4));
    EXPECT_NE(std::string::npos, Messages().find("keinen Weg"));
    EXPECT_NEAR(150.0, Length(1, 3), 1e-3);
    Arr(LEIMNGR)->GetObj(2)->mState |= OBJSTATE_ZONEINACTIVE;
    EXPECT_EQ(0, IsPathLink(Arr(LEIMNGR)->GetObj(2)));
    EXPECT_NEAR(200.0, Length(1, 3), 1e-3);
    Arr(LEIMNGR)->GetObj(3)->SetDeleted(1);
    EXPECT_EQ(-1.0, Length(1, 3));
}

// The list run: one node gives 3475; three nodes two protocolled paths and
// one class table; the same node twice a path of length 0 without link
// lines before the next pair; a missing path ends the remaining pairs.
TEST_F(ShortestPathTest, ListRunProtocolsEveryPair)
{
    OpenNet(false);
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.ShowPipeUsage = 1;
    CFindShortestPathList list("Liste");
    auto node = [&](int n) { return dynamic_cast<CGraficObjwDB*>(Arr(KNOMNGR)->GetObj(n)); };
    ASSERT_EQ(0, list.AddObject(node(1), -1));
    Messages();
    EXPECT_EQ(-1, list.Run());
    EXPECT_NE(std::string::npos, Messages().find("zwei Knoten"));

    ASSERT_EQ(0, list.AddObject(node(3), -1));
    ASSERT_EQ(0, list.AddObject(node(3), -1));
    ASSERT_EQ(0, list.AddObject(node(6), -1));
    EXPECT_EQ(0, list.Run());
    const std::string log = zlxtest::ScratchDir::read(Temp("Routing.log"));
    size_t pairs = 0;
    for (size_t at = log.find("Von "); at != std::string::npos; at = log.find("Von ", at + 1))
        ++pairs;
    EXPECT_EQ(3u, pairs) << log;
    size_t tables = 0;
    for (size_t at = log.find("Leitungen gesamt"); at != std::string::npos; at = log.find("Leitungen gesamt", at + 1))
        ++tables;
    EXPECT_EQ(1u, tables) << log;
    // Pipes 2 and 1 of the first pair, pipes 4 and 5 of the third; the
    // second pair (K3 to K3) adds no line.
    size_t lines = 0;
    for (size_t at = log.find("\n" + std::string(Arr(LEIMNGR)->GetObj(1)->TypeName())); at != std::string::npos;
         at = log.find("\n" + std::string(Arr(LEIMNGR)->GetObj(1)->TypeName()), at + 1))
        ++lines;
    EXPECT_EQ(4u, lines) << log;
    // The pipe of length 0 counts its record's length in the classes.
    EXPECT_NE(std::string::npos, log.find(" 230.0 m")) << log;

    ASSERT_EQ(0, list.AddObject(node(5), -1));
    ASSERT_EQ(0, list.AddObject(node(1), -1));
    EXPECT_EQ(-1, list.Run());
    EXPECT_NE(std::string::npos, Messages().find("keinen Weg"));
}

// Class limits 800, 500, 200, 100, 80: five classes and one below 80;
// diameter 80 in class 4, 79.9 in class 5. The dialog's check: 500, 800
// stops at the second value with 3479, a first 0 with 3478, a later 0
// ends the list.
TEST(RoutClassRule, ClassesAndLimitCheck)
{
    const OptnTool saved = gOptnTool;
    const int32_t limits[ROUTCLASSCOUNT] = {800, 500, 200, 100, 80};
    std::memcpy(gOptnTool.RoutPipeClass, limits, sizeof limits);
    CRoutClassStats stats;
    EXPECT_EQ(5, stats.mClassCount);
    const struct {
        double dm;
        int cls;
    } cases[] = {{1000, 0}, {800, 0}, {799, 1}, {200, 2}, {80, 4}, {79.9, 5}, {0, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.cls, stats.ClassOf(c.dm)) << c.dm;
    int bad = -1;
    EXPECT_EQ(0, CheckRoutPipeClasses(limits, &bad));
    const int32_t rising[ROUTCLASSCOUNT] = {500, 800};
    EXPECT_EQ(3479, CheckRoutPipeClasses(rising, &bad));
    EXPECT_EQ(1, bad);
    const int32_t zero[ROUTCLASSCOUNT] = {0, 500};
    EXPECT_EQ(3478, CheckRoutPipeClasses(zero, &bad));
    const int32_t ended[ROUTCLASSCOUNT] = {500, 100, 0, 900};
    EXPECT_EQ(0, CheckRoutPipeClasses(ended, &bad));
    gOptnTool = saved;
}

class RoutingReportTest : public ShortestPathTest {
protected:
    // F1 feeds M (100 m, DN 200), M feeds C1 (50 m, DN 80) and C2 (30 m,
    // DN 50); F2 is a feed without a pipe. C1 and C2 carry consumers.
    void OpenReportNet()
    {
        Open({}, {},
             {{"KTEST.DBF", kFeedNodeCols,
               {"('F1', 0, 0, 10, 'a')", "('M', 100, 0, 0, 'b')", "('C1', 150, 0, -5, 'c')",
                "('C2', 100, 30, -3, 'd')", "('F2', 500, 0, 4, 'e')"}},
              {"STEST.DBF", kDmPipeCols,
               {"('F1', 'M', 100, 200, 'PE')", "('M', 'C1', 50, 80, 'PE')", "('M', 'C2', 30, 50, 'PE')"}},
              {"ATEST.DBF", "KNAM C(20); KNONUM N(8,0)", {"('C1', 3)", "('C2', 4)"}}},
             {LEIMNGR});
    }
    std::vector<std::string> Rows(const std::string& log, const std::string& first)
    {
        std::vector<std::string> rows;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find(first) != std::string::npos)
                rows.push_back(line);
        return rows;
    }
};

// One row per consumer and feed reachable from it, with the lengths from
// the class below 80 up to the first class and the total; ";" as the
// delimiter at every column border, a blank delimiter gives tabs.
TEST_F(RoutingReportTest, RowsPerReachableFeedWithDelimiters)
{
    OpenReportNet();
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(gOptnTool.RoutDelimiter, sizeof gOptnTool.RoutDelimiter, ";");
    gOptnTool.UseSelection = 0;
    OpenLog();
    RoutingDistanceReport();
    const std::string log = Protocol();
    EXPECT_EQ(std::string::npos, log.find('|')) << log;
    const auto rows = Rows(log, "F1");
    ASSERT_EQ(2u, rows.size()) << log;
    EXPECT_EQ(std::string::npos, log.find("F2 ")) << log;
    std::vector<std::string> cells;
    std::istringstream split(rows[0]);
    for (std::string c; std::getline(split, c, ';');)
        cells.push_back(c);
    ASSERT_EQ(11u, cells.size()) << rows[0];
    EXPECT_EQ("      1", cells[0]);
    EXPECT_EQ("      3", cells[1]);
    const std::vector<double> lengths = {0, 50, 0, 100, 0, 0, 150};
    for (size_t i = 0; i < lengths.size(); ++i)
        EXPECT_NEAR(lengths[i], std::atof(cells[4 + i].c_str()), 0.05) << i << ": " << rows[0];
    EXPECT_NEAR(30.0 + 100.0, std::atof(rows[1].substr(rows[1].rfind(';') + 1).c_str()), 0.05) << rows[1];

    std::snprintf(gOptnTool.RoutDelimiter, sizeof gOptnTool.RoutDelimiter, " ");
    OpenLog();
    RoutingDistanceReport();
    const std::string tabbed = Protocol();
    EXPECT_EQ(std::string::npos, tabbed.find(';'));
    const auto tabRows = Rows(tabbed, "F1");
    ASSERT_EQ(2u, tabRows.size()) << tabbed;
    EXPECT_EQ(10, std::count(tabRows[0].begin(), tabRows[0].end(), '\t')) << tabRows[0];
}

} // namespace
