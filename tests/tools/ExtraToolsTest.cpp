// The extra network tools over real networks: reversing a pipe twice gives
// back every field and the bend order, the bend limit refuses a reversal
// before anything changes, dead-end branches as python3-networkx finds
// them, the invert-level fill with its protocol, node renaming.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/tools/ExtraTools.h"
#include "SOURCE/tools/ToolTexts.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Window.h"

#include <cstring>
#include <fstream>
#include <set>

namespace {

constexpr const char* kRevPipeCols =
    "ANFNAM C(20); ENDNAM C(20); TYP C(10); RORL N(10,3); STRANGNR C(20); FLUSS N(10,3); VM N(8,3); "
    "DP N(8,3); DPM N(8,3); DPREL N(8,3); DP2KM N(8,3); ZPANF N(8,2); ZPEND N(8,2); RBEGNO C(6); LENDNO C(6); "
    "LBEGNO C(6); RENDNO C(6); P12 C(8); P21 C(8); Q12 C(8); Q21 C(8)";
constexpr const char* kBendCols = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

std::string Bend(int pipe, int no, double x, double y)
{
    return "(" + std::to_string(pipe) + ", " + std::to_string(no) + ", '', " + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

// The bend numbers by bend position, as the table holds them.
std::map<std::string, std::string> BendOrder(const zlxtest::DbfRows& rows)
{
    std::map<std::string, std::string> out;
    for (const auto& r : rows)
        out[r.at("XRECHTS")] = r.at("KNICKNO");
    return out;
}

class ExtraToolsTest : public ToolsNetFixture {
protected:
    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(Arr(LEIMNGR)->GetObj(n)); }

    // A pipe K1 -> K2 with the directed fields set and n bends.
    void OpenReversible(int bends)
    {
        std::vector<std::string> rows;
        for (int i = 1; i <= bends; ++i)
            rows.push_back(Bend(1, i, 100.0 + 200.0 * i / (bends + 1), 10.0 + i % 7));
        Open({NodeRow("K1", 100, 0), NodeRow("K2", 300, 0)},
             {},
             {{"STEST.DBF", kRevPipeCols,
               {"('K1', 'K2', 'PE', 200, 'S1', 1.5, 0.25, -0.5, 0.125, 2.0, 3.0, 12.5, 11.0, 'a1', 'b2', 'c3', 'd4', "
                "'p12', 'p21', 'q12', 'q21')"}},
              {"YTEST.DBF", kBendCols, rows}});
    }
};

TEST_F(ExtraToolsTest, ReversingAPipeTwiceRestoresEveryFieldAndTheBendOrder)
{
    OpenReversible(3);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, ReverseLink(Pipe(1)));
    EXPECT_EQ(Arr(KNOMNGR)->GetObj(2), Pipe(1)->StartKno());
    ASSERT_EQ(1, ReverseLink(Pipe(1)));
    const auto twice = Closed({"STEST.DBF", "YTEST.DBF"});
    mNetz->CloseNetwork();
    // Once more from the start, read back after one reversal.
    DeleteOpModes();
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    OpenReversible(3);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, ReverseLink(Pipe(1)));
    const auto once = Closed({"STEST.DBF", "YTEST.DBF"});

    const auto& p1 = once.at("STEST.DBF").at(0);
    EXPECT_EQ("K2", p1.at("ANFNAM"));
    EXPECT_EQ("K1", p1.at("ENDNAM"));
    EXPECT_EQ("-1.5", p1.at("FLUSS"));
    EXPECT_EQ("-0.25", p1.at("VM"));
    EXPECT_EQ("0.5", p1.at("DP"));
    EXPECT_EQ("-0.125", p1.at("DPM"));
    EXPECT_EQ("-2.0", p1.at("DPREL"));
    EXPECT_EQ("-3.0", p1.at("DP2KM"));
    EXPECT_EQ("11.0", p1.at("ZPANF"));
    EXPECT_EQ("12.5", p1.at("ZPEND"));
    EXPECT_EQ("b2", p1.at("RBEGNO"));
    EXPECT_EQ("a1", p1.at("LENDNO"));
    EXPECT_EQ("d4", p1.at("LBEGNO"));
    EXPECT_EQ("c3", p1.at("RENDNO"));
    EXPECT_EQ("p21", p1.at("P12"));
    EXPECT_EQ("q21", p1.at("Q12"));
    const auto bendsOnce = BendOrder(once.at("YTEST.DBF"));
    EXPECT_EQ("3", bendsOnce.begin()->second) << "the bend nearest the old start is the last one now";
    EXPECT_EQ("1", bendsOnce.rbegin()->second);

    const auto& p2 = twice.at("STEST.DBF").at(0);
    for (const auto& [column, value] :
         std::map<std::string, std::string>{{"ANFNAM", "K1"}, {"ENDNAM", "K2"}, {"FLUSS", "1.5"}, {"VM", "0.25"},
                                            {"DP", "-0.5"}, {"DPM", "0.125"}, {"DPREL", "2.0"}, {"DP2KM", "3.0"},
                                            {"ZPANF", "12.5"}, {"ZPEND", "11.0"}, {"RBEGNO", "a1"},
                                            {"LENDNO", "b2"}, {"LBEGNO", "c3"}, {"RENDNO", "d4"},
                                            {"P12", "p12"}, {"P21", "p21"}, {"Q12", "q12"}, {"Q21", "q21"}})
        EXPECT_EQ(value, p2.at(column)) << column;
    const auto bendsTwice = BendOrder(twice.at("YTEST.DBF"));
    int expected = 1;
    for (const auto& [x, no] : bendsTwice)
        EXPECT_EQ(std::to_string(expected++), no) << x;
}

// The limit is checked before anything changes: the refused pipe keeps its
// ends, its fields and its bends.
TEST_F(ExtraToolsTest, TheBendLimitRefusesAReversalBeforeAnyChange)
{
    struct Case {
        int bends;
        int result;
    };
    for (const Case& c : {Case{MAXKNI - 1, 1}, Case{MAXKNI, -1}}) {
        SCOPED_TRACE(c.bends);
        OpenReversible(c.bends);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(c.result, ReverseLink(Pipe(1)));
        const auto t = Closed({"STEST.DBF", "YTEST.DBF"});
        const auto& p = t.at("STEST.DBF").at(0);
        const bool reversed = c.result == 1;
        EXPECT_EQ(reversed ? "K2" : "K1", p.at("ANFNAM"));
        EXPECT_EQ(reversed ? "-1.5" : "1.5", p.at("FLUSS"));
        const auto order = BendOrder(t.at("YTEST.DBF"));
        ASSERT_EQ(size_t(c.bends), order.size());
        EXPECT_EQ(reversed ? std::to_string(c.bends) : "1", order.begin()->second);
        DeleteOpModes();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

TEST_F(ExtraToolsTest, ALinkWithAnOpenEndIsNotReversed)
{
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2", 100, "S1")},
         {{"VTEST.DBF", "ANFNAM C(20); ENDNAM C(20); FLUSS N(10,3)", {"('K1', '', 2.5)"}}}, {VENMNGR});
    ASSERT_FALSE(HasFatalFailure());
    auto* valve = dynamic_cast<CStrObj*>(Arr(VENMNGR)->GetObj(1));
    ASSERT_NE(nullptr, valve);
    EXPECT_EQ(0, ReverseLink(valve));
    EXPECT_EQ(Arr(KNOMNGR)->GetObj(1), valve->StartKno());
    const auto t = Closed({"VTEST.DBF"});
    EXPECT_EQ("2.5", t.at("VTEST.DBF").at(0).at("FLUSS")) << "nothing of the valve changes";
}

// An electric line keeps its end coordinates in its own columns: the pair
// of the view in use changes places, the other pair stays; in other media
// nothing of them moves.
TEST_F(ExtraToolsTest, ReversingAnElectricLineSwapsTheEndCoordinatesOfTheViewInUse)
{
    constexpr const char* kCols = "ANFNAM C(20); ENDNAM C(20); TYP C(10); RORL N(10,3); XRA N(12,3); "
                                  "YHA N(12,3); XRB N(12,3); YHB N(12,3); X_SCHEMA N(12,3); "
                                  "Y_SCHEMA N(12,3); X_SCHEMA2 N(12,3); Y_SCHEMA2 N(12,3)";
    struct Case {
        char medium;
        int scheme;
        std::map<std::string, std::string> expected;
    };
    const std::map<std::string, std::string> kept = {{"XRA", "1.0"},  {"YHA", "2.0"},  {"XRB", "3.0"},
                                                     {"YHB", "4.0"},   {"X_SCHEMA", "5.0"}, {"Y_SCHEMA", "6.0"},
                                                     {"X_SCHEMA2", "7.0"}, {"Y_SCHEMA2", "8.0"}};
    auto with = [&kept](std::map<std::string, std::string> changes) {
        auto all = kept;
        for (const auto& [k, v] : changes)
            all[k] = v;
        return all;
    };
    const Case cases[] = {
        {'E', 0, with({{"XRA", "3.0"}, {"YHA", "4.0"}, {"XRB", "1.0"}, {"YHB", "2.0"}})},
        {'E', 1, with({{"X_SCHEMA", "7.0"}, {"Y_SCHEMA", "8.0"}, {"X_SCHEMA2", "5.0"}, {"Y_SCHEMA2", "6.0"}})},
        {'F', 0, kept},
    };
    const int32_t scheme = gOptnGraf.Scheme;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.medium) + " scheme " + std::to_string(c.scheme));
        Open({NodeRow("K1", 100, 0), NodeRow("K2", 300, 0)}, {},
             {{"STEST.DBF", kCols, {"('K1', 'K2', 'L', 200, 1, 2, 3, 4, 5, 6, 7, 8)"}}}, {}, c.medium);
        ASSERT_FALSE(HasFatalFailure());
        gOptnGraf.Scheme = c.scheme;
        EXPECT_EQ(1, ReverseLink(Pipe(1)));
        gOptnGraf.Scheme = scheme;
        const auto t = Closed({"STEST.DBF"});
        const auto& p = t.at("STEST.DBF").at(0);
        EXPECT_EQ("K2", p.at("ANFNAM"));
        for (const auto& [column, value] : c.expected)
            EXPECT_EQ(value, p.at(column)) << column;
        DeleteOpModes();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

// A click on an electric line picks the switch of the end it lay nearer
// to (the start when both are as near); the command turns that switch over
// and leaves the other one.
TEST_F(ExtraToolsTest, TheSwitchAtTheNearerEndIsTheOneOfTheClickedEnd)
{
    struct Case {
        double along; // share of the way from the start to the end
        int end;
        const char* sw1;
        const char* sw2;
    };
    for (const Case& c : {Case{0.3, 0, "False", "True"}, Case{0.7, 1, "True", "False"},
                          Case{0.5, 0, "False", "True"}}) {
        SCOPED_TRACE(c.along);
        Open({NodeRow("K1", 100, 0), NodeRow("K2", 300, 0)}, {},
             {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10); RORL N(10,3); SWITCH1 L; SWITCH2 L",
               {"('K1', 'K2', 'L', 200, True, True)"}}},
             {}, 'E');
        ASSERT_FALSE(HasFatalFailure());
        const CWorldPoint a = *Pipe(1)->StartPos(0);
        const CWorldPoint b = *Pipe(1)->EndPos(0);
        const CWorldPoint at(a.x + c.along * (b.x - a.x), a.y + c.along * (b.y - a.y));
        ASSERT_NE(nullptr, gModes.CurMode);
        gModes.CurMode->MouseClick(at, MOUSE_BUTTON_PRIMARY + 1);
        ASSERT_EQ(Pipe(1), GetLastFoundObj()) << "the click found the line";

        CGraficObjwDB* obj = nullptr;
        CFldRef* fld = nullptr;
        int end = -1;
        EXPECT_EQ(1, GetSwitchFld(&obj, &fld, &end));
        EXPECT_EQ(c.end, end);
        EXPECT_STREQ(c.end ? "SWITCH2" : "SWITCH1", fld->Name());
        char title[256];
        EXPECT_NE(nullptr, std::strstr(GetNextToolNumberText(title, sizeof title), c.end ? "2" : "1")) << title;
        EXPECT_EQ(0, SwitchFldOpen(0));
        EXPECT_EQ(0, CmdToggleSwitch());
        EXPECT_EQ(1, SwitchFldOpen(0)) << "the check mark shows the open switch";
        const auto t = Closed({"STEST.DBF"});
        EXPECT_EQ(c.sw1, t.at("STEST.DBF").at(0).at("SWITCH1"));
        EXPECT_EQ(c.sw2, t.at("STEST.DBF").at(0).at("SWITCH2"));
        DeleteOpModes();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

// Without the switch column of the chosen end the command is disabled and
// changes nothing.
TEST_F(ExtraToolsTest, TheSwitchCommandIsDisabledWithoutTheSwitchColumn)
{
    Open({NodeRow("K1", 100, 0), NodeRow("K2", 300, 0)}, {},
         {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10); RORL N(10,3); SWITCH1 L",
           {"('K1', 'K2', 'L', 200, True)"}}},
         {}, 'E');
    ASSERT_FALSE(HasFatalFailure());
    const CWorldPoint a = *Pipe(1)->StartPos(0);
    const CWorldPoint b = *Pipe(1)->EndPos(0);
    gModes.CurMode->MouseClick(CWorldPoint(a.x + 0.8 * (b.x - a.x), a.y + 0.8 * (b.y - a.y)), MOUSE_BUTTON_PRIMARY + 1);
    EXPECT_EQ(1, SwitchFldDisabled(0));
    EXPECT_EQ(-1, CmdToggleSwitch());
    const auto t = Closed({"STEST.DBF"});
    EXPECT_EQ("True", t.at("STEST.DBF").at(0).at("SWITCH1"));
}

// A ring A-B-C-D with a branch D-E-F-G (a long one from G on), a branch
// B-X, and the pipe Y-Z alone; python3-networkx names the pipes of the
// dead-end branches: from each node of degree one along nodes of degree
// two up to the first other node.
TEST_F(ExtraToolsTest, DeadEndBranchesAreThoseNetworkxFinds)
{
    std::vector<std::string> nodes;
    std::vector<std::string> pipes;
    std::vector<std::pair<std::string, std::string>> edges = {
        {"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "A"}, {"D", "E"}, {"E", "F"}, {"F", "G"}, {"B", "X"}, {"Y", "Z"},
        {"F", "H"}};
    std::string last = "G";
    for (int i = 0; i < 1500; ++i) {
        const std::string next = "L" + std::to_string(i);
        edges.emplace_back(last, next);
        last = next;
    }
    std::set<std::string> names;
    for (const auto& [a, b] : edges)
        names.insert({a, b});
    int x = 0;
    for (const std::string& n : names)
        nodes.push_back(NodeRow(n, 10.0 * x++, 0));
    int id = 0;
    for (const auto& [a, b] : edges)
        pipes.push_back(PipeRow(a, b, 5, "S" + std::to_string(++id)));
    Open(nodes, pipes);
    ASSERT_FALSE(HasFatalFailure());
    CmdSelectDeadEnds();
    std::set<std::string> selected;
    for (int n = 1; n <= Arr(LEIMNGR)->Count(); ++n)
        if (Pipe(n)->Selected())
            selected.insert(edges[size_t(n - 1)].first + "-" + edges[size_t(n - 1)].second);

    static const char* const kScript = R"(
import sys, networkx as nx
g = nx.Graph()
edges = [tuple(e.split('-')) for e in sys.argv[1:]]
g.add_edges_from(edges)
out = set()
for leaf in [n for n in g if g.degree(n) == 1]:
    prev, cur = None, leaf
    while True:
        nxt = [m for m in g[cur] if m != prev]
        if not nxt:
            break
        a, b = cur, nxt[0]
        out.add((a, b) if (a, b) in edges else (b, a))
        prev, cur = cur, nxt[0]
        if g.degree(cur) != 2:
            break
for a, b in sorted(out):
    print(a + '-' + b)
)";
    std::vector<std::string> argv = {zlxtest::kPython, "-c", kScript};
    for (const auto& [a, b] : edges)
        argv.push_back(a + "-" + b);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    std::set<std::string> expected;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            expected.insert(line);
    EXPECT_EQ(expected, selected);
    EXPECT_FALSE(selected.count("D-E")) << "the branch ends at the node with three pipes";
    EXPECT_TRUE(selected.count("L1498-L1499"));
}

class InvertLevelTest : public ExtraToolsTest {};

TEST_F(InvertLevelTest, TheLowestPipeEndFillsTheNodeAndTheEmptyEnds)
{
    constexpr const char* kNodes = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); INVERT N(8,2)";
    constexpr const char* kPipes = "ANFNAM C(20); ENDNAM C(20); RORL N(10,3); STRANGNR C(20); ZPANF N(8,2); ZPEND N(8,2)";
    Open({}, {},
         {{"KTEST.DBF", kNodes,
           {"('N', 0, 0, 0)", "('A', 10, 0, 20)", "('B', 0, 10, 20)", "('C', 0, -10, 20)", "('Q', 50, 50, 0)",
            "('P', 60, 50, 0)"}},
          {"STEST.DBF", kPipes,
           {"('N', 'A', 10, 'S1', 0, 19)", "('B', 'N', 10, 'S2', 19, 12.5)", "('N', 'C', 10, 'S3', 12.0, 19)",
            "('Q', 'P', 10, 'S4', 0, 0)"}}},
         {}, 'S');
    ASSERT_FALSE(HasFatalFailure());
    char path[512] = {};
    gLogTypes[18]->Path(path, sizeof path);
    std::filesystem::remove(path);
    EXPECT_EQ(0, CmdFillInvertLevels());
    char mainPath[512] = {};
    gLogTypes[17]->Path(mainPath, sizeof mainPath);
    std::ifstream mainLog(mainPath);
    const std::string mainText((std::istreambuf_iterator<char>(mainLog)), std::istreambuf_iterator<char>());
    std::ifstream err(path);
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    const auto t = Closed({"KTEST.DBF", "STEST.DBF"});
    EXPECT_EQ("12.0", t.at("KTEST.DBF").at(0).at("INVERT"));
    EXPECT_EQ("12.0", t.at("STEST.DBF").at(0).at("ZPANF")) << "the empty end at N takes the node's level";
    EXPECT_EQ("12.5", t.at("STEST.DBF").at(1).at("ZPEND")) << "ends with a level keep it";
    EXPECT_EQ("0.0", t.at("KTEST.DBF").at(4).at("INVERT")) << "no level anywhere: nothing is invented";
    EXPECT_NE(std::string::npos, text.find("5: keine Sohl")) << text << "\n--- main:\n" << mainText;
    EXPECT_NE(std::string::npos, text.find("6: keine Sohl")) << text;
}

class InputToolTest : public ExtraToolsTest {
protected:
    static void Answer(const char* text)
    {
        kit::PostToGuiThread([text] {
            const WINDOW win = StrDlogWin();
            xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_EDIT), text);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = 1;
            xvt_win_dispatch_event(win, &ev);
        });
    }
};

TEST_F(InputToolTest, NamesWithOtherCharactersOrTakenNamesAreRefused)
{
    Window();
    ASSERT_FALSE(HasFatalFailure());
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2", 100, "S1")});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        const char* message; // part of the message shown, "" for none
        const char* after;   // the node's name afterwards
    };
    dynamic_cast<CDrawGraficObj*>(Arr(KNOMNGR)->GetObj(1))->Select();
    for (const Case& c : {Case{"K\xFC" "1", "Zeichen", "K1"}, Case{"K2", "bereits vergeben", "K1"},
                          Case{"NEU-1", "", "NEU-1"}}) {
        SCOPED_TRACE(c.name);
        Answer(c.name);
        CmdRenameNode();
        const std::string shown = Messages();
        if (*c.message) {
            EXPECT_NE(std::string::npos, shown.find(c.message)) << shown;
        }
        char buf[256] = {};
        dynamic_cast<CGraficObjwDB*>(Arr(KNOMNGR)->GetObj(1))->GetName(buf);
        std::string name = buf;
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_EQ(c.after, name);
    }
}

// The street search marks and selects the pipes whose street matches,
// case and the letters of code page 1252 ignored, with wildcards; a mark
// left from before on another pipe goes.
TEST_F(InputToolTest, FindStreetSelectsThePipesOfTheStreetAndNamesSeveralMatches)
{
    constexpr const char* kCols = "ANFNAM C(20); ENDNAM C(20); TYP C(10); RORL N(10,3); STRASSE C(40)";
    Window();
    ASSERT_FALSE(HasFatalFailure());
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0), NodeRow("K4", 300, 0)}, {},
         {{"STEST.DBF", kCols,
           {"('K1', 'K2', 'PE', 100, 'Hauptstra\\xdfe')", "('K2', 'K3', 'PE', 100, 'Hauptweg')",
            "('K3', 'K4', 'PE', 100, 'M\\xfcllerweg')", "('K1', 'K4', 'PE', 300, 'Ring')"}}});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        std::set<int> selected;
        const char* message;
    };
    for (const Case& c : {Case{"haupt*", {1, 2}, "2 Namen"}, Case{"M\xdcLLERWEG", {3}, ""},
                          Case{"ring", {4}, ""}, Case{"Nirgends", {}, "Kein Objekt"}}) {
        SCOPED_TRACE(c.name);
        for (int n = 1; n <= 4; ++n)
            Pipe(n)->mState |= OBJSTATE_AUXBIT1;
        if (!Pipe(4)->Selected())
            Pipe(4)->Select();
        Answer(c.name);
        CmdFindStreet();
        const std::string shown = Messages();
        if (*c.message) {
            EXPECT_NE(std::string::npos, shown.find(c.message)) << shown;
        }
        for (int n = 1; n <= 4; ++n) {
            const bool hit = c.selected.count(n) > 0;
            EXPECT_EQ(hit, (Pipe(n)->mState & OBJSTATE_AUXBIT1) != 0) << n;
            if (!c.selected.empty()) {
                EXPECT_EQ(hit, Pipe(n)->Selected() != 0) << n;
            }
        }
    }
}

} // namespace

namespace {

constexpr const char* kHouseCols = "KNOTENNAME C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); HAUSNUM C(10)";
constexpr const char* kMeterCols = "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); HAUSINDEX N(8,0)";

// A meter names its house by index; the last house (index = house count)
// is listed, an index beyond the houses is not.
TEST_F(ExtraToolsTest, TheReferencesOfAMeterNameItsNodeAndItsHouse)
{
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2", 100, "S1")},
         {{"HTEST.DBF", kHouseCols, {"('K1', 1, 10, 10, '1')", "('K2', 2, 90, 10, '2')"}},
          {"MTEST.CON", kMeterCols, {"('K2', 2, 95, 5, 2)", "('K2', 2, 95, 15, 3)"}}});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* meters = Arr(METERMNGR);
    CKyxObjArr* houses = Arr(HAUMNGR);
    ASSERT_NE(nullptr, meters);
    ASSERT_NE(nullptr, houses);
    ASSERT_EQ(2, meters->Count());
    const std::string house2 = std::string(houses->Name()) + " 2";
    const std::string house3 = std::string(houses->Name()) + " 3";
    struct Case {
        int meter;
        bool listsHouse;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.meter);
        const std::vector<std::string> lines = ObjReferenceLines(meters->GetObj(c.meter));
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        EXPECT_EQ(c.listsHouse, all.find(house2) != std::string::npos) << all;
        EXPECT_EQ(std::string::npos, all.find(house3)) << all;
    }
    // The node lists both meters.
    std::string all;
    for (const std::string& l : ObjReferenceLines(Arr(KNOMNGR)->GetObj(2)))
        all += l + "\n";
    EXPECT_NE(std::string::npos, all.find(std::string(meters->Name()) + " 1")) << all;
    EXPECT_NE(std::string::npos, all.find(std::string(meters->Name()) + " 2")) << all;
}

} // namespace

namespace {

constexpr const char* kEventCols =
    "CLIENTID C(20); CLIENTTYP N(4,0); CLIENTNO N(8,0); FIELD C(30); VALUE C(40); TIME C(20); INTERPOL L";

// An event's line carries its time as date and time of day, the field it
// sets and its value; an event on another node is not listed.
TEST_F(ExtraToolsTest, TheReferencesOfANodeListItsEventsWithTimeFieldAndValue)
{
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2", 100, "S1")},
         {{"TTEST.EVT", kEventCols,
           {"('K2', 1, 2, 'XRECHTS', '12.5', '202603141530', False)",
            "('K1', 1, 1, 'INVERT', '7', '202603141530', False)"}}});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* events = Arr(EVENTMNGR);
    ASSERT_NE(nullptr, events);
    ASSERT_EQ(2, events->Count());
    std::string all;
    for (const std::string& l : ObjReferenceLines(Arr(KNOMNGR)->GetObj(2)))
        all += l + "\n";
    const std::string name = events->Name();
    EXPECT_NE(std::string::npos, all.find(name + " 1: 14.03.2026 15:30: \"")) << all;
    EXPECT_EQ(std::string::npos, all.find(GetStr1(2658))) << all;
    EXPECT_NE(std::string::npos, all.find("\" 12.5\n")) << all;
    EXPECT_EQ(std::string::npos, all.find(name + " 2")) << all;
    EXPECT_EQ(std::string::npos, all.find(" 7\n")) << all;
}

} // namespace
