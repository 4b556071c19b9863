// Inserting another network: its live records come in at their own
// coordinates with references resolved by record position (deleted
// records skipped but counted), after the refusals and the confirmation.
#include "tests/edit/ClipPasteFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/PasteReplace.h"
#include "SOURCE/edit/PasteNetFile.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PasteNetFileTest : public ClipPasteFixture {
protected:
    void TearDown() override
    {
        kit::ClearFileDialogAnswers();
        gEditLock = 0;
        // A merge shows its log in a text window: it goes with the test.
        gSubWinMgr.DeleteAll();
        ClipPasteFixture::TearDown();
    }

    // OTHER: nodes A1 .. A3 (A2 deleted afterwards) and one pipe from A1
    // to A3 given by record numbers 1 and 3.
    void WriteOther(char medium = 'W')
    {
        std::string params = "('";
        params += medium;
        params += "', True)";
        zlxtest::WriteDbfTables(mDir, {
                                          {"OTHER.ZLX", "NETZNAME C(20)", {"('Other',)"}},
                                          {"GOTHER.DBF", "MEDI C(1); OPTNMETER L", {params}},
                                          {"KOTHER.DBF", kNodeFields,
                                           {NodeRow("A1", 5000, 7000), NodeRow("A2", 5100, 7000),
                                            NodeRow("A3", 5200, 7100)}},
                                          {"SOTHER.DBF", kPipeFields, {"('A1', 'A3', 1, 3, '')"}},
                                      });
        MarkDeleted(mDir / "KOTHER.DBF", 1);
    }
    // Sets the deletion mark of record index (from 0) in a DBF file.
    static void MarkDeleted(const std::filesystem::path& file, int index)
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        unsigned char head[12] = {};
        f.read(reinterpret_cast<char*>(head), sizeof head);
        const int headerLen = head[8] | (head[9] << 8);
        const int recLen = head[10] | (head[11] << 8);
        f.seekp(headerLen + index * recLen);
        f.put('*');
    }
    std::string OtherPath() const { return (mDir / "OTHER.ZLX").string(); }
    std::string NodeName(int n)
    {
        char buf[64] = {};
        Kno(n)->GetName(buf);
        std::string s = buf;
        return s.erase(s.find_last_not_of(' ') + 1);
    }
};

TEST_F(PasteNetFileTest, LiveRecordsComeInAtTheirPlacesWithReferencesByPosition)
{
    OpenRow(2, {{1, 2}});
    if (HasFatalFailure())
        return;
    WriteOther();
    kit::PushFileDialogAnswer(FL_CHOSEN, {OtherPath()});
    kit::PushScriptedAnswer(0);
    kit::TakeQuestionLog();
    ASSERT_EQ(PasteNetworkFile(0), 0);
    // The question names the other network's path.
    bool asked = false;
    for (const std::string& line : kit::TakeQuestionLog())
        asked = asked || line.find((mDir / "OTHER").string()) != std::string::npos;
    EXPECT_TRUE(asked);
    ASSERT_EQ(Count(KNOMNGR), 4);
    ASSERT_EQ(Count(LEIMNGR), 2);
    EXPECT_EQ(NodeName(3), "A1");
    EXPECT_EQ(NodeName(4), "A3");
    // The pipe's record numbers 1 and 3 resolve across the deleted A2.
    EXPECT_EQ(Pipe(2)->mStart.mKnoNo, 3);
    EXPECT_EQ(Pipe(2)->mEnd.mKnoNo, 4);
    EXPECT_EQ(gPasting, 0);
    EXPECT_EQ(gPasteState.Merge, 1);
    EXPECT_TRUE(CurPasteRecNoMap.empty());
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("KTEST.DBF", "XRECHTS"), (std::vector<std::string>{"100.0", "200.0", "5000.0", "5200.0"}));
    EXPECT_EQ(Column("STEST.DBF", "ANFNR"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Column("STEST.DBF", "ENDNR"), (std::vector<std::string>{"2", "4"}));
}

TEST_F(PasteNetFileTest, RefusalsAndCancelsChangeNothing)
{
    OpenRow(2, {{1, 2}});
    if (HasFatalFailure())
        return;
    WriteOther();
    struct Case {
        const char* what;
        int readOnly;
        int editLock;
        int fileAnswer; // FL_CHOSEN or FL_CANCELLED
        const char* file;
        int question; // scripted answer of the confirmation, -1 none
        int message;  // the refusal's text, 0 none
    };
    const Case cases[] = {
        {"read-only", 1, 0, FL_CHOSEN, "OTHER.ZLX", 0, 1723},
        {"edit lock", 0, 1, FL_CHOSEN, "OTHER.ZLX", 0, 3598},
        {"file dialog cancelled", 0, 0, FL_CANCELLED, "OTHER.ZLX", 0, 0},
        {"the open network itself", 0, 0, FL_CHOSEN, "TEST.ZLX", -1, kTextMergeSameNet},
        {"confirmation cancelled", 0, 0, FL_CHOSEN, "OTHER.ZLX", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::ClearFileDialogAnswers();
        kit::ClearScriptedAnswers();
        mNetz->mReadOnly = c.readOnly;
        gEditLock = c.editLock;
        kit::PushFileDialogAnswer(c.fileAnswer, {(mDir / c.file).string()});
        if (c.question >= 0)
            kit::PushScriptedAnswer(c.question);
        const size_t traced = TraceText().size();
        EXPECT_EQ(PasteNetworkFile(0), -1);
        if (c.message) {
            EXPECT_NE(TraceText().find(GetStr1(c.message), traced), std::string::npos);
        }
        EXPECT_EQ(Count(KNOMNGR), 2);
        EXPECT_EQ(Count(LEIMNGR), 1);
        EXPECT_EQ(gPasting, 0);
    }
    mNetz->mReadOnly = 0;
}

// The edit menu's two insertion commands reach the insertion in their
// modes: a read-only network refuses either with 1723; the plain one asks
// its question naming the other network (here cancelled), the one with
// replacement shows dialog 194 (confirmed unattended with its defaults)
// and inserts the other network's two live nodes. Both are greyed
// without a network.
TEST_F(PasteNetFileTest, MenuCommandsInsertPlainlyAndWithReplacement)
{
    OpenRow(1, {});
    if (HasFatalFailure())
        return;
    WriteOther();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    RegisterVarDlogs();
    struct Restore {
        bool unattended = kit::IsUnattended();
        ~Restore()
        {
            kit::SetUnattended(unattended);
            kit::ClearScriptedAnswers();
            DeleteVarDlogs();
            xvt_app_destroy();
        }
    } restore;
    struct Case {
        int command;
        bool asksFirst;
        int nodesAfter;
    } const cases[] = {{20321, true, 1}, {20355, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const MenuItemDef* item = FindMenuItem(c.command);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->DisablePred, nullptr);
        EXPECT_EQ(item->DisablePred(item->Arg), 0);
        mNetz->mReadOnly = 1;
        size_t traced = TraceText().size();
        DoMenuCommand(c.command);
        EXPECT_NE(TraceText().find(GetStr1(1723), traced), std::string::npos);
        mNetz->mReadOnly = 0;
        kit::ClearFileDialogAnswers();
        kit::ClearScriptedAnswers();
        kit::PushFileDialogAnswer(FL_CHOSEN, {OtherPath()});
        if (c.asksFirst)
            kit::PushScriptedAnswer(1); // Cancel
        kit::SetUnattended(!c.asksFirst);
        kit::TakeQuestionLog();
        DoMenuCommand(c.command);
        bool asked = false;
        for (const std::string& line : kit::TakeQuestionLog())
            asked = asked || line.find((mDir / "OTHER").string()) != std::string::npos;
        if (c.asksFirst) {
            EXPECT_TRUE(asked);
        }
        EXPECT_EQ(Count(KNOMNGR), c.nodesAfter);
    }
    mNetz->CloseNetwork();
    for (const Case& c : cases)
        EXPECT_NE(FindMenuItem(c.command)->DisablePred(0), 0) << c.command;
}

TEST_F(PasteNetFileTest, AnotherMediumAsksFirst)
{
    OpenRow(1, {});
    if (HasFatalFailure())
        return;
    WriteOther('G');
    kit::PushFileDialogAnswer(FL_CHOSEN, {OtherPath()});
    kit::PushScriptedAnswer(1); // Cancel the medium question
    EXPECT_EQ(PasteNetworkFile(0), -1);
    EXPECT_EQ(Count(KNOMNGR), 1);
}

TEST_F(PasteNetFileTest, ACopyOfItselfMergedWithReplacementInsertsNothing)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string ids = "; ZOLVEXID C(20); PASTESTATE C(2); LASTMODI C(14)";
    std::string nodeFields = kNodeFields;
    nodeFields += ids;
    std::string pipeFields = kPipeFields;
    pipeFields += ids;
    std::vector<std::string> nodes;
    for (int i = 1; i <= 3; ++i) {
        std::string name = "K";
        name += std::to_string(i);
        std::string row = NodeRow(name, 100.0 * i, 100);
        row.pop_back();
        row += ", 'N";
        row += std::to_string(i);
        row += "', '', '20240101120000')";
        nodes.push_back(row);
    }
    // The same network under two names.
    for (const char* net : {"TEST", "COPY"}) {
        const std::string n = net;
        zlxtest::WriteDbfTables(mDir, {
                                          {n + ".ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"G" + n + ".DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                          {"K" + n + ".DBF", nodeFields, nodes},
                                          {"S" + n + ".DBF", pipeFields,
                                           {"('K1', 'K2', 1, 2, '', 'P1', '', '20240101120000')"}},
                                      });
    }
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    LinkPipes();
    SetView();
    ASSERT_EQ(0, CreateOpModes());
    const ClipOptn saved = gClipOptn;
    gClipOptn = ClipOptn{};
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    RegisterVarDlogs();
    const bool unattended = kit::IsUnattended();
    kit::SetUnattended(true); // dialog 194 is confirmed with its defaults
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mDir / "COPY.ZLX").string()});
    const int result = PasteNetworkFile(1);
    kit::SetUnattended(unattended);
    DeleteVarDlogs();
    xvt_app_destroy();
    gClipOptn = saved;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Count(KNOMNGR), 3);
    EXPECT_EQ(Count(LEIMNGR), 1);
    EXPECT_EQ(gPasting, 0);
}

} // namespace
