// The linked node editor over the sample network: a pipe editor linked by
// the end node moves the node editor to each pipe's end node, a node left
// out by the node editor's filter leaves it where it is, a closed node
// editor drops the link at the next move; the command's messages; and the
// editor's answer to a new consumer.
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiSlave.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "tests/editor/EditorFixture.h"

#include <string>
#include <vector>

namespace {

// The sample's pipes run K1-K2, K2-K3, K3-K4, K4-K5, K5-K6, K6-K1, K4-K7;
// the nodes K1 .. K7 are records 0 .. 6.
const std::vector<int32_t> kStartNodeRec = {0, 1, 2, 3, 4, 5, 3};
const std::vector<int32_t> kEndNodeRec = {1, 2, 3, 4, 5, 0, 6};

class EdiSlaveTest : public EditorFixture {
protected:
    CEdiWin* Open(int type)
    {
        EXPECT_EQ(0, OpenEdiWinNew(type, 0, 1, 1));
        auto* win = GetCurEdiWin();
        EXPECT_NE(nullptr, win);
        EXPECT_EQ(type, win ? win->ObjType() : 0);
        return win;
    }
    static int32_t CurRec(CEdiWin* win) { return win->mView->LineToRecNo(win->mView->mCurLine); }
};

} // namespace

TEST_F(EdiSlaveTest, APipeEditorLinkedByEitherEndMovesTheNodeEditorToThatNodeInColumnZero)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterEdiWin();
    for (int side : {0, 2}) {
        CEdiWin* nodes = Open(KNOMNGR);
        CEdiWin* pipes = Open(LEIMNGR);
        ASSERT_TRUE(nodes && pipes);
        ASSERT_EQ(0, pipes->SetSlave(nodes, side));
        const auto& expected = side == 0 ? kStartNodeRec : kEndNodeRec;
        // Every step below moves the pipe editor to another line.
        pipes->SetCurCell(6, 0);
        for (int32_t line = 0; line < int32_t(expected.size()); ++line) {
            nodes->SetCurCell(0, 3, 1);
            pipes->SetCurCell(line, 0);
            EXPECT_EQ(expected[size_t(line)], CurRec(nodes)) << side << " " << line;
            EXPECT_EQ(0, nodes->mCurClmn) << line;
        }
        // The cursor keys move the slave too.
        pipes->SetCurCell(0, 0);
        pipes->MoveCurCell(K_DOWN, 0);
        EXPECT_EQ(expected[1], CurRec(nodes));
        gSubWinMgr.CloseSubByWin(pipes, 1);
        gSubWinMgr.CloseSubByWin(nodes, 1);
    }
}

TEST_F(EdiSlaveTest, ANodeFilteredOutLeavesTheNodeEditorAndAClosedNodeEditorDropsTheLink)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterEdiWin();
    CEdiWin* nodes = Open(KNOMNGR);
    CEdiWin* pipes = Open(LEIMNGR);
    ASSERT_TRUE(nodes && pipes);
    // The node editor shows every node but K7 (record 6).
    nodes->mView->mRecArr = {0, 1, 2, 3, 4, 5};
    nodes->mView->mFilterOn = 1;
    ASSERT_EQ(0, pipes->SetSlave(nodes, 2));
    pipes->SetCurCell(3, 0); // K4-K5: K5 is line 4
    EXPECT_EQ(4, nodes->mView->mCurLine);
    pipes->SetCurCell(6, 0); // K4-K7: K7 is filtered out
    EXPECT_EQ(4, nodes->mView->mCurLine);
    EXPECT_EQ(nodes, pipes->mSlave);

    gSubWinMgr.CloseSubByWin(nodes, 1);
    pipes->SetCurCell(0, 0);
    EXPECT_EQ(nullptr, pipes->mSlave);
}

TEST_F(EdiSlaveTest, TheLinkCommandAsksPipesForTheNodeAndRefusesTheNodeEditorItself)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterEdiWin();
    (void)kit::TakeQuestionLog();
    CEdiWin* pipes = Open(LEIMNGR);
    ASSERT_NE(nullptr, pipes);
    CEdiWin* nodes = Open(KNOMNGR);
    ASSERT_NE(nullptr, nodes);
    // A node editor itself cannot be linked: text 1615.
    EXPECT_EQ(-1, LinkNodeEdiWin());
    EXPECT_EQ(nullptr, nodes->mSlave);

    // Unattended, the question is answered by its first button: the start
    // node.
    SetCurEdiWin(pipes);
    pipes->SetCurCell(3, 0); // K4-K5
    EXPECT_EQ(0, LinkNodeEdiWin());
    CEdiWin* slave = pipes->mSlave;
    ASSERT_NE(nullptr, slave);
    EXPECT_EQ(KNOMNGR, slave->ObjType());
    EXPECT_EQ(0, pipes->mSlaveLink);
    EXPECT_EQ(3, CurRec(slave));
    (void)kit::TakeQuestionLog();
}

TEST_F(EdiSlaveTest, ANewConsumerPutsTheCurrentConsumerEditorOnTheNewLastRecordWithTheFilterOff)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterEdiWin();
    OpenEdiForInputMenu(ABNMNGR);
    CEdiWin* consumers = GetCurEdiWin();
    ASSERT_NE(nullptr, consumers);
    ASSERT_EQ(ABNMNGR, consumers->ObjType());
    // The window asked for from the menu has the keyboard: what is typed
    // next goes into it.
    ASSERT_NE(NULL_WIN, consumers->mWin);
    EXPECT_EQ(consumers->mWin, xvt_scr_get_focus_vobj());
    const int32_t last = Table(ABNMNGR)->RecCount() - 1;
    ASSERT_GT(last, 0);
    consumers->mView->mRecArr = {0};
    consumers->mView->mFilterOn = 1;
    consumers->SetCurCell(0, 2, 1);

    gOptnEdi.NewObj = 0;
    EdiNewObjInput(ABNMNGR);
    EXPECT_EQ(1, consumers->mView->mFilterOn);
    EXPECT_EQ(0, CurRec(consumers));

    gOptnEdi.NewObj = 1;
    EdiNewObjInput(ABNMNGR);
    EXPECT_EQ(0, consumers->mView->mFilterOn);
    EXPECT_EQ(last, CurRec(consumers));
    // The editor showed the type already: the new record is edited in the
    // column the user was in, as for the record before it.
    EXPECT_EQ(2, consumers->mCurClmn);
    EXPECT_EQ(consumers, GetCurEdiWin());
}
