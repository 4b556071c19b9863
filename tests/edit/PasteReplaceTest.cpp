// The paste with replacement over a water network whose nodes and pipe
// carry ZOLVEX IDs, paste states and modification stamps. Blocks are
// written from the network's own objects (a field changed for the block
// and put back), so every pasted object finds its counterpart by its
// identifier. Paste states are read back with python3-dbfread.
#include "tests/edit/ClipPasteFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WindowHooks.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/PasteReplace.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/views/TextWin.h"
#include "platform/kit/App.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kIdFields = "; ZOLVEXID C(20); PASTESTATE C(2); LASTMODI C(14)";

class PasteReplaceTest : public ClipPasteFixture {
protected:
    void SetUp() override
    {
        ClipPasteFixture::SetUp();
        mSaved = gClipOptn;
        gClipOptn = ClipOptn{};
    }
    void TearDown() override
    {
        gClipOptn = mSaved;
        ClipPasteFixture::TearDown();
    }
    // K1 .. K4 (N1 .. N4), the pipe P1 from K1 to K2; states and stamps as
    // given per node.
    void OpenIds(const std::vector<std::string>& states = {"", "", "", ""})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        const std::string nodeFields = std::string(kNodeFields) + kIdFields;
        const std::string pipeFields = std::string(kPipeFields) + kIdFields;
        std::vector<std::string> nodes;
        for (int i = 1; i <= 4; ++i) {
            std::string name = "K";
            name += std::to_string(i);
            std::string row = NodeRow(name, 100.0 * i, 100);
            row.pop_back();
            row.append(", 'N").append(std::to_string(i)).append("', '");
            row.append(states[size_t(i - 1)]).append("', '20240101120000')");
            nodes.push_back(row);
        }
        zlxtest::WriteDbfTables(
            mDir, {
                      {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                      {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                      {"KTEST.DBF", nodeFields, nodes},
                      {"STEST.DBF", pipeFields, {"('K1', 'K2', 1, 2, '', 'P1', '', '20240101120000')"}},
                  });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        SetView();
        gSize.UnitX = 2;
        gApplWin.GrafRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        gApplWin.UseRect = gApplWin.GrafRect;
        ASSERT_EQ(0, CreateOpModes());
    }
    static void Set(CGraficObjwDB* obj, const char* field, const char* text)
    {
        CFldRef ref(field);
        ASSERT_EQ(obj->SetStr(ref, text), 0);
    }
    static std::string Get(CGraficObjwDB* obj, const char* field)
    {
        CFldRef ref(field);
        char text[256] = {};
        obj->GetStr(ref, text);
        std::string s = text;
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    // The block of nodes 1, 2 and pipe 1 after edit() changed the network,
    // which is then put back by undo().
    std::string EditedBlock(const std::function<void()>& edit, const std::function<void()>& undo)
    {
        edit();
        std::string block = Block({{KNOMNGR, {1, 2}}, {LEIMNGR, {1}}});
        undo();
        return block;
    }
    ClipOptn mSaved;
};

// Pasted back into its source with the defaults, a block inserts and
// overwrites nothing (identifiers found, nothing later); a plain paste of
// the same block inserts and never deletes, whatever the options say.
TEST_F(PasteReplaceTest, ABlockPastedBackWithTheDefaultsChangesNothing)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    const std::string block = Block({{KNOMNGR, {1, 2}}, {LEIMNGR, {1}}});
    ASSERT_EQ(PasteClipBlock(block, 1), 0);
    EXPECT_EQ(Count(KNOMNGR), 4);
    EXPECT_EQ(Count(LEIMNGR), 1);
    EXPECT_EQ(gPasteState.Inserted, 0);
    EXPECT_EQ(gPasteState.Overwritten, 0);

    gClipOptn.ReplDelMissingElements = 1;
    ASSERT_EQ(PasteClipBlock(block, 0), 0);
    EXPECT_EQ(Count(KNOMNGR), 6);
    EXPECT_EQ(Count(LEIMNGR), 2);
    for (int n = 1; n <= Count(KNOMNGR); ++n)
        EXPECT_FALSE(Kno(n)->IsDeleted()) << n;
}

// With the modification date compared, equal stamps overwrite nothing; a
// later stamp overwrites the data but keeps the node's name (an
// identifying field).
TEST_F(PasteReplaceTest, OnlyALaterStampOverwritesAndTheNameIsKept)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    gClipOptn.ReplModifiedOnly = 0;
    const auto edit = [this](const char* stamp) {
        return EditedBlock(
            [&] {
                Set(Kno(1), "ZUFLUSS", "7.5");
                Set(Kno(1), "KNAM", "RENAMED");
                Set(Kno(1), "LASTMODI", stamp);
            },
            [&] {
                Set(Kno(1), "ZUFLUSS", "0");
                Set(Kno(1), "KNAM", "K1");
                Set(Kno(1), "LASTMODI", "20240101120000");
            });
    };
    ASSERT_EQ(PasteClipBlock(edit("20240101120000"), 1), 0);
    EXPECT_EQ(gPasteState.Overwritten, 0);
    EXPECT_EQ(std::stod(Get(Kno(1), "ZUFLUSS")), 0.0);

    ASSERT_EQ(PasteClipBlock(edit("20240101120001"), 1), 0);
    EXPECT_EQ(gPasteState.Overwritten, 1);
    EXPECT_EQ(gPasteState.Inserted, 0);
    EXPECT_EQ(std::stod(Get(Kno(1), "ZUFLUSS")), 7.5);
    EXPECT_EQ(Get(Kno(1), "KNAM"), "K1");
    EXPECT_EQ(Get(Kno(1), "PASTESTATE"), "U");
    EXPECT_EQ(Count(KNOMNGR), 4);
}

// Two pasted records replace the existing ones: each is rewritten in
// place (no internal error), the file holds the pasted values and the
// kept names and identifiers, and the other records are untouched.
TEST_F(PasteReplaceTest, ReplacedRecordsAreWrittenAndReadBack)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    gClipOptn.ReplModifiedOnly = 0;
    gClipOptn.ReplModiDate = 0;
    const std::string block = EditedBlock(
        [&] {
            Set(Kno(1), "ZUFLUSS", "7.5");
            Set(Kno(2), "ZUFLUSS", "-2.25");
            Set(Kno(2), "KNAM", "OTHER");
        },
        [&] {
            Set(Kno(1), "ZUFLUSS", "0");
            Set(Kno(2), "ZUFLUSS", "0");
            Set(Kno(2), "KNAM", "K2");
        });
    const size_t traced = TraceText().size();
    ASSERT_EQ(PasteClipBlock(block, 1), 0);
    EXPECT_EQ(gPasteState.Overwritten, 3) << "both nodes and the pipe";
    EXPECT_EQ(gPasteState.Inserted, 0);
    const std::string trace = TraceText().substr(traced);
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("KTEST.DBF", "ZUFLUSS"), (std::vector<std::string>{"7.5", "-2.25", "0.0", "0.0"}));
    EXPECT_EQ(Column("KTEST.DBF", "KNAM"), (std::vector<std::string>{"'K1'", "'K2'", "'K3'", "'K4'"}));
    EXPECT_EQ(Column("KTEST.DBF", "ZOLVEXID"), (std::vector<std::string>{"'N1'", "'N2'", "'N3'", "'N4'"}));
}

// A pipe whose end node changed comes in as a new pipe; the old one stays
// with paste state "N".
TEST_F(PasteReplaceTest, APipeWithAnotherEndNodeComesInAsANewPipe)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    auto* pipe = dynamic_cast<CGraficObjwDB*>(Pipe(1));
    const std::string block =
        EditedBlock([&] { Set(pipe, "ENDNAM", "K3"); }, [&] { Set(pipe, "ENDNAM", "K2"); });
    ASSERT_EQ(PasteClipBlock(block, 1), 0);
    EXPECT_EQ(gPasteState.ChangedEndNodes, 1);
    ASSERT_EQ(Count(LEIMNGR), 2);
    EXPECT_FALSE(Pipe(1)->IsDeleted());
    EXPECT_EQ(Get(pipe, "PASTESTATE"), "N");
    EXPECT_EQ(Get(Pipe(2), "PASTESTATE"), "I");
    EXPECT_EQ(Count(KNOMNGR), 4) << "the pasted end nodes are the existing ones";
}

// A preflight that would delete: only PASTESTATE changes ("U" for the
// node that would be overwritten, "D" for those that would be deleted),
// nothing is inserted or deleted, and the summary is text 3167.
TEST_F(PasteReplaceTest, APreflightChangesOnlyThePasteStates)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    gClipOptn.ReplModifiedOnly = 0;
    gClipOptn.ReplModiDate = 0;
    gClipOptn.ReplPreflightOnly = 1;
    gClipOptn.ReplDelMissingElements = 1;
    kit::TakeQuestionLog();
    ASSERT_EQ(PasteClipBlock(Block({{KNOMNGR, {1}}}), 1), 0);
    EXPECT_EQ(Count(KNOMNGR), 4);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(Kno(n)->IsDeleted()) << n;
    const std::vector<std::string> shown = kit::TakeQuestionLog();
    ASSERT_FALSE(shown.empty());
    const std::string preflight = GetStr1(3167);
    EXPECT_NE(shown.back().find(preflight.substr(0, preflight.find(':'))), std::string::npos) << shown.back();
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("KTEST.DBF", "PASTESTATE"), (std::vector<std::string>{"'U'", "'D'", "'D'", "'D'"}));
    EXPECT_EQ(Column("KTEST.DBF", "ZUFLUSS"), (std::vector<std::string>{"0.0", "0.0", "0.0", "0.0"}));
    EXPECT_EQ(Column("STEST.DBF", "PASTESTATE"), (std::vector<std::string>{"'D'"}));
}

// Deleting what the paste did not touch, only among objects with a paste
// state from before: K3 (state "U") goes, K4 (never touched) stays, and K2
// keeps its pipe (a node with attached objects is not deleted).
TEST_F(PasteReplaceTest, DeletingSparesObjectsWithoutAnEarlierStateAndNodesWithPipes)
{
    OpenIds({"", "U", "U", ""});
    if (HasFatalFailure())
        return;
    gClipOptn.ReplDelMissingElements = 1;
    gClipOptn.ReplDelOnlyIfPastState = 1;
    ASSERT_EQ(PasteClipBlock(Block({{KNOMNGR, {1}}}), 1), 0);
    EXPECT_FALSE(Kno(1)->IsDeleted());
    EXPECT_FALSE(Kno(2)->IsDeleted());
    EXPECT_TRUE(Kno(3)->IsDeleted());
    EXPECT_FALSE(Kno(4)->IsDeleted());
    EXPECT_FALSE(Pipe(1)->IsDeleted());
}

// Records without identifier: the question comes once per paste; skip
// inserts nothing, and a second paste asks again.
TEST_F(PasteReplaceTest, TheIdentifierQuestionComesOncePerPaste)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    const auto blank = [this](int n) { Set(Kno(n), "ZOLVEXID", ""); };
    blank(3);
    blank(4);
    const std::string block = Block({{KNOMNGR, {3, 4}}});
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0);
    ASSERT_EQ(PasteClipBlock(block, 1), 0);
    EXPECT_EQ(Count(KNOMNGR), 4);
    const std::string question = GetStr1(3263);
    const auto asked = [&question] {
        int n = 0;
        for (const std::string& s : kit::TakeQuestionLog())
            n += s.find(question.substr(0, 10)) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(asked(), 1);
    kit::PushScriptedAnswer(2);
    ASSERT_EQ(PasteClipBlock(block, 1), 0);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(Count(KNOMNGR), 6) << "insert takes both records without a match";
}

// A node whose identifier is unknown here is matched by its position
// only with ReplNodesOnSamePos; otherwise it comes in as a new node.
TEST_F(PasteReplaceTest, NodesOnTheSamePositionAreMatchedOnlyWhenAsked)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    gClipOptn.ReplModifiedOnly = 0;
    gClipOptn.ReplModiDate = 0;
    Set(Kno(1), "ZOLVEXID", "ELSEWHERE");
    const std::string block = Block({{KNOMNGR, {1}}});
    Set(Kno(1), "ZOLVEXID", "N1");
    for (int onSamePos : {1, 0}) {
        SCOPED_TRACE(onSamePos);
        gClipOptn.ReplNodesOnSamePos = onSamePos;
        const int32_t before = Count(KNOMNGR);
        ASSERT_EQ(PasteClipBlock(block, 1), 0);
        EXPECT_EQ(gPasteState.Overwritten, onSamePos);
        EXPECT_EQ(Count(KNOMNGR), before + 1 - onSamePos);
    }
}

// The user's path: a pipe copied and pasted back with the edit menu's
// paste with replacement, its dialog confirmed as unattended runs do:
// everything is found, nothing is inserted, and the summary is shown, in
// the message dialog and at the end of the paste log in a text window.
TEST_F(PasteReplaceTest, TheMenuCommandPastesBackWithoutInserting)
{
    OpenIds();
    if (HasFatalFailure())
        return;
    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    ASSERT_EQ(CopyToClipboard(0, 0), 0);
    const TaskApp app(true);
    ASSERT_TRUE(app.Ok());
    const bool unattended = kit::IsUnattended();
    kit::SetUnattended(true);
    kit::TakeQuestionLog();
    DoMenuCommand(20316);
    kit::SetUnattended(unattended);
    EXPECT_EQ(Count(KNOMNGR), 4);
    EXPECT_EQ(Count(LEIMNGR), 1);
    const std::string summary = GetStr1(3104);
    bool shown = false;
    for (const std::string& s : kit::TakeQuestionLog())
        shown = shown || s.find(summary.substr(0, summary.find(':'))) != std::string::npos;
    EXPECT_TRUE(shown);
    const auto* logWin = dynamic_cast<const CTextWin*>(gSubWinMgr.GetNthSub(RESULTTEXTWIN, -1));
    ASSERT_NE(logWin, nullptr) << "the paste log is shown";
    const std::string log = zlxtest::ScratchDir::read(logWin->Path());
    EXPECT_NE(log.find(summary.substr(0, summary.find(':'))), std::string::npos) << log;
}

} // namespace
