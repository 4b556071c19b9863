// Inserting a node into a pipe with the mouse over a real network: the
// pipe is split at the node into two pipes whose lengths, ends, bends and
// objects on them are read back from the files with python3-dbfread; the
// node takes the height between the ends; refused and failed insertions
// leave the tables as they were.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Inject.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Question.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kInsertMode = 133;
constexpr const char* kSplitNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); SUPPLY L";
constexpr const char* kSplitPipeFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); RORL N(10,3); ZOLVEXID C(24); "
    "STRANGNR C(20); DM N(6,0)";
constexpr const char* kBendFields = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kHydrantFields = "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); DRAWDIR C(1); SCHIEBNO C(20); "
                                       "XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";

std::string Node(const std::string& name, double x, double y, double geoh = 0, bool supply = false)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", " << y << ", " << geoh << ", " << (supply ? "True" : "False") << ")";
    return s.str();
}

// A pipe from node number from to node number to.
std::string Pipe(int from, int to, double rorl)
{
    std::ostringstream s;
    s << "('K" << from << "', 'K" << to << "', " << from << ", " << to << ", 'PE', " << rorl << ", 'P1', 'S1', 150)";
    return s.str();
}

std::string Bend(int pipe, int no, double x, double y)
{
    std::ostringstream s;
    s << "(" << pipe << ", " << no << ", '', " << x << ", " << y << ")";
    return s.str();
}

std::string Hydrant(int pipe, double x, double y, double offset)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", 1, '', '', " << x << ", " << y << ", " << offset << ")";
    return s.str();
}

// The records of the network's tables as dbfread reads them, in one run:
// per file its live records, each a map of column to value text.
using Rows = std::vector<std::map<std::string, std::string>>;
std::map<std::string, Rows> ReadTables(const std::filesystem::path& dir, const std::vector<std::string>& files)
{
    static const char* const kScript = R"(
import os, sys
from dbfread import DBF
for name in sys.argv[2:]:
    path = os.path.join(sys.argv[1], name)
    if not os.path.exists(path):
        continue
    for r in DBF(path, load=True).records:
        print(name + '\t' + '\t'.join('%s=%s' % (k, '' if v is None else str(v).rstrip()) for k, v in r.items()))
)";
    std::vector<std::string> argv = {zlxtest::kPython, "-c", kScript, dir.string()};
    argv.insert(argv.end(), files.begin(), files.end());
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    std::map<std::string, Rows> tables;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream cells(line);
        std::string file;
        std::getline(cells, file, '\t');
        std::map<std::string, std::string> row;
        for (std::string cell; std::getline(cells, cell, '\t');)
            row[cell.substr(0, cell.find('='))] = cell.substr(cell.find('=') + 1);
        tables[file].push_back(row);
    }
    return tables;
}

class NodeInsertTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mPrefs = gNewObjPrefs;
        ClearUndo();
        gNewObjPrefs.AutoKNam = 1;
        gNewObjPrefs.NewReqParams = 0;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        kit::ClearScriptedAnswers();
        gBatchMode = 1;
        ClearUndo();
        ResetStrPartCache();
        DeleteOpModes();
        gNewObjPrefs = mPrefs;
        DrawWindowFixture::TearDown();
    }

    // Writes and opens the network with these nodes, pipes and further
    // tables, every object shown, and makes the insertion mode current.
    void Open(const std::vector<std::string>& nodes, const std::vector<std::string>& pipes,
              const std::vector<zlxtest::DbfSpec>& extra = {}, const char* nodeFields = kSplitNodeFields)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
            {"KTEST.DBF", nodeFields, nodes},
            {"STEST.DBF", kSplitPipeFields, pipes},
        };
        tables.insert(tables.end(), extra.begin(), extra.end());
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        SetView();
        for (uint16_t m : {KNOMNGR, LEIMNGR, KNIMNGR, HYDMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(m);
            for (int n = 1; arr && n <= arr->Count(); ++n)
                if (auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n))) {
                    if (m != KNOMNGR && m != LEIMNGR && obj->GoToRec() == 0)
                        obj->ReadRec();
                    obj->SetShown(1);
                }
        }
        ASSERT_EQ(0, CreateOpModes());
        SetOpMode(kInsertMode);
        ASSERT_EQ(kInsertMode, gModes.CurOpMode);
    }

    // A press and release of the primary button at view position (x, y).
    void Click(int x, int y)
    {
        for (EVENT_TYPE type : {E_MOUSE_DOWN, E_MOUSE_UP}) {
            EVENT ev = MakeEvent(type);
            ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
            kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type == E_MOUSE_DOWN);
            gModes.CurMode->MouseHandler(NULL_WIN, &ev);
        }
    }

    // The tables on disk after the network was closed.
    std::map<std::string, Rows> Closed()
    {
        mNetz->CloseNetwork();
        return ReadTables(mDir, {"KTEST.DBF", "STEST.DBF", "YTEST.DBF", "DTEST.HYD"});
    }

    CKyxObjArr* Arr(uint16_t m) { return mNetz->Obj(m); }
    CLeiObj* PipeObj(int n) { return dynamic_cast<CLeiObj*>(Arr(LEIMNGR)->GetObj(n)); }

    NewObjPrefs mPrefs;
};

TEST_F(NodeInsertTest, AClickInTheMiddleSplitsThePipeIntoTwoHalves)
{
    Open({Node("K1", 100, 100, 10, true), Node("K2", 300, 100, 20, true)}, {Pipe(1, 2, 100)});
    ASSERT_FALSE(HasFatalFailure());
    const size_t traced = TraceText().size();
    Click(200, 100);
    ASSERT_EQ(3, Arr(KNOMNGR)->Count());
    ASSERT_EQ(2, Arr(LEIMNGR)->Count());
    EXPECT_EQ(PipeObj(1)->EndKno(), Arr(KNOMNGR)->GetObj(3));
    EXPECT_EQ(PipeObj(2)->StartKno(), Arr(KNOMNGR)->GetObj(3));
    EXPECT_EQ(PipeObj(2)->EndKno(), Arr(KNOMNGR)->GetObj(2));
    EXPECT_EQ(std::string::npos, TraceText().find("nicht interpoliert", traced)) << "both ends have heights";
    const auto t = Closed();
    const Rows& nodes = t.at("KTEST.DBF");
    const Rows& pipes = t.at("STEST.DBF");
    ASSERT_EQ(3u, nodes.size());
    ASSERT_EQ(2u, pipes.size());
    const std::string name = nodes[2].at("KNAM");
    EXPECT_EQ("15.0", nodes[2].at("GEOH"));
    EXPECT_EQ("True", nodes[2].at("SUPPLY")) << "a supply pipe between supply nodes gives a supply node";
    EXPECT_EQ("50.0", pipes[0].at("RORL"));
    EXPECT_EQ("50.0", pipes[1].at("RORL"));
    EXPECT_EQ(name, pipes[0].at("ENDNAM"));
    EXPECT_EQ(name, pipes[1].at("ANFNAM"));
    EXPECT_EQ("K2", pipes[1].at("ENDNAM"));
    // The copy keeps the other fields, draws a new local ID and a ZOLVEX
    // ID with a letter suffix.
    EXPECT_EQ("PE", pipes[1].at("TYP"));
    EXPECT_EQ("150", pipes[1].at("DM"));
    EXPECT_EQ("S1", pipes[0].at("STRANGNR"));
    EXPECT_NE("S1", pipes[1].at("STRANGNR"));
    EXPECT_NE("", pipes[1].at("STRANGNR"));
    EXPECT_EQ("P1", pipes[0].at("ZOLVEXID"));
    EXPECT_EQ("P1-A", pipes[1].at("ZOLVEXID"));
}

// Without both end heights the node gets none, and the message names the
// end node that has one (the end node when neither has).
TEST_F(NodeInsertTest, AMissingEndHeightLeavesTheNodeWithoutHeightAndSaysSo)
{
    struct Case {
        double h1, h2;
        const char* named;
    };
    for (const Case& c : {Case{0, 20, "K2"}, Case{10, 0, "K1"}}) {
        SCOPED_TRACE(c.named);
        Open({Node("K1", 100, 100, c.h1, true), Node("K2", 300, 100, c.h2, false)}, {Pipe(1, 2, 100)});
        ASSERT_FALSE(HasFatalFailure());
        const size_t traced = TraceText().size();
        Click(150, 100);
        ASSERT_EQ(3, Arr(KNOMNGR)->Count());
        const std::string trace = TraceText().substr(traced);
        const size_t note = trace.find("nicht interpoliert");
        ASSERT_NE(std::string::npos, note) << trace;
        const std::string line = trace.substr(note, trace.find('\n', note) - note);
        EXPECT_NE(std::string::npos, line.find(c.named)) << line;
        const auto t = Closed();
        EXPECT_EQ("", t.at("KTEST.DBF")[2].at("GEOH")) << "no height is written";
        EXPECT_EQ("False", t.at("KTEST.DBF")[2].at("SUPPLY")) << "one end is no supply node";
        EXPECT_EQ("25.0", t.at("STEST.DBF")[0].at("RORL"));
        EXPECT_EQ("75.0", t.at("STEST.DBF")[1].at("RORL"));
        DeleteOpModes();
    }
}

// Nodes that keep no ground height are split without a word about one.
TEST_F(NodeInsertTest, NodesWithoutAHeightColumnAreSplitWithoutAMessage)
{
    Open({"('K1', 100.0, 100.0)", "('K2', 300.0, 100.0)"}, {Pipe(1, 2, 100)}, {},
         "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3)");
    ASSERT_FALSE(HasFatalFailure());
    const size_t traced = TraceText().size();
    Click(250, 100);
    ASSERT_EQ(3, Arr(KNOMNGR)->Count());
    EXPECT_EQ(std::string::npos, TraceText().find("nicht interpoliert", traced));
    const auto t = Closed();
    EXPECT_EQ("75.0", t.at("STEST.DBF")[0].at("RORL"));
    EXPECT_EQ("25.0", t.at("STEST.DBF")[1].at("RORL"));
}

// A straight pipe of 400 through bends at 200, 300 and 400: the bends
// before the clicked part stay, the others move to the copy numbered from
// 1, and a bend within 2.0 of the node goes.
TEST_F(NodeInsertTest, BendsAreDividedAtTheNode)
{
    struct Case {
        int x;
        std::vector<std::string> stay; // KNICKNO@XRECHTS of the old pipe
        std::vector<std::string> move; // and of the copy
    };
    const std::vector<Case> cases = {
        {250, {"1@200.0"}, {"1@300.0", "2@400.0"}},
        {301, {"1@200.0"}, {"1@400.0"}},
        {299, {"1@200.0"}, {"1@400.0"}},
        {150, {}, {"1@200.0", "2@300.0", "3@400.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Open({Node("K1", 100, 100, 10), Node("K2", 500, 100, 10)}, {Pipe(1, 2, 400)},
             {{"YTEST.DBF", kBendFields, {Bend(1, 1, 200, 100), Bend(1, 2, 300, 100), Bend(1, 3, 400, 100)}}});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(3, PipeObj(1)->CountKnis());
        Click(c.x, 100);
        ASSERT_EQ(2, Arr(LEIMNGR)->Count());
        const auto t = Closed();
        std::vector<std::string> stay;
        std::vector<std::string> move;
        for (const auto& r : t.at("YTEST.DBF"))
            (r.at("SNUM") == "1" ? stay : move).push_back(r.at("KNICKNO") + "@" + r.at("XRECHTS"));
        std::sort(stay.begin(), stay.end());
        std::sort(move.begin(), move.end());
        EXPECT_EQ(c.stay, stay);
        EXPECT_EQ(c.move, move);
        EXPECT_EQ(std::to_string(c.x - 100) + ".0", t.at("STEST.DBF")[0].at("RORL"));
        DeleteOpModes();
    }
}

// Bends that name their pipe by its end nodes: those that stay on the old
// pipe name its new end, the new node, and those that move name the copy's
// ends, so that a reorganisation still finds the pipe of each.
TEST_F(NodeInsertTest, DividedBendsNameTheEndsOfTheirPipe)
{
    const char* fields = "SNUM N(8,0); ANFNAM C(20); ENDNAM C(20); KNICKNO N(4,0); XRECHTS N(12,3); YHOCH N(12,3)";
    Open({Node("K1", 100, 100, 10), Node("K2", 500, 100, 10)}, {Pipe(1, 2, 400)},
         {{"YTEST.DBF", fields, {"(1, 'K1', 'K2', 1, 200, 100)", "(1, 'K1', 'K2', 2, 300, 100)"}}});
    ASSERT_FALSE(HasFatalFailure());
    Click(250, 100);
    ASSERT_EQ(2, Arr(LEIMNGR)->Count());
    const auto t = Closed();
    const std::string node = t.at("KTEST.DBF").at(2).at("KNAM");
    const Rows& bends = t.at("YTEST.DBF");
    ASSERT_EQ(2u, bends.size());
    EXPECT_EQ("1", bends[0].at("SNUM"));
    EXPECT_EQ("K1", bends[0].at("ANFNAM"));
    EXPECT_EQ(node, bends[0].at("ENDNAM")) << "the bend that stays names the old pipe's new end";
    EXPECT_EQ("2", bends[1].at("SNUM"));
    EXPECT_EQ(node, bends[1].at("ANFNAM"));
    EXPECT_EQ("K2", bends[1].at("ENDNAM"));
}

TEST_F(NodeInsertTest, ObjectsOnThePipeStayBeforeTheNodeAndMoveBehindIt)
{
    Open({Node("K1", 100, 100, 10), Node("K2", 200, 100, 10)}, {Pipe(1, 2, 100)},
         {{"DTEST.HYD", kHydrantFields, {Hydrant(1, 130, 100, 30), Hydrant(1, 180, 100, 80)}}});
    ASSERT_FALSE(HasFatalFailure());
    auto* at30 = dynamic_cast<CStrDepObj*>(Arr(HYDMNGR)->GetObj(1));
    auto* at80 = dynamic_cast<CStrDepObj*>(Arr(HYDMNGR)->GetObj(2));
    ASSERT_TRUE(at30 && at80);
    ASSERT_EQ(PipeObj(1), at30->Lei());
    Click(160, 100);
    ASSERT_EQ(2, Arr(LEIMNGR)->Count());
    EXPECT_EQ(PipeObj(1), at30->Lei());
    EXPECT_EQ(PipeObj(2), at80->Lei());
    const auto t = Closed();
    ASSERT_EQ(2u, t.at("DTEST.HYD").size());
    EXPECT_EQ("1", t.at("DTEST.HYD")[0].at("CLIENTNO"));
    EXPECT_EQ("2", t.at("DTEST.HYD")[1].at("CLIENTNO"));
}

// One undo takes the whole split back: the node and the copy go, and the
// old pipe, its bends and the objects on it are read back as they were.
TEST_F(NodeInsertTest, OneUndoTakesTheSplitBack)
{
    Open({Node("K1", 100, 100, 10), Node("K2", 500, 100, 30)}, {Pipe(1, 2, 400)},
         {{"YTEST.DBF", kBendFields, {Bend(1, 1, 200, 100), Bend(1, 2, 300, 100), Bend(1, 3, 400, 100)}},
          {"DTEST.HYD", kHydrantFields, {Hydrant(1, 150, 100, 12.5), Hydrant(1, 450, 100, 87.5)}}});
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> files = {"KTEST.DBF", "STEST.DBF", "YTEST.DBF", "DTEST.HYD"};
    const auto before = ReadTables(mDir, files);
    BeginUndoStepTitle("split");
    Click(250, 100);
    EndUndoStep(0);
    ASSERT_EQ(2, Arr(LEIMNGR)->Count());
    ASSERT_EQ(3u, ReadTables(mDir, files).at("KTEST.DBF").size());
    RunUndoCmd(UNDO_CMD);
    const auto after = Closed();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(before.at(file), after.at(file));
    }
}

// An entry that is no on-pipe object among the objects that may lie on
// pipes is reported, and the split still divides the length and the
// objects on the pipe.
TEST_F(NodeInsertTest, AnEntryThatIsNoOnPipeObjectIsReportedAndTheSplitFinishes)
{
    Open({Node("K1", 100, 100, 10), Node("K2", 200, 100, 10)}, {Pipe(1, 2, 100)},
         {{"DTEST.HYD", kHydrantFields, {Hydrant(1, 130, 100, 30), Hydrant(1, 180, 100, 80)}}});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* hydrants = Arr(HYDMNGR);
    // The third entry holds no object that could lie on a pipe.
    ASSERT_NE(nullptr, hydrants->AddObjects(1));
    hydrants->SetSlot(3, std::make_unique<CKnoObj>(hydrants));
    const size_t traced = TraceText().size();
    Click(160, 100);
    // The foreign entry leaves the count before anything else reads it.
    --hydrants->mCount;
    EXPECT_NE(std::string::npos, TraceText().find("PTRCAST(CInLineStrDepObj, p)", traced));
    ASSERT_EQ(2, Arr(LEIMNGR)->Count());
    EXPECT_EQ(PipeObj(2), dynamic_cast<CStrDepObj*>(hydrants->GetObj(2))->Lei()) << "the one at 80 % moves";
    const auto t = Closed();
    EXPECT_EQ("60.0", t.at("STEST.DBF")[0].at("RORL"));
    EXPECT_EQ("40.0", t.at("STEST.DBF")[1].at("RORL"));
    EXPECT_EQ("2", t.at("DTEST.HYD")[1].at("CLIENTNO"));
}

// Cancelled, refused and failed insertions leave nodes, pipes and their
// tables as they were.
TEST_F(NodeInsertTest, RefusedInsertionsChangeNothing)
{
    Open({Node("K1", 100, 100, 10), Node("K2", 300, 100, 20), Node("K3", 100, 300), Node("K4", 100, 300)},
         {Pipe(1, 2, 100), Pipe(3, 4, 0)});
    ASSERT_FALSE(HasFatalFailure());
    const auto unchanged = [this](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(4, Arr(KNOMNGR)->Count());
        EXPECT_EQ(4, Arr(KNOMNGR)->DB()->RecCount());
        EXPECT_EQ(2, Arr(LEIMNGR)->Count());
        EXPECT_EQ(2, Arr(LEIMNGR)->DB()->RecCount());
    };
    gBatchMode = 0;
    kit::PushScriptedAnswer(1); // Cancel
    Click(200, 100);
    unchanged("cancelled");
    gBatchMode = 1;
    PipeObj(1)->mPipeWord |= 1u;
    Click(200, 100);
    unchanged("a pipe that takes no nodes");
    PipeObj(1)->mPipeWord &= ~1u;
    // A pipe without length has no direction to place the node along.
    Click(102, 300);
    unchanged("a part without length");
    // Without a mode that copies pipes the second pipe cannot be made:
    // the node goes again, with its record and what the step recorded.
    OpModeSlot pipeMode = std::move(gModes.OpModes[LEIMNGR]);
    BeginUndoStepTitle("split");
    CMoveableObj* node = InsertNodeOnLink(CWorldPoint(200, 100), KNOMNGR, PipeObj(1));
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(5, Arr(KNOMNGR)->DB()->RecCount());
    EXPECT_EQ(-1, SplitLeiAtKno(PipeObj(1), Arr(LEIMNGR), node, 0, kSplitBendTolerance));
    EndUndoStep(0);
    gModes.OpModes[LEIMNGR] = std::move(pipeMode);
    unchanged("no second pipe");
    RunUndoCmd(UNDO_CMD);
    unchanged("undone");
    const auto t = Closed();
    EXPECT_EQ(4u, t.at("KTEST.DBF").size());
    EXPECT_EQ("100.0", t.at("STEST.DBF")[0].at("RORL"));
}

} // namespace
