// The node check over a real network: near nodes, nodes on pipes they do
// not end at and pipes of a node that differ in a column. The nodes marked
// are checked against an independent computation (scipy's cKDTree for the
// near pairs, shapely's distance for nodes on pipes) and against the
// LINKERR column as python3-dbfread reads it from the written table. A
// network without nodes gives the summary alone; a read-only network keeps
// its marks in memory and its table unchanged.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/elements/NodeCheck.h"
#include "SOURCE/imex/ImexNodeCheck.h"
#include "SOURCE/netmodel/MngrArrNoSet.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Node rows (name, x, y) and pipe rows (from, to, TYP) of the check network.
struct NodeSpec {
    const char* name;
    double x, y;
};
struct PipeSpec {
    const char* from;
    const char* to;
    const char* typ;
};

// Near pair K1/K2, connected near pair K3/K4, K7 beside the pipe K5-K6,
// and K8 whose two pipes differ in TYP. Distances are 0.05 (inside the
// tolerance 0.1) or at least 5 (far outside).
// The network lies away from the origin, where view coordinates of 0 mean
// "no position".
const NodeSpec kNodes[] = {{"K1", 1000, 1000},    {"K2", 1000.05, 1000}, {"K3", 1100, 1000},
                           {"K4", 1100.05, 1000}, {"K5", 1200, 1000},    {"K6", 1300, 1000},
                           {"K7", 1250, 1000.05}, {"K8", 1400, 1000},    {"K9", 1500, 1000},
                           {"K10", 1400, 1100}};
const PipeSpec kPipes[] = {{"K3", "K4", "A"}, {"K5", "K6", "A"}, {"K8", "K9", "A"}, {"K8", "K10", "B"}};

// The nodes an independent computation marks: scipy's pairs within the
// tolerance (less those joined by a pipe when asked), shapely's nodes
// within the tolerance of a pipe they do not end at, and the nodes whose
// pipes differ in TYP. Prints the marked names, one per line.
const char* const kOracle = R"(
import sys
from scipy.spatial import cKDTree
from shapely.geometry import Point, LineString
tol, ignore = float(sys.argv[1]), sys.argv[2] == '1'
nodes = [l.split(',') for l in sys.argv[3].split(';')]
pipes = [l.split(',') for l in sys.argv[4].split(';')]
names = [n[0] for n in nodes]
pos = {n[0]: (float(n[1]), float(n[2])) for n in nodes}
joined = {frozenset((p[0], p[1])) for p in pipes}
marked = set()
for i, j in cKDTree([pos[n] for n in names]).query_pairs(tol):
    a, b = names[i], names[j]
    if ignore and frozenset((a, b)) in joined:
        continue
    marked |= {a, b}
for n in names:
    for p in pipes:
        if n not in (p[0], p[1]) and LineString([pos[p[0]], pos[p[1]]]).distance(Point(pos[n])) < tol:
            marked.add(n)
for n in names:
    typs = [p[2] for p in pipes if n in (p[0], p[1])]
    if len(set(typs)) > 1:
        marked.add(n)
print('\n'.join(sorted(marked)))
)";

CFindNearNodes* sDlg = nullptr;

class NodeCheckTest : public ElementsFixture {
protected:
    void OpenCheckNet(int readOnly = 0)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<std::string> nodes;
        for (const NodeSpec& n : kNodes)
            nodes.push_back(NodeRow(n.name, n.x, n.y));
        std::vector<std::string> pipes;
        for (const PipeSpec& p : kPipes)
            pipes.push_back(PipeRow(p.from, p.to, p.typ));
        if (readOnly) {
            zlxtest::WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                           {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                           {"KTEST.DBF", kNodeFields, nodes},
                                           {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", pipes}});
            ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 1));
            LinkPipes();
            return;
        }
        OpenNet('W', nodes, pipes);
    }

    std::set<std::string> OracleMarks(double tol, int ignoreConnected)
    {
        std::string nodes, pipes;
        for (const NodeSpec& n : kNodes)
            nodes += std::string(nodes.empty() ? "" : ";") + n.name + "," + std::to_string(n.x) + "," +
                     std::to_string(n.y);
        for (const PipeSpec& p : kPipes)
            pipes += std::string(pipes.empty() ? "" : ";") + p.from + "," + p.to + "," + p.typ;
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kOracle, std::to_string(tol),
                                          std::to_string(ignoreConnected), nodes, pipes},
                                         out))
            << out;
        return Lines(out);
    }

    static std::set<std::string> Lines(const std::string& text)
    {
        std::set<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                out.insert(line);
        return out;
    }

    // The nodes whose LINKERR is true in the table as dbfread reads it (the
    // table writes "yes" with the language's yes letter, J in German).
    std::set<std::string> TableMarks()
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF, FieldParser
class Parser(FieldParser):
    def parseL(self, field, data):
        return data in b'TtYyJj'
for r in DBF(sys.argv[1], parserclass=Parser):
    if r['LINKERR']:
        print(r['KNAM'].strip())
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "KTEST.DBF").string()}, out)) << out;
        return Lines(out);
    }

    std::set<std::string> MemoryMarks()
    {
        std::set<std::string> out;
        for (int n = 1; n <= Knos()->Count(); ++n)
            if (Kno(n)->HasErrMark()) {
                char name[256] = {};
                Kno(n)->GetName(name);
                std::string s = name;
                s.erase(s.find_last_not_of(' ') + 1);
                out.insert(s);
            }
        return out;
    }

    std::string Log() { return zlxtest::ScratchDir::read(Temp("NodeLink.log")); }

    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }
};

TEST_F(NodeCheckTest, MarksAgreeWithAnIndependentComputation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    for (int ignore : {1, 0}) {
        SCOPED_TRACE(ignore);
        OpenCheckNet();
        ASSERT_FALSE(HasFatalFailure());
        gCheckNodes = CheckNodes{};
        gCheckNodes.IgnoreConnectedNearNodes = ignore;
        gCheckNodes.ConnectionFld = 3; // TYP
        gOptnGraf.DrawInvalidConnectIcon = 0;
        const std::set<std::string> expected = OracleMarks(0.1, ignore);
        ASSERT_EQ(ignore ? 4u : 6u, expected.size());
        const int errors = RunNodeCheck();
        EXPECT_EQ(expected, MemoryMarks());
        EXPECT_EQ(1, gOptnGraf.DrawInvalidConnectIcon);
        const std::string log = Log();
        // One error per near node, node on a pipe and differing pipe.
        EXPECT_EQ(size_t(ignore ? 3 : 5), Count(log, "liegt n\xE4her an")) << log;
        EXPECT_EQ(1u, Count(log, "unterscheiden sich in TYP: \"A\" / \"B\"")) << log;
        EXPECT_EQ(errors, ignore ? 4 : 6);
        EXPECT_NE(std::string::npos, log.find("Knotenpr\xFC" "fung beendet: " + std::to_string(errors) + " Fehler"))
            << log;
        mNetz->CloseNetwork();
        EXPECT_EQ(expected, TableMarks());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

// With its default settings (the start-node name compared) a sound chain,
// whose middle node is entered and left by pipes, gives no error: the
// start- and end-node columns are read at the node's own end. The end-node
// name and number read so agree as well; a real difference is still found.
TEST_F(NodeCheckTest, DefaultSettingsFindNoErrorOnASoundChain)
{
    OpenNet('W', {NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000), NodeRow("K3", 1200, 1000),
                  NodeRow("K4", 1100, 1100)},
            {PipeRow("K1", "K2", "A"), PipeRow("K2", "K3", "A"), PipeRow("K4", "K2", "B")});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int16_t fld;
        int errors;
    } const cases[] = {{1, 0}, {2, 0}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fld);
        gCheckNodes = CheckNodes{};
        gCheckNodes.ConnectionFld = c.fld;
        EXPECT_EQ(RunNodeCheck(), c.errors) << Log();
    }
    EXPECT_NE(std::string::npos, Log().find("unterscheiden sich in TYP")) << Log();
}

TEST_F(NodeCheckTest, NetworkWithoutNodesGivesTheSummaryOnly)
{
    OpenNet('W', {}, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, RunNodeCheck());
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("beendet: 0 Fehler")) << log;
    EXPECT_EQ(0u, Count(log, "liegt n\xE4her an"));
    EXPECT_NE(std::string::npos, TraceText().find("MessageDlog: \"Knotenpr\xFC" "fung beendet: 0 Fehler"))
        << TraceText();
}

// A read-only network is not written: the marks stay in memory and the
// protocol says that the table was not changed.
TEST_F(NodeCheckTest, ReadOnlyNetworkKeepsItsTable)
{
    OpenCheckNet(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, mNetz->IsReadOnly());
    gCheckNodes.ConnectionFld = 3;
    const std::string before = zlxtest::ScratchDir::read(mDir / "KTEST.DBF");
    EXPECT_EQ(4, RunNodeCheck());
    EXPECT_EQ(4u, MemoryMarks().size());
    EXPECT_NE(std::string::npos, Log().find("LINKERR: ")) << Log();
    mNetz->CloseNetwork();
    EXPECT_EQ(before, zlxtest::ScratchDir::read(mDir / "KTEST.DBF"));
}

// A set of object numbers keeps to the manager of its first object.
TEST_F(NodeCheckTest, ObjectSetKeepsToOneManager)
{
    OpenCheckNet();
    ASSERT_FALSE(HasFatalFailure());
    CMngrArrNoSet set;
    EXPECT_EQ(0, InsertObjIntoMngrSet(set, Kno(3)));
    EXPECT_EQ(0, InsertObjIntoMngrSet(set, Kno(5)));
    EXPECT_EQ(KNOMNGR, set.MngrIndex());
    const size_t before = TraceText().size();
    auto* pipe = dynamic_cast<CKyxDrawObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    EXPECT_EQ(-1, InsertObjIntoMngrSet(set, pipe));
    EXPECT_NE(std::string::npos, TraceText().find("mMngrIndex == p->MngrIndex()", before)) << TraceText();
    EXPECT_EQ(2, set.Count());
    EXPECT_EQ(1, set.Contains(5));
    EXPECT_EQ(0, set.Contains(1));
}

// An import configuration runs the check with its own settings; the
// user's settings are back afterwards.
TEST_F(NodeCheckTest, ImportRunsTheCheckWithItsOwnSettings)
{
    OpenCheckNet();
    ASSERT_FALSE(HasFatalFailure());
    gCheckNodes = CheckNodes{};
    gCheckNodes.NearNodeErrMaxDiff = 0.5f;
    CImExNodeCheck config;
    config.Settings.ConnectionFld = 3;
    config.Settings.CheckNodesOnPipes = 0;
    EXPECT_EQ(0, RunImportNodeCheck(config));
    EXPECT_TRUE(MemoryMarks().empty());
    config.RunAfterImport = 1;
    EXPECT_EQ(3, RunImportNodeCheck(config)); // K1, K2 and K8; K7 not looked for
    EXPECT_EQ((std::set<std::string>{"K1", "K2", "K8"}), MemoryMarks());
    EXPECT_FLOAT_EQ(0.5f, gCheckNodes.NearNodeErrMaxDiff);
    EXPECT_EQ(1, gCheckNodes.CheckNodesOnPipes);
}

// Dialog 220: the dependent controls follow the three check boxes; OK
// takes the settings and runs the check, except in the settings-only mode.
TEST_F(NodeCheckTest, SettingsDialogEnablesAndRunsTheCheck)
{
    const CheckNodes keptSettings = gCheckNodes;
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    OpenCheckNet();
    ASSERT_FALSE(HasFatalFailure());
    struct Enabled {
        int near, onPipes, connections;
        std::vector<int> on, off;
    };
    const Enabled cases[] = {
        {1, 0, 1, {1611, 6100, 1610, 2610, 3610, 4610, 1632, 2632, 6200}, {}},
        {0, 1, 0, {1610, 2610, 3610, 4610}, {1611, 6100, 1632, 2632, 6200}},
        {0, 0, 1, {1632, 2632, 6200}, {1611, 6100, 1610, 2610, 3610, 4610}},
    };
    static std::vector<std::string> sProblems;
    sProblems.clear();
    static const Enabled* sCase = nullptr;
    const auto click = [](WINDOW win, int id) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    };
    for (const Enabled& c : cases) {
        sCase = &c;
        // Settings only: the controls are set, each change re-enables, OK
        // stores without running the check.
        kit::PostToGuiThread([click] {
            CFindNearNodes* dlg = sDlg;
            const WINDOW win = dlg->Win();
            for (auto [id, on] : {std::pair{1630, sCase->near}, std::pair{1715, sCase->onPipes},
                                  std::pair{1631, sCase->connections}}) {
                // The click toggles the check box, as a user's does.
                xvt_ctl_set_checked(xvt_win_get_ctl(win, id), on == 0);
                click(win, id);
            }
            for (int id : sCase->on)
                if (!xvt_vobj_is_enabled(xvt_win_get_ctl(win, id)))
                    sProblems.push_back(std::to_string(id) + " disabled");
            for (int id : sCase->off)
                if (xvt_vobj_is_enabled(xvt_win_get_ctl(win, id)))
                    sProblems.push_back(std::to_string(id) + " enabled");
            xvt_vobj_set_title(xvt_win_get_ctl(win, 1610), "0.25");
            click(win, 1);
        });
        CFindNearNodes dlg;
        sDlg = &dlg;
        std::filesystem::remove(Temp("NodeLink.log"));
        EXPECT_EQ(1, dlg.Run(CFindNearNodes::SETTINGS_ONLY));
        EXPECT_EQ(std::vector<std::string>{}, sProblems);
        sProblems.clear();
        EXPECT_EQ(c.near, gCheckNodes.CheckNearByNodes);
        EXPECT_EQ(c.onPipes, gCheckNodes.CheckNodesOnPipes);
        EXPECT_EQ(c.connections, gCheckNodes.CheckNodeConnections);
        EXPECT_FLOAT_EQ(0.25f, gCheckNodes.NearNodeErrMaxDiff);
        EXPECT_FALSE(std::filesystem::exists(Temp("NodeLink.log")));
    }
    // Run mode: OK runs the check with the settings of the dialog.
    gCheckNodes = CheckNodes{};
    gCheckNodes.ConnectionFld = 3;
    kit::PostToGuiThread([click] {
        const WINDOW win = sDlg->Win();
        EXPECT_STREQ("0.10", [&] {
            static char text[32];
            return xvt_vobj_get_title(xvt_win_get_ctl(win, 1610), text, sizeof text);
        }());
        EXPECT_EQ(2, xvt_list_get_sel_index(xvt_win_get_ctl(win, 1632)));
        click(win, 1);
    });
    CFindNearNodes dlg;
    sDlg = &dlg;
    EXPECT_EQ(1, dlg.Run(0));
    EXPECT_NE(std::string::npos, Log().find("beendet: 4 Fehler")) << Log();
    mNetz->CloseNetwork();
    gSubWinMgr.DeleteAll();
    xvt_app_destroy();
    gCheckNodes = keptSettings;
}

} // namespace
