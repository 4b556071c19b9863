// Link input over an open network: a pipe drawn with the mouse from node A
// through two bends to node B, its records read back with dbfread and its
// length checked against the route computed from the stored coordinates;
// one undo takes the pipe and its bends; bends of a link that is not made
// vanish with their XOR segments; the chain mode's buttons; the ZOLVEX ID
// of a copy made from a template, and the fields a copy takes.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/LinkInput.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Question.h"
#include "platform/kit/WinState.h"

#include <sstream>

namespace {

constexpr const char* kPipeFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                    "RORL N(12,3); ZOLVEXID C(12); STRANGNR C(10); DM N(6,0)";
constexpr const char* kBendFields = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

class LinkInputTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mPrefs = gNewObjPrefs;
        mView = gWorldView;
        mUse = gApplWin.UseRect;
        ClearUndo();
        gNewObjPrefs.AutoKNam = 1;
        gNewObjPrefs.NewReqParams = 0;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
        // The window's area, symbol sizes and node boxes before the network
        // opens, as the program has them from its graphic window: opening
        // sizes the nodes by them, and a node sized outside the area has no
        // box that a click could hit.
        mWinRect = gApplWin.WinRect;
        gOptnGraf.StndNodes = 1;
        SetView();
        // A (50, 200) and B (300, 200) for the drawn pipe; C and D joined
        // by the pipe X far from the drawing, a template for copies.
        OpenNet('W',
                {NodeRow("A", 50, 200), NodeRow("B", 300, 200), NodeRow("C", 50, 390), NodeRow("D", 150, 390)}, {},
                {{"STEST.DBF", kPipeFields, {"('C', 'D', 3, 4, 0, 100.0, 'X', 'S9', 150)"}},
                 {"YTEST.DBF", kBendFields, {"(1, 1, '', 100.0, 395.0)"}}});
        mNetz->mLengthInMetres = 1;
        ASSERT_EQ(0, CreateOpModes());
        // The first start of the pipe mode loads the types a split touches,
        // which sets the visibility anew: once here, then the nodes shown.
        SetOpMode(LEIMNGR);
        SetOpMode(d_None);
        ShowNodes();
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        kit::ClearScriptedAnswers();
        gBatchMode = 1;
        ClearUndo();
        DeleteOpModes();
        gApplWin.GrafWin = NULL_WIN;
        gNewObjPrefs = mPrefs;
        gWorldView = mView;
        gApplWin.UseRect = mUse;
        gApplWin.WinRect = mWinRect;
        DrawWindowFixture::TearDown();
    }
    CKyxObjArr* Nodes() { return mNetz->Obj(KNOMNGR); }
    // Every node shown at its position, and the pipes in the window shown,
    // so that the searches hit them.
    void ShowNodes()
    {
        Pipes()->SetVisibles(0, 0);
        for (int n = 1; n <= Nodes()->Count(); ++n) {
            Place(n, Kno(n)->mPos.IntX(), Kno(n)->mPos.IntY());
            Kno(n)->SetShown(1);
        }
    }
    CKyxObjArr* Pipes() { return mNetz->Obj(LEIMNGR); }
    CKyxObjArr* Bends() { return mNetz->Obj(KNIMNGR); }

    // The program's graphic window, 400 x 400, headless.
    WINDOW GrafWindow()
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        EXPECT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        const RCT rct{0, 0, 400, 400};
        const WINDOW graf = xvt_win_create(W_DOC, &rct, "Netz", 0, NULL_WIN, 0, EM_ALL, &GrafWinEvents, 0);
        gApplWin.GrafWin = gDrawWin = graf;
        gApplWin.GSSyMax = 400;
        // The window's first size event set up the view for its size: the
        // test's view and symbol sizes again.
        gWorldView = mView;
        SetView();
        ShowNodes();
        return graf;
    }
    // A click at view position (x, y) through the graphic window.
    static void Click(WINDOW graf, int x, int y, bool shift = false)
    {
        const PNT at{int16_t(400 - y), int16_t(x)};
        kit::InjectMouse(graf, E_MOUSE_DOWN, at, MOUSE_BUTTON_PRIMARY, shift);
        kit::InjectMouse(graf, E_MOUSE_UP, at, MOUSE_BUTTON_PRIMARY, shift);
        xvt_app_process_pending_events();
    }
    std::vector<uint32_t> GrafPixels(WINDOW graf)
    {
        std::vector<uint32_t> out;
        for (int y = 0; y < 400; y += 1)
            for (int x = 0; x < 400; x += 1)
                out.push_back(kit::GetPixel(graf, x, y) & 0xFFFFFF);
        return out;
    }
    // A press and release of button number `button` straight into a mode.
    static int Press(COpMode& mode, int x, int y, int button, bool shift = false)
    {
        EVENT ev = MakeEvent(E_MOUSE_DOWN);
        ev.v.mouse.button = short(button);
        ev.v.mouse.shift = shift;
        const CWorldPoint at(x, y);
        mode.mButton = button + 1;
        mode.mDownPnt = at;
        int result = mode.MouseDown(at, &ev);
        if (result == 0) {
            ev.type = E_MOUSE_UP;
            result = mode.MouseUp(at, &ev);
        }
        mode.mButton = 0;
        if (mode.mLocked) {
            UnLockHandles(1);
            mode.mLocked = 0;
        }
        return result;
    }
    // The rows of a table as dbfread reads them, the given columns
    // separated by blanks.
    std::vector<std::string> Rows(const std::string& file, const std::string& columns)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(' '.join(str(r[c]).strip() for c in sys.argv[2].split()))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / file).string(), columns}, out))
            << out;
        std::vector<std::string> rows;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            rows.push_back(line);
        return rows;
    }

    NewObjPrefs mPrefs;
    CViewTransform mView;
    CWRect mUse{GSS};
    CWRect mWinRect{GSS};
};

// The main road: a click on A, two Shift-clicks in free space, a click on
// B in the pipe mode give one pipe A-B with the bends 1 and 2;
// its RORL is the route through the stored coordinates as dbfread reads
// them, and one undo takes the pipe and both bends away.
TEST_F(LinkInputTest, APipeWithTwoBendsIsDrawnAndUndoneInOneStep)
{
    SetOpMode(LEIMNGR);
    ASSERT_EQ(LEIMNGR, gModes.CurOpMode);
    ShowNodes(); // starting the mode loaded the related types and set the visibility anew
    COpMode& mode = *gModes.CurMode;
    // One undo step around the drawing, as the shell wraps a gesture.
    BeginUndoStepTitle("Leitung");
    ASSERT_EQ(0, Press(mode, 50, 200, 0));
    ASSERT_EQ(0, Press(mode, 110, 280, 0, true));
    ASSERT_EQ(0, Press(mode, 240, 280, 0, true));
    ASSERT_EQ(0, Press(mode, 300, 200, 0));
    EndUndoStep(0);
    ASSERT_EQ(2, Pipes()->Count());
    ASSERT_EQ(2, Pipes()->RecCount());
    EXPECT_EQ(3, Bends()->RecCount());
    EXPECT_EQ(Rows("YTEST.DBF", "SNUM KNICKNO XRECHTS YHOCH"),
              (std::vector<std::string>{"1 1 100.0 395.0", "2 1 110.0 280.0", "2 2 240.0 280.0"}));
    const std::vector<std::string> pipes = Rows("STEST.DBF", "ANFNAM ENDNAM RORL");
    ASSERT_EQ(2u, pipes.size());
    EXPECT_EQ("A B 330.0", pipes[1]) << "100 + 130 + 100 along the stored coordinates";
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(1, Pipes()->RecCount());
    EXPECT_EQ(1, Bends()->RecCount());
    EXPECT_EQ(Rows("STEST.DBF", "ANFNAM"), (std::vector<std::string>{"C"}));
    EXPECT_EQ(Rows("YTEST.DBF", "SNUM"), (std::vector<std::string>{"1"}));
}

// A pipe drawn from A through two bends and released on the pipe X splits
// X there: the second half of X keeps X's own bend and takes none of the
// pending ones, which all go to the drawn pipe, ending at the new node.
TEST_F(LinkInputTest, AReleaseOnAPipeSplitsItAndThePendingBendsStayWithTheDrawnPipe)
{
    SetOpMode(LEIMNGR);
    ShowNodes();
    COpMode& mode = *gModes.CurMode;
    ASSERT_EQ(0, Press(mode, 50, 200, 0));
    ASSERT_EQ(0, Press(mode, 60, 300, 0, true));
    ASSERT_EQ(0, Press(mode, 70, 350, 0, true));
    ASSERT_EQ(0, Press(mode, 88, 394, 0)) << "on X between C and its bend";
    ASSERT_EQ(5, Nodes()->RecCount()) << "the split's node";
    ASSERT_EQ(3, Pipes()->RecCount());
    const std::string node = Rows("KTEST.DBF", "KNAM")[4];
    EXPECT_EQ(Rows("STEST.DBF", "ANFNAM ENDNAM"),
              (std::vector<std::string>{"C " + node, node + " D", "A " + node}));
    EXPECT_EQ(Rows("YTEST.DBF", "SNUM KNICKNO XRECHTS YHOCH"),
              (std::vector<std::string>{"2 1 100.0 395.0", "3 1 60.0 300.0", "3 2 70.0 350.0"}));
    EXPECT_EQ(3, Bends()->Count()) << "no bend is left pending";
}

// Through the graphic window with the kit's injected mouse: fifty bends
// and an end click on nothing; the bends and their segments vanish, and no
// record was written.
TEST_F(LinkInputTest, PendingBendsOfALinkNotMadeVanishWithTheirSegments)
{
    const WINDOW graf = GrafWindow();
    ASSERT_NE(NULL_WIN, graf);
    SetOpMode(LEIMNGR);
    ASSERT_EQ(LEIMNGR, gModes.CurOpMode);
    ShowNodes(); // starting the mode loaded the related types and set the visibility anew
    Click(graf, 50, 200);
    const std::vector<uint32_t> before = GrafPixels(graf);
    for (int i = 0; i < 50; ++i)
        Click(graf, 60 + 5 * i, 100 + (i % 2) * 60, true);
    EXPECT_EQ(51, Bends()->Count());
    EXPECT_NE(before, GrafPixels(graf)) << "the segments are shown";
    Click(graf, 250, 300);
    EXPECT_EQ(1, Bends()->Count());
    EXPECT_EQ(1, Bends()->RecCount());
    EXPECT_EQ(1, Pipes()->Count());
    EXPECT_EQ(before, GrafPixels(graf)) << "every XOR segment was drawn once more";
}

// Chain mode 131: three clicks in free space give three nodes joined by
// two pipes; button 4 starts a new chain at a new node without a link;
// button 3 zooms only on its second release.
TEST_F(LinkInputTest, TheChainModeJoinsNewNodesAndRestartsAndZooms)
{
    SetOpMode(131);
    ASSERT_EQ(131, gModes.CurOpMode);
    COpMode& mode = *gModes.CurMode;
    for (int x : {500, 600, 700})
        ASSERT_EQ(0, Press(mode, x, 800, 0));
    EXPECT_EQ(7, Nodes()->RecCount());
    EXPECT_EQ(3, Pipes()->RecCount());
    ASSERT_EQ(0, Press(mode, 900, 900, 4));
    EXPECT_EQ(8, Nodes()->RecCount());
    EXPECT_EQ(3, Pipes()->RecCount()) << "a new chain starts without a link";
    ASSERT_EQ(0, Press(mode, 1000, 900, 0, true));
    EXPECT_EQ(2, Bends()->Count()) << "Shift places a bend of the next link";
    ASSERT_EQ(0, Press(mode, 1100, 900, 0));
    EXPECT_EQ(9, Nodes()->RecCount());
    EXPECT_EQ(4, Pipes()->RecCount());
    EXPECT_EQ(Rows("YTEST.DBF", "SNUM KNICKNO"), (std::vector<std::string>{"1 1", "4 1"}));
    const std::vector<std::string> names = Rows("KTEST.DBF", "KNAM");
    ASSERT_EQ(9u, names.size());
    EXPECT_EQ(Rows("STEST.DBF", "ANFNAM ENDNAM"),
              (std::vector<std::string>{"C D", names[4] + " " + names[5], names[5] + " " + names[6],
                                        names[7] + " " + names[8]}));

    gApplWin.UseRect.Set(0, 0, 400, 400, GSS); // the window's use area, whatever an earlier test left
    const double scale = gWorldView.Scalx;
    gStatusBarTextId = 0;
    ASSERT_EQ(0, Press(mode, 0, 0, 3));
    EXPECT_EQ(1695, gStatusBarTextId);
    EXPECT_EQ(scale, gWorldView.Scalx) << "one corner does not zoom";
    ASSERT_EQ(0, Press(mode, 200, 200, 3));
    EXPECT_NE(scale, gWorldView.Scalx) << "the second corner zooms";
    EXPECT_EQ(9, Nodes()->RecCount());
}

// The ZOLVEX ID a copy takes: a letter suffix, the next free one, within
// the column width.
TEST_F(LinkInputTest, ACopysZolvexIdTakesTheNextFreeLetterSuffix)
{
    ASSERT_NE(nullptr, FindObjByZOLVEXID("X"));
    struct Case {
        const char* id;
        int width;
        const char* expected; // null: none fits
    };
    const Case cases[] = {
        {"Y", 12, "Y-A"},         {"P-Y", 12, "P-Z"},          {"P-Z", 12, "P-Z-A"},
        {"ABCDEFGHIJ", 12, "ABCDEFGHIJ-A"}, {"ABCDEFGHIJK", 12, nullptr}, {"", 12, nullptr},
    };
    for (const Case& c : cases) {
        char out[64] = {};
        const bool found = NextFreeZolvexID(c.id, c.width, out);
        EXPECT_EQ(c.expected != nullptr, found) << c.id;
        if (c.expected) {
            EXPECT_STREQ(c.expected, out) << c.id;
        }
    }
    // X-A is taken: a copy of X gets X-B.
    auto& pipeMode = dynamic_cast<CStrInputMode&>(*gModes.OpModes[LEIMNGR]);
    auto* templ = dynamic_cast<CKyxDrawObj*>(Pipes()->GetObj(1));
    ASSERT_EQ(0, pipeMode.CreateStr(Kno(1), Kno(2), nullptr, nullptr, templ));
    char out[64] = {};
    ASSERT_TRUE(NextFreeZolvexID("X", 12, out));
    EXPECT_STREQ("X-B", out) << "the first copy took X-A";
    ASSERT_EQ(0, pipeMode.CreateStr(Kno(2), Kno(3), nullptr, nullptr, templ));
    const std::vector<std::string> rows = Rows("STEST.DBF", "ANFNAM ENDNAM ZOLVEXID DM STRANGNR");
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("A B X-A 150", rows[1].substr(0, 11)) << "DM is copied, the ends are the new link's own";
    EXPECT_EQ("B C X-B 150", rows[2].substr(0, 11));
    EXPECT_EQ(rows[1].substr(11), " S9-A") << "the copy's own local ID is made from the template's";
    // The end numbers, which the calculation joins the links by, are the
    // copies' own, not the template's (C and D, nodes 3 and 4).
    const std::vector<std::string> ends = Rows("STEST.DBF", "ANFNAM ENDNAM ANFNR ENDNR");
    ASSERT_EQ(3u, ends.size());
    EXPECT_EQ("C D 3 4", ends[0]);
    EXPECT_EQ("A B 1 2", ends[1]);
    EXPECT_EQ("B C 2 3", ends[2]);
}

// No free ID within the column: the copy keeps the ID it was made with.
TEST_F(LinkInputTest, ACopyWithoutAFreeIdKeepsItsCreationId)
{
    mNetz->CloseNetwork();
    OpenNet('W', {NodeRow("A", 50, 200), NodeRow("B", 300, 200)}, {},
            {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); RORL N(12,3); ZOLVEXID C(4); DM N(6,0)",
              {"('A', 'B', 100.0, 'ABCD', 80)"}}});
    auto& pipeMode = dynamic_cast<CStrInputMode&>(*gModes.OpModes[LEIMNGR]);
    auto* templ = dynamic_cast<CKyxDrawObj*>(Pipes()->GetObj(1));
    ASSERT_EQ(0, pipeMode.CreateStr(Kno(2), Kno(1), nullptr, nullptr, templ));
    const std::vector<std::string> rows = Rows("STEST.DBF", "ZOLVEXID DM");
    ASSERT_EQ(2u, rows.size());
    EXPECT_NE(std::string::npos, rows[1].find(" 80")) << rows[1];
    EXPECT_NE("ABCD 80", rows[1]) << "the template's own ID is not taken twice";
}

// The status line names the start node once one is chosen and the end
// node under the pressed pointer; a release on nothing (1694) or on the
// start node itself (1696) forgets the start node and makes no link.
TEST_F(LinkInputTest, AReleaseOnNothingOrOnTheStartNodeForgetsTheStartNode)
{
    SetOpMode(LEIMNGR);
    ShowNodes();
    auto& mode = dynamic_cast<CStrInputMode&>(*gModes.CurMode);
    char status[1024] = {};
    char desc[256] = {};
    const std::string start = std::string("Anfang: ") + Kno(1)->Describe(desc);
    EXPECT_EQ(std::string::npos, std::string(mode.StatusText(status, sizeof status)).find("Anfang:"));
    ASSERT_EQ(0, Press(mode, 50, 200, 0));
    EXPECT_NE(std::string::npos, std::string(mode.StatusText(status, sizeof status)).find(start)) << status;
    // The end node under the pressed pointer is named too.
    EVENT ev = MakeEvent(E_MOUSE_DOWN);
    mode.mButton = 1;
    ASSERT_EQ(0, mode.MouseDown(CWorldPoint(300, 200), &ev));
    EXPECT_NE(std::string::npos, std::string(mode.StatusText(status, sizeof status)).find("; Ende: B")) << status;
    ev.type = E_MOUSE_UP;
    ASSERT_EQ(0, mode.MouseUp(CWorldPoint(300, 200), &ev));
    mode.mButton = 0;
    if (mode.mLocked) {
        UnLockHandles(1);
        mode.mLocked = 0;
    }
    ASSERT_EQ(2, Pipes()->RecCount()) << "A-B";

    struct Case {
        const char* what;
        int x, y;
        int statusText;     // the status text shown, or 0
        const char* traced; // the message shown, or null
    };
    const Case cases[] = {
        {"on nothing", 200, 50, 1694, nullptr},
        {"on the start node", 50, 200, 0, "zwei verschiedene Knoten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gStatusBarTextId = 0;
        const size_t traced = TraceText().size();
        ASSERT_EQ(0, Press(mode, 50, 200, 0));
        ASSERT_EQ(1, mode.mLastKnoNo);
        EXPECT_EQ(-1, Press(mode, c.x, c.y, 0));
        EXPECT_EQ(0, mode.mLastKnoNo) << "the start node is forgotten";
        EXPECT_EQ(c.statusText, gStatusBarTextId);
        if (c.traced) {
            EXPECT_NE(std::string::npos, TraceText().find(c.traced, traced));
        }
        EXPECT_EQ(2, Pipes()->RecCount());
        EXPECT_EQ(4, Nodes()->RecCount());
    }
}

// A click of the digitizer's puck on an existing node leaves the open
// chain: the node starts the next link, and the bend pending for the chain
// goes; a mouse click there ends the chain's link at the node.
TEST_F(LinkInputTest, APuckClickOnANodeLeavesTheOpenChain)
{
    struct Case {
        int puck;
        int linkToA;      // links made by the click on A
        int linkFromA;    // and by a further click on B
        int bendRecords;  // bend records made
    };
    const Case cases[] = {{0, 1, 0, 1}, {2, 0, 1, 0}};
    int x = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puck);
        SetOpMode(d_None);
        SetOpMode(131);
        ASSERT_EQ(131, gModes.CurOpMode);
        ShowNodes();
        auto& mode = dynamic_cast<CKuSInputMode&>(*gModes.CurMode);
        const int pipes = Pipes()->RecCount();
        const int bends = Bends()->RecCount();
        ASSERT_EQ(0, Press(mode, x, 800, 0));
        ASSERT_EQ(0, Press(mode, x + 100, 800, 0));
        ASSERT_EQ(0, Press(mode, x + 150, 850, 0, true));
        ASSERT_EQ(pipes + 1, Pipes()->RecCount());
        ASSERT_EQ(1, mode.mChainOpen);
        gDigiInput = c.puck;
        EXPECT_EQ(0, Press(mode, 50, 200, 1));
        gDigiInput = 0;
        EXPECT_EQ(pipes + 1 + c.linkToA, Pipes()->RecCount());
        EXPECT_EQ(bends + c.bendRecords, Bends()->RecCount());
        EXPECT_EQ(Bends()->RecCount(), Bends()->Count()) << "no bend is left pending";
        EXPECT_EQ(Rows("STEST.DBF", "ENDNAM").back(), c.linkToA ? "A" : Rows("KTEST.DBF", "KNAM").back());
        EXPECT_EQ(0, Press(mode, 300, 200, 1));
        EXPECT_EQ(pipes + 1 + c.linkToA + c.linkFromA, Pipes()->RecCount());
        if (c.linkFromA) {
            EXPECT_EQ("A B", Rows("STEST.DBF", "ANFNAM ENDNAM").back());
        }
        x += 1000;
    }
}

// A copy of a template takes its local ID from the template: the counter
// of new local IDs the user set stays where it was, while a link made
// without template draws from it.
TEST_F(LinkInputTest, ACopyDrawsNoLocalIdFromTheUsersCounter)
{
    std::snprintf(gNewObjPrefs.StrangNo, sizeof gNewObjPrefs.StrangNo, "Q5");
    auto& pipeMode = dynamic_cast<CStrInputMode&>(*gModes.OpModes[LEIMNGR]);
    ASSERT_EQ(0, pipeMode.CreateStr(Kno(1), Kno(2), nullptr, nullptr, nullptr));
    const std::string drawn = gNewObjPrefs.StrangNo;
    EXPECT_NE("Q5", drawn) << "a new link draws from the counter";
    auto* templ = dynamic_cast<CKyxDrawObj*>(Pipes()->GetObj(1));
    ASSERT_EQ(0, pipeMode.CreateStr(Kno(2), Kno(3), nullptr, nullptr, templ));
    EXPECT_EQ(drawn, gNewObjPrefs.StrangNo) << "the copy leaves the counter alone";
    const std::vector<std::string> ids = Rows("STEST.DBF", "STRANGNR");
    ASSERT_EQ(3u, ids.size());
    EXPECT_EQ("S9-A", ids[2]);
    EXPECT_NE("S9", ids[1]);
}

// A link type without bends joins two nodes the same way; released on a
// pipe it finds nothing, as valves are no links a node is inserted into.
TEST_F(LinkInputTest, AValveJoinsTwoNodesAndSplitsNoPipe)
{
    mNetz->CloseNetwork();
    OpenNet('W',
            {NodeRow("A", 50, 200), NodeRow("B", 300, 200), NodeRow("C", 50, 390), NodeRow("D", 150, 390)}, {},
            {{"STEST.DBF", kPipeFields, {"('C', 'D', 3, 4, 0, 100.0, 'X', 'S9', 150)"}},
             {"YTEST.DBF", kBendFields, {"(1, 1, '', 100.0, 395.0)"}},
             {"VTEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); ZOLVEXID C(20)",
              {"('A', 'B', 1, 2, 'V1')"}}});
    SetOpMode(VENMNGR);
    ASSERT_EQ(VENMNGR, gModes.CurOpMode);
    ASSERT_EQ(nullptr, dynamic_cast<CStrKniInputMode*>(gModes.CurMode)) << "valves take no bends";
    ShowNodes();
    COpMode& mode = *gModes.CurMode;
    ASSERT_EQ(0, Press(mode, 300, 200, 0));
    ASSERT_EQ(0, Press(mode, 150, 390, 0));
    EXPECT_EQ(Rows("VTEST.DBF", "ANFNAM ENDNAM"), (std::vector<std::string>{"A B", "B D"}));
    const size_t traced = TraceText().size();
    gStatusBarTextId = 0;
    ASSERT_EQ(0, Press(mode, 300, 200, 0));
    EXPECT_EQ(-1, Press(mode, 88, 394, 0)) << "on X between C and its bend";
    EXPECT_EQ(1694, gStatusBarTextId);
    EXPECT_EQ(std::string::npos, TraceText().find("ein Knoten eingef", traced)) << "no question 1398";
    EXPECT_EQ(4, Nodes()->RecCount());
    EXPECT_EQ(1, Pipes()->RecCount());
    EXPECT_EQ(2u, Rows("VTEST.DBF", "ANFNAM").size());
}

// A house network from the start, so that the house tables are there when
// the house-pipe mode starts: the nodes A and B and the supply pipe X from
// C to D as above, the house pipe H from C through its bend at (100, 300)
// to D, one house connection on X at (120, 390) and a house node far
// away.
class HouseLinkInputTest : public LinkInputTest {
protected:
    // With `stacked`, a node E, a meter and a house lie at the house
    // connection HA1 (120, 390) too.
    void OpenHouseNet(bool stacked = false)
    {
        gOptn.DisableHAAboveScale = 0; // house objects at every scale
        mNetz->CloseNetwork();
        std::vector<std::string> nodes = {NodeRow("A", 50, 200), NodeRow("B", 300, 200), NodeRow("C", 50, 390),
                                          NodeRow("D", 150, 390)};
        std::vector<zlxtest::DbfSpec> tables = {
            {"STEST.DBF", kPipeFields, {"('C', 'D', 3, 4, 0, 100.0, 'X', 'S9', 150)"}},
            {"YTEST.DBF", kBendFields, {"(1, 1, '', 100.0, 395.0)"}},
            {"STEST.CON", "ANFNAM C(20); ENDNAM C(20); RORL N(12,3)", {"('C', 'D', 100.0)"}},
            {"YTEST.CON", kBendFields, {"(1, 1, '', 100.0, 300.0)"}},
            {"KTEST.CON", "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)", {"('HK1', 380.0, 20.0, 'HK1')"}},
            {"HTEST.CON",
             "CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)",
             {"(2, 1, 1, 120.0, 390.0, 'HA1')"}}};
        if (stacked) {
            nodes.push_back(NodeRow("E", 120, 390));
            tables.push_back({"MTEST.CON", "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3)",
                              {"('', 0, 120.0, 390.0)"}});
            tables.push_back({"HTEST.DBF", "KNOTENNAME C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3)",
                              {"('E', 5, 120.0, 390.0)"}});
        }
        OpenNet('W', nodes, {}, std::move(tables));
        mNetz->mLengthInMetres = 1;
        auto* house = dynamic_cast<CStrObj*>(mNetz->Obj(HLEIMNGR)->GetObj(1));
        ASSERT_NE(nullptr, house);
        ASSERT_EQ(0, house->mStart.SetKno(Kno(3)));
        ASSERT_EQ(0, house->mEnd.SetKno(Kno(4)));
        SetOpMode(HLEIMNGR);
        ASSERT_EQ(HLEIMNGR, gModes.CurOpMode) << "the house-pipe mode starts on a house network";
        ShowNodes();
        for (uint16_t m : {HLEIMNGR, PIPECONMNGR, HKNOMNGR, METERMNGR, HAUMNGR})
            if (CKyxObjArr* objs = mNetz->Obj(m))
                objs->SetVisibles(0, 0);
    }
    CKyxObjArr* HousePipes() { return mNetz->Obj(HLEIMNGR); }
};

// Released on the supply pipe, the house pipe asks 2657 and, on OK, ends at
// a new house connection placed there.
TEST_F(HouseLinkInputTest, AHousePipeReleasedOnASupplyPipeEndsAtANewHouseConnection)
{
    OpenHouseNet();
    ASSERT_FALSE(HasFatalFailure());
    COpMode& mode = *gModes.CurMode;
    const size_t traced = TraceText().size();
    ASSERT_EQ(0, Press(mode, 50, 200, 0));
    ASSERT_EQ(0, Press(mode, 80, 390, 0));
    EXPECT_NE(std::string::npos, TraceText().find("ist eine Versorgungsleitung", traced)) << "text 2657 asked";
    ASSERT_EQ(2, HousePipes()->RecCount()) << TraceText().substr(traced);
    EXPECT_EQ(2, mNetz->Obj(PIPECONMNGR)->RecCount()) << "the new house connection";
    auto* pipe = dynamic_cast<CStrObj*>(HousePipes()->GetObj(2));
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(mNetz->Obj(PIPECONMNGR)->GetObj(2), pipe->EndKno()) << "the connection is the house pipe's end";
    double x = 0, y = 0;
    std::istringstream(Rows("HTEST.CON", "XRECHTS YHOCH").back()) >> x >> y;
    // On X between C and X's bend at (100, 395), near the release: the
    // offset is taken along the part as drawn between the node boxes, so
    // the place moves with the boxes' widths by a fraction of a unit.
    EXPECT_NEAR(80.0, x, 0.5);
    EXPECT_NEAR(390.0 + (x - 50.0) / 10.0, y, 0.02) << "on X between C and X's bend at (100, 395)";
}

// Where a house connection, a meter, a house and a node lie at one place,
// each of which a search there finds, a house pipe released there ends at
// the house connection: no question, no new connection, no split.
TEST_F(HouseLinkInputTest, AHouseConnectionWinsOverAMeterAHouseAndANodeAtItsPlace)
{
    OpenHouseNet(true);
    ASSERT_FALSE(HasFatalFailure());
    const CWorldPoint at(120, 390);
    for (uint16_t m : {PIPECONMNGR, METERMNGR, HAUMNGR, KNOMNGR}) {
        CKyxObjArr* objs = mNetz->Obj(m);
        ASSERT_TRUE(objs && objs->Count() > 0) << "manager " << m;
        EXPECT_NE(nullptr, objs->SearchByPosition(&at, -1, 0, -1)) << "manager " << m << " has an object there";
    }
    COpMode& mode = *gModes.CurMode;
    const size_t traced = TraceText().size();
    ASSERT_EQ(0, Press(mode, 300, 200, 0));
    ASSERT_EQ(0, Press(mode, 120, 390, 0));
    EXPECT_EQ(std::string::npos, TraceText().find("ist eine Versorgungsleitung", traced)) << "no question 2657";
    ASSERT_EQ(2, HousePipes()->RecCount()) << TraceText().substr(traced);
    EXPECT_EQ(1, mNetz->Obj(PIPECONMNGR)->RecCount()) << "no new house connection";
    EXPECT_EQ(1, Pipes()->RecCount()) << "no split of X";
    auto* pipe = dynamic_cast<CStrObj*>(HousePipes()->GetObj(2));
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(mNetz->Obj(PIPECONMNGR)->GetObj(1), pipe->EndKno()) << "the house pipe ends at HA1";
}

// A house pipe released on a house pipe splits it there and ends at the
// split's house node, which bears the same number as the start node B in
// the supply network; the split's second house pipe takes H's bend behind
// the split and none of the bends pending for the drawn house pipe.
TEST_F(HouseLinkInputTest, TheSplitsSecondHousePipeTakesNoPendingBends)
{
    OpenHouseNet();
    ASSERT_FALSE(HasFatalFailure());
    COpMode& mode = *gModes.CurMode;
    ASSERT_EQ(0, Press(mode, 300, 200, 0));
    ASSERT_EQ(0, Press(mode, 250, 300, 0, true));
    ASSERT_EQ(0, Press(mode, 200, 320, 0, true));
    ASSERT_EQ(0, Press(mode, 75, 345, 0)) << "on H between C and its bend";
    ASSERT_EQ(2, mNetz->Obj(HKNOMNGR)->RecCount()) << "the split's house node";
    ASSERT_EQ(3, HousePipes()->RecCount()) << "the split's second house pipe and the drawn one";
    const std::vector<std::string> ends = Rows("STEST.CON", "ANFNAM ENDNAM");
    const std::string node = Rows("KTEST.CON", "KNAM")[1];
    EXPECT_EQ(ends, (std::vector<std::string>{"C " + node, node + " D", "B " + node}));
    EXPECT_EQ(Rows("YTEST.CON", "SNUM KNICKNO XRECHTS YHOCH"),
              (std::vector<std::string>{"2 1 100.0 300.0", "3 1 250.0 300.0", "3 2 200.0 320.0"}));
}

// A hydrant clicked on the house pipe H, where no supply pipe lies, comes
// in as a house pipe valve while the house-pipe-valve table is open, and
// the mode keeps that type for the next press.
TEST_F(HouseLinkInputTest, AHydrantOnAHousePipeBecomesAHousePipeValve)
{
    OpenHouseNet();
    ASSERT_FALSE(HasFatalFailure());
    SetOpMode(d_None);
    const char* valveFields = "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0)";
    zlxtest::WriteDbfTables(mDir, {{"DTEST.DBF", valveFields, {}}, {"DTEST.CON", valveFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    int loaded = 0;
    ASSERT_EQ(0, PrepareMngrLoad(HPIPEVALVEMNGR, 1, 0, &loaded)) << TraceText();
    SetOpMode(HYSMNGR);
    ASSERT_EQ(HYSMNGR, gModes.CurOpMode) << TraceText();
    COpMode& mode = *gModes.CurMode;
    const size_t traced = TraceText().size();
    // Halfway between C (50, 390) and H's bend at (100, 300).
    EXPECT_EQ(0, Press(mode, 75, 345, 0)) << TraceText().substr(traced);
    EXPECT_EQ(0, mNetz->Obj(HYSMNGR)->Count()) << "no hydrant";
    EXPECT_EQ(1, mNetz->Obj(HPIPEVALVEMNGR)->Count()) << TraceText().substr(traced);
    EXPECT_EQ(HPIPEVALVEMNGR, mode.mMngr) << "the swap stays for later presses";
}

} // namespace
