// The assignment to pipes over real networks read back with
// python3-dbfread: a node at a pipe's end takes the end over, nodes in the
// middle of a pipe split it one after the other in one run (the pieces'
// chain checked with python3-networkx), hydrants without a pipe are
// attached with their distance as RORL when that is 0, objects out of
// reach go to Assign.err, a run with every step off leaves its protocol
// heading and the record "ZUWEIS", bends are numbered along their pipe,
// and the collected summaries stop at 4095 characters.
#include "tests/tools/ToolsNetFixture.h"

#include "tests/dialogs/DlogTestKit.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/loadprof/HouseAssignCand.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/tools/AssignDlog.h"
#include "SOURCE/tools/AssignLog.h"
#include "SOURCE/tools/AssignRun.h"
#include "SOURCE/tools/AssignTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr const char* kHydCols = "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); DRAWDIR C(1); SCHIEBNO C(20); "
                                 "XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3); RORL N(10,3)";
constexpr const char* kBendCols = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

std::string HydRow(int pipe, const std::string& no, double x, double y, double offset, double rorl)
{
    std::ostringstream s;
    s << "(" << (pipe ? 2 : 0) << ", " << pipe << ", 1, '', '" << no << "', " << x << ", " << y << ", " << offset
      << ", " << rorl << ")";
    return s.str();
}

std::string BendRow(int pipe, int no, double x, double y)
{
    std::ostringstream s;
    s << "(" << pipe << ", " << no << ", '', " << x << ", " << y << ")";
    return s.str();
}

const std::map<std::string, std::string>& RowOf(const zlxtest::DbfRows& rows, const char* key,
                                                const std::string& value)
{
    static const std::map<std::string, std::string> kNone;
    for (const auto& r : rows)
        if (r.at(key) == value)
            return r;
    ADD_FAILURE() << "no row with " << key << " = " << value;
    return kNone;
}

class AssignRunTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mSaved = gOptnAssign;
        mSaved2 = gOptnAssign2;
        mSavedSelection = gOptnTool.UseSelection;
        gOptnAssign = OptnAssign{};
        gOptnAssign2 = OptnAssign2{};
        gOptnAssign.AssignHAStr = 0;
        gOptnTool.UseSelection = 0;
    }
    void TearDown() override
    {
        gOptnAssign = mSaved;
        gOptnAssign2 = mSaved2;
        gOptnTool.UseSelection = mSavedSelection;
        ToolsNetFixture::TearDown();
    }

    static std::string File(uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); }
    static const char* Log() { return "LTEST.DBF"; }

    // Only the given steps.
    static void Steps(int nodes, int onPipe, int bends)
    {
        gOptnAssign.AssignNodeToStr = nodes;
        gOptnAssign.AssignOnStr = onPipe;
        gOptnAssign.SortKniPoints = bends;
    }
    // Only the hydrants are chosen from the on-pipe types.
    void ChooseHydrants()
    {
        const std::vector<uint16_t> types = OnPipeTypeList();
        const auto at = std::find(types.begin(), types.end(), HYDMNGR);
        ASSERT_NE(types.end(), at) << "hydrants are an on-pipe type of the pipes";
        gOptnAssign.DoHysPipex = int32_t(1u << (at - types.begin()));
        ApplyOnPipeTypeMask();
    }
    CKnoObj* Node(int n) { return dynamic_cast<CKnoObj*>(Arr(KNOMNGR)->GetObj(n)); }
    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(Arr(LEIMNGR)->GetObj(n)); }
    std::string AssignLog() { return zlxtest::ScratchDir::read(Temp("Assign.log")); }
    std::string AssignErr() { return zlxtest::ScratchDir::read(Temp("Assign.err")); }

    // The hydrant network: pipe S1 from (1000, 1000) to (1100, 1000) (a zero
    // coordinate means "not placed"); H1 on it, H2
    // and H3 near it without a pipe, H4 far away.
    void OpenHydrants()
    {
        Open({NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000)}, {PipeRow("K1", "K2", 100, "S1")},
             {{File(HYDMNGR), kHydCols,
               {HydRow(1, "H1", 1050, 1000, 50, 3), HydRow(0, "H2", 1020, 1000.06, 0, 0),
                HydRow(0, "H3", 1080, 999.96, 0, 7.5), HydRow(0, "H4", 1050, 1030, 0, 0)}},
              {Log(), kLogCols, {}}});
    }

    OptnAssign mSaved;
    OptnAssign2 mSaved2;
    int32_t mSavedSelection = 0;
};

// A free node on the end point of a pipe takes that end over: the end's
// node is merged into it and no pipe is made.
TEST_F(AssignRunTest, ANodeAtAPipeEndTakesTheEndOver)
{
    Open({NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000), NodeRow("K3", 1100, 1000)}, {PipeRow("K1", "K2", 100, "S1")},
         {{Log(), kLogCols, {}}});
    ASSERT_FALSE(HasFatalFailure());
    Steps(1, 0, 0);
    CKnoObj* k2 = Node(2);
    CKnoObj* k3 = Node(3);
    EXPECT_EQ(0, RunAssignment(0));
    EXPECT_EQ(1, Arr(LEIMNGR)->Count()) << "no pipe was made";
    EXPECT_EQ(k3, Pipe(1)->mEnd.KnoObj()) << "the pipe ends at the free node";
    EXPECT_TRUE(k2->IsDeleted()) << "the old end node is merged into it";
    char joined[512];
    std::snprintf(joined, sizeof joined, GetStr1(3276), 0, 1, Arr(KNOMNGR)->Caption(), Arr(LEIMNGR)->Caption());
    EXPECT_NE(std::string::npos, AssignCollectedText().find(joined)) << AssignCollectedText();
    const auto t = Closed({"KTEST.DBF", "STEST.DBF"});
    EXPECT_EQ(2u, t.at("KTEST.DBF").size());
    EXPECT_EQ(1u, t.at("STEST.DBF").size());
}

// Two free nodes in the middle of one pipe: the first splits it, the
// second half enters the index and the second node splits that half in the
// same run; python3-networkx finds the chain K1 - M1 - M2 - K2.
TEST_F(AssignRunTest, NodesInTheMiddleSplitThePipeOneAfterTheOther)
{
    Open({NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000), NodeRow("M1", 1030, 1000.05), NodeRow("M2", 1070, 999.95)},
         {PipeRow("K1", "K2", 100, "S1")}, {{Log(), kLogCols, {}}});
    ASSERT_FALSE(HasFatalFailure());
    Steps(1, 0, 0);
    EXPECT_EQ(0, RunAssignment(0));
    EXPECT_EQ(3, Arr(LEIMNGR)->Count());
    const auto t = Closed({"STEST.DBF"});
    const auto& pipes = t.at("STEST.DBF");
    ASSERT_EQ(3u, pipes.size());
    std::string edges;
    double length = 0;
    for (const auto& p : pipes) {
        edges += "('" + p.at("ANFNAM") + "','" + p.at("ENDNAM") + "'),";
        length += std::stod(p.at("RORL"));
    }
    EXPECT_NEAR(100.0, length, 0.01) << "the pieces share the pipe's length";
    const std::string script = "import networkx as nx\nG = nx.Graph([" + edges +
                               "])\nprint(nx.shortest_path(G, 'K1', 'K2'), G.number_of_edges())\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    EXPECT_EQ("['K1', 'M1', 'M2', 'K2'] 3\n", out);
}

// A split that cannot be made (no link input copies the pipe) counts the
// node as not assigned and leaves it in the network: it is a node of the
// network, not one placed for the split.
TEST_F(AssignRunTest, AFailedSplitKeepsTheNode)
{
    Open({NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000), NodeRow("M1", 1030, 1000.05)},
         {PipeRow("K1", "K2", 100, "S1")}, {{Log(), kLogCols, {}}});
    ASSERT_FALSE(HasFatalFailure());
    Steps(1, 0, 0);
    DeleteOpModes();
    EXPECT_EQ(0, RunAssignment(0));
    EXPECT_EQ(1, Arr(LEIMNGR)->Count());
    ASSERT_EQ(3, Arr(KNOMNGR)->Count());
    EXPECT_FALSE(Node(3)->IsDeleted()) << "the node stays";
    EXPECT_NE(std::string::npos, AssignErr().find("could not be split")) << AssignErr();
    const auto t = Closed({"KTEST.DBF"});
    EXPECT_EQ(3u, t.at("KTEST.DBF").size());
}

// Hydrants: one on a pipe stays as it is; one without a pipe and RORL 0
// gets the pipe and its distance as RORL; one with a RORL keeps it; one out
// of reach is written to Assign.err.
TEST_F(AssignRunTest, HydrantsAreAttachedWithTheirDistance)
{
    OpenHydrants();
    ASSERT_FALSE(HasFatalFailure());
    Steps(0, 1, 0);
    ASSERT_NO_FATAL_FAILURE(ChooseHydrants());
    EXPECT_EQ(0, RunAssignment(0));
    CCoreGraficObj* far = Arr(HYDMNGR)->GetObj(4);
    char line[512];
    std::snprintf(line, sizeof line, GetStr1(3767), far->TypeName(), 4);
    EXPECT_NE(std::string::npos, AssignErr().find(line)) << AssignErr();
    const auto t = Closed({File(HYDMNGR)});
    const auto& rows = t.at(File(HYDMNGR));
    const auto& h1 = RowOf(rows, "SCHIEBNO", "H1");
    EXPECT_EQ("1", h1.at("CLIENTNO"));
    EXPECT_DOUBLE_EQ(3.0, std::stod(h1.at("RORL"))) << "a hydrant on a pipe is untouched";
    EXPECT_DOUBLE_EQ(50.0, std::stod(h1.at("OFFSET")));
    const auto& h2 = RowOf(rows, "SCHIEBNO", "H2");
    EXPECT_EQ("2", h2.at("CLIENTTYP"));
    EXPECT_EQ("1", h2.at("CLIENTNO"));
    EXPECT_NEAR(0.06, std::stod(h2.at("RORL")), 1e-3) << "RORL 0 becomes the distance to the pipe";
    EXPECT_NEAR(20.0, std::stod(h2.at("OFFSET")), 0.1);
    const auto& h3 = RowOf(rows, "SCHIEBNO", "H3");
    EXPECT_EQ("1", h3.at("CLIENTNO"));
    EXPECT_DOUBLE_EQ(7.5, std::stod(h3.at("RORL"))) << "a given RORL stays";
    const auto& h4 = RowOf(rows, "SCHIEBNO", "H4");
    EXPECT_EQ("0", h4.at("CLIENTNO"));
}

// UseSelection with nothing selected: every object takes part.
TEST_F(AssignRunTest, UseSelectionWithoutSelectionTakesAll)
{
    OpenHydrants();
    ASSERT_FALSE(HasFatalFailure());
    Steps(0, 1, 0);
    gOptnTool.UseSelection = 1;
    ASSERT_NO_FATAL_FAILURE(ChooseHydrants());
    ASSERT_EQ(0, Arr(HYDMNGR)->SelectCount());
    EXPECT_EQ(0, RunAssignment(0));
    for (int n : {2, 3})
        EXPECT_NE(nullptr, InLinePipe(dynamic_cast<CInLineStrDepObj*>(Arr(HYDMNGR)->GetObj(n)))) << n;
}

// Every step off: the protocol holds its heading, the network log the
// record ZUWEIS whose text is text 20327 alone, and nothing changed.
TEST_F(AssignRunTest, AllStepsOffLeavesTheHeadingAndTheLogRecord)
{
    OpenHydrants();
    ASSERT_FALSE(HasFatalFailure());
    Steps(0, 0, 0);
    EXPECT_EQ(0, RunAssignment(0));
    char heading[256];
    std::snprintf(heading, sizeof heading, GetStr1(3775), mNetz->NetName());
    const std::string log = AssignLog();
    const size_t at = log.find(heading);
    ASSERT_NE(std::string::npos, at) << log;
    std::istringstream before(log.substr(0, at));
    int lines = 0;
    for (std::string line; std::getline(before, line);)
        lines += line.find_first_not_of(" \r") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, lines) << "the heading follows the log's own header line: " << log;
    EXPECT_EQ("", AssignCollectedText());
    const auto t = Closed({Log(), File(HYDMNGR)});
    const auto& records = t.at(Log());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("ZUWEIS", records[0].at("NAME"));
    std::string summary = kit::detail::Cp1252ToUtf8(GetStr1(20327));
    summary.erase(summary.find_last_not_of(' ') + 1);
    EXPECT_EQ(summary, records[0].at("TEXT"));
    EXPECT_EQ("0", RowOf(t.at(File(HYDMNGR)), "SCHIEBNO", "H2").at("CLIENTNO"));
}

// The bends of a pipe are numbered along it from its start, nearest
// first, whatever numbers they had.
TEST_F(AssignRunTest, BendsAreNumberedAlongThePipe)
{
    Open({NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000)}, {PipeRow("K1", "K2", 120, "S1")},
         {{File(KNIMNGR), kBendCols,
           {BendRow(1, 1, 1075, 1010), BendRow(1, 2, 1025, 1010), BendRow(1, 3, 1050, 1012)}},
          {Log(), kLogCols, {}}});
    ASSERT_FALSE(HasFatalFailure());
    Steps(0, 0, 1);
    EXPECT_EQ(0, RunAssignment(0));
    const auto t = Closed({File(KNIMNGR)});
    const auto& bends = t.at(File(KNIMNGR));
    ASSERT_EQ(3u, bends.size());
    EXPECT_EQ("3", RowOf(bends, "XRECHTS", "1075.0").at("KNICKNO"));
    EXPECT_EQ("1", RowOf(bends, "XRECHTS", "1025.0").at("KNICKNO"));
    EXPECT_EQ("2", RowOf(bends, "XRECHTS", "1050.0").at("KNICKNO"));
}

class AssignDlogTest : public AssignRunTest {
protected:
    void SetUp() override
    {
        AssignRunTest::SetUp();
        if (!dlgtest::Registered(CAssignHysToLeiDlog::RES_ID))
            RegisterVarDlogs();
        Window();
        kit::SetUnattended(false);
        ResetAskClearUndo();
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        AssignRunTest::TearDown();
    }
};

// OK with a step on and a search radius of 0: message 2563, the dialog
// stays open and nothing runs when it is cancelled.
TEST_F(AssignDlogTest, OkWithoutSearchRadiusKeepsTheDialogOpen)
{
    OpenHydrants();
    ASSERT_FALSE(HasFatalFailure());
    bool stayed = false;
    dlgtest::WhenOpen(CAssignHysToLeiDlog::RES_ID, [&](WINDOW win) {
        dlgtest::SetCtlTitle(win, 1508, "0");
        dlgtest::Press(win, CTL_OK);
        stayed = xvt_vobj_is_valid(win);
        dlgtest::Press(win, CTL_CANCEL);
    });
    RunAssignmentDialog();
    EXPECT_TRUE(stayed);
    EXPECT_NE(std::string::npos, Messages().find("0 sein")) << "text 2563";
    EXPECT_EQ(0u, Closed({Log()}).count(Log())) << "nothing ran: the log table has no record";
}

// The type list shows the on-pipe types checked by DoHysPipex; a click
// toggles an entry; OK asks before the run that cannot be undone and the
// run attaches the hydrants chosen in the list.
TEST_F(AssignDlogTest, TheTypeListChoosesWhatIsAttached)
{
    OpenHydrants();
    ASSERT_FALSE(HasFatalFailure());
    gOptnAssign.DoHysPipex = 0;
    gOptnAssign.AssignNodeToStr = 0;
    const std::vector<uint16_t> types = OnPipeTypeList();
    const int row = int(std::find(types.begin(), types.end(), HYDMNGR) - types.begin());
    ASSERT_LT(row, int(types.size()));
    bool listedUnchecked = false;
    bool selectionOff = false;
    dlgtest::WhenOpen(CAssignHysToLeiDlog::RES_ID, [&](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, CAssignHysToLeiDlog::CTL_TYPES);
        listedUnchecked = kit::ListRowCheck(list, row) == 0;
        selectionOff = !dlgtest::Enabled(win, 1552);
        xvt_list_set_sel(list, row, true);
        dlgtest::Press(win, CAssignHysToLeiDlog::CTL_TYPES);
        kit::PushScriptedAnswer(0);
        dlgtest::Press(win, CTL_OK);
    });
    RunAssignmentDialog();
    EXPECT_TRUE(listedUnchecked);
    EXPECT_TRUE(selectionOff) << "nothing is selected";
    EXPECT_EQ(int32_t(1u << row), gOptnAssign.DoHysPipex);
    EXPECT_NE(nullptr, InLinePipe(dynamic_cast<CInLineStrDepObj*>(Arr(HYDMNGR)->GetObj(2))));
    const auto records = Closed({Log()}).at(Log());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("ZUWEIS", records[0].at("NAME"));
}

// The collected summaries of one run stop at 4095 characters.
TEST(AssignMessages, TheCollectedTextStopsAt4095Characters)
{
    BeginAssignMessages();
    const std::string part(1000, 'x');
    for (int i = 0; i < 6; ++i)
        AssignMessage("%s", part.c_str());
    EXPECT_EQ(ASSIGN_COLLECTED_MAX, AssignCollectedText().size());
    EXPECT_EQ(4095u, ASSIGN_COLLECTED_MAX);
    EXPECT_EQ(part + "\n", AssignCollectedText().substr(0, 1001));
    EndAssignMessages();
    BeginAssignMessages();
    EXPECT_EQ("", AssignCollectedText()) << "a new run starts empty";
    EndAssignMessages();
}

} // namespace
