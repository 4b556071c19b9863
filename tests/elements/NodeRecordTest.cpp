// Nodes read from their records: the symbol code with its +100 variant,
// the marks of the calculation mode and the inflow by medium, bend nodes
// and their display class, a node in a foreign manager, and the report of
// nodes without a name (asked once per network, logged when unattended).
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"

#include <string>
#include <thread>

namespace {

class NodeRecordTest : public ElementsFixture {
protected:
    uint32_t State(int n) { return Kno(n)->mKnoState.load(); }
};

struct RecordCase {
    char medium;
    std::string row;
    int symbol;
    bool bit24;
    bool inflow;
    bool flowUnknown;
    bool pressFixed;
    int displayClass;
};

TEST_F(NodeRecordTest, StateWordFollowsTheRecord)
{
    const RecordCase cases[] = {
        {'W', NodeRow("K1", 0, 0, 0, "", "", false, 123), 23, true, false, false, false, 3},
        {'W', NodeRow("K1", 0, 0, 0, "", "", false, 99), 99, false, false, false, false, 3},
        {'W', NodeRow("K1", 0, 0, 2.5, "?", "!", false, 0), 0, false, true, true, true, 3},
        {'W', NodeRow("K1", 0, 0, -1, "x?", "x!", true, 7), 7, false, false, false, false, 0},
        // Electric networks know neither inflow nor the status marks.
        {'E', NodeRow("K1", 0, 0, 2.5, "?", "!", false, 0), 0, false, false, false, false, 3},
        // S networks keep the status marks but not the inflow.
        {'S', NodeRow("K1", 0, 0, 2.5, "?", "!", false, 0), 0, false, false, true, true, 3},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.medium) + " " + c.row);
        OpenNet(c.medium, {c.row}, {});
        if (HasFatalFailure())
            return;
        const uint32_t s = State(1);
        EXPECT_EQ(c.symbol, Kno(1)->SymbolCode());
        EXPECT_EQ(c.bit24, (s & KNOSTATE_SYMBOL100) != 0);
        EXPECT_EQ(c.inflow, (s & KNOSTATE_INFLOW) != 0);
        EXPECT_EQ(c.flowUnknown, (s & KNOSTATE_FLOWUNKNOWN) != 0);
        EXPECT_EQ(c.pressFixed, (s & KNOSTATE_PRESSFIXED) != 0);
        EXPECT_EQ(c.displayClass != 0, (s & KNOSTATE_KNICK) == 0);
        EXPECT_EQ(c.medium == 'S' ? 0 : 503, Kno(1)->EditDlgNo(0));
        CFldRef** page = Kno(1)->DlgFldList1();
        if (c.medium == 'E') {
            ASSERT_NE(nullptr, page);
            EXPECT_STREQ("EXPOP", page[0]->Name());
            EXPECT_STREQ("EXPOQ", page[1]->Name());
            EXPECT_EQ(nullptr, page[2]);
        } else {
            EXPECT_EQ(nullptr, page);
        }
        mNetz->CloseNetwork();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

// Outside opening and pasting the display class changes only when the
// bend-node column changed.
TEST_F(NodeRecordTest, ChangedKnickSetsTheClassOutsideOpening)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 10, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    CKnoObj* kno = Kno(1);
    kno->SetDisplayClass(2);
    kno->ReadRec();
    EXPECT_EQ(2, kno->DisplayClass()) << "unchanged record keeps the class";
    kno->SetLogical(KNOFLDKNICK, 1);
    ASSERT_GE(kno->FlushRec(), 0);
    kno->ReadRec();
    EXPECT_EQ(0, kno->DisplayClass());
    kno->SetLogical(KNOFLDKNICK, 0);
    ASSERT_GE(kno->FlushRec(), 0);
    kno->ReadRec();
    EXPECT_EQ(3, kno->DisplayClass());
}

// A node object in another manager is an internal error under the node
// module's name and reads no symbol; a house node never reads one either.
TEST_F(NodeRecordTest, ForeignManagerReportsAndReadsNoSymbol)
{
    OpenNet('W', {NodeRow("K1", 0, 0, 0, "?", "", false, 5)}, {});
    ASSERT_FALSE(HasFatalFailure());
    CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
    ASSERT_EQ(0, db->ReadRec(0) < 0);
    for (uint16_t mngr : {HKNOMNGR, LEIMNGR}) {
        ASSERT_NE(nullptr, mNetz->Obj(mngr)) << mngr;
        CKnoObj stray(mNetz->Obj(mngr));
        stray.ReadFromDB(db);
        EXPECT_EQ(0, stray.SymbolCode()) << mngr;
        EXPECT_FALSE(stray.HasState(KNOSTATE_FLOWUNKNOWN)) << mngr;
    }
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("File \"KYXKNO\" Line 78")) << trace;
}

TEST_F(NodeRecordTest, ActivateGivesTheFirstNodeTheStandardClass)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 10, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    mNetz->Data()->mKnoDisplayClass = 0;
    Kno(1)->SetDisplayClass(0);
    Kno(1)->Activate();
    EXPECT_EQ(3, Kno(1)->DisplayClass());
    EXPECT_EQ(3, mNetz->Data()->mKnoDisplayClass);
    EXPECT_TRUE(Kno(1)->HasState(KNOSTATE_SHOWN | KNOSTATE_ACTIVE));
    // A digitized second node in a network of mini nodes becomes a mini node.
    mNetz->Data()->mKnoDisplayClass = 2;
    gDigiInput = 1;
    Kno(2)->Activate();
    gDigiInput = 0;
    EXPECT_EQ(2, Kno(2)->DisplayClass());
}

// Two nameless nodes: the trace names both, the question comes once, and
// its second answer stops further questions for this network.
TEST_F(NodeRecordTest, BlankNameIsAskedOncePerNetwork)
{
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::ClearScriptedAnswers();
    kit::PushScriptedAnswer(1); // do not warn again
    kit::TakeQuestionLog();
    OpenNet('W', {NodeRow("", 0, 0), NodeRow(" ", 10, 0), NodeRow("K3", 20, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, mNetz->Data()->mBlankNameAsked.load());
    const std::string trace = TraceText();
    size_t lines = 0;
    for (size_t p = trace.find("Knoten ohne Namen"); p != std::string::npos; p = trace.find("Knoten ohne Namen", p + 1))
        ++lines;
    EXPECT_GE(lines, 2u) << trace;
    size_t questions = 0;
    for (size_t p = trace.find("Ask4 Dlog"); p != std::string::npos; p = trace.find("Ask4 Dlog", p + 1))
        ++questions;
    EXPECT_EQ(1u, questions) << trace;
    kit::ClearScriptedAnswers();
}

// Unattended, the report goes to the current protocol and nothing is asked.
TEST_F(NodeRecordTest, BlankNameUnattendedGoesToTheProtocol)
{
    OpenNet('W', {NodeRow("K1", 0, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    const size_t before = TraceText().size();
    gUnattendedRun = 1;
    CLogFile log(1, 0, 0);
    CheckBlankKnoName(KNOMNGR, 1, "  ");
    CheckBlankKnoName(KNOMNGR, 1, "K1");
    gUnattendedRun = 0;
    const std::string path = log.MainPath();
    log.Close();
    const std::string text = zlxtest::ScratchDir::read(path);
    size_t lines = 0;
    for (size_t p = text.find("Knoten ohne Namen"); p != std::string::npos; p = text.find("Knoten ohne Namen", p + 1))
        ++lines;
    EXPECT_EQ(1u, lines) << text;
    EXPECT_EQ(0, mNetz->Data()->mBlankNameAsked.load());
    EXPECT_EQ(std::string::npos, TraceText().find("Ask4 Dlog", before));
}

// A standard box fitted to a long name is wider than the state word's 8
// bits can hold: the full half width is kept and given to worker threads.
TEST_F(NodeRecordTest, FittedBoxKeepsItsFullHalfWidth)
{
    OpenNet('W', {NodeRow("ABCDEFGHIJKLMNOPQRST", 0, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.SizeStdKnoToFit = 1;
    gOptnGraf.NewSymbols = 0;
    gOptnGraf.AllNodesAsCircle = 0;
    gSize.KnoSymW = 20;
    gSize.CharWidth = 40;
    gSize.LineWidth = 1;
    Kno(1)->SetDisplayClass(3);
    const int expected = (6 + 20 * 40) / 2; // raised edge 6, 20 characters
    ASSERT_GT(expected, 255);
    EXPECT_EQ(expected, Kno(1)->SymWidth());
    EXPECT_EQ(uint32_t(expected) & KNOSTATE_FITHALFW, State(1) & KNOSTATE_FITHALFW);
    int onWorker = 0;
    std::thread worker([&] { onWorker = Kno(1)->SymWidth(); });
    worker.join();
    EXPECT_EQ(expected, onWorker);
    // Without the option the standard half width.
    gOptnGraf.SizeStdKnoToFit = 0;
    EXPECT_EQ(10, Kno(1)->SymWidth());
}

} // namespace
