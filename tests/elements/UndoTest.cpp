// Undo and redo over a real network: a node entered in one step is removed
// by undo and brought back by redo (the node table read back with
// python3-dbfread), what is and is not recorded, the ring of twelve steps
// with its titles, the progress of long steps, the question before an
// operation that cannot be undone, and the refusal to remove a record that
// is no longer the one the step appended.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"
#include "tests/support/DbfOnDisk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

class UndoTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        ClearUndo();
        gUndoRecorder = CUndoRecorder{};
        gTraceLevel = 1;
    }
    void TearDown() override
    {
        ClearUndo();
        gUndoRecorder = CUndoRecorder{};
        gUndoRedoActive = 0;
        kit::ClearScriptedAnswers();
        ElementsFixture::TearDown();
    }

    void OpenNodes()
    {
        OpenNet('W', {NodeRow("A", 0, 0), NodeRow("B", 100, 0), NodeRow("C", 200, 0)}, {});
    }

    // Writes the node's name as a user action would (outside any step when
    // title is null).
    void Rename(int n, const char* name, const char* title = nullptr)
    {
        if (title)
            BeginUndoStepTitle(title);
        CFldRef knam("KNAM");
        Kno(n)->SetStr(knam, name);
        ASSERT_EQ(0, Kno(n)->FlushRec());
        if (title)
            EndUndoStep(1);
    }

    // Enters a new node in one step titled title, as the node input does:
    // an appended record, its values, and the object.
    CKnoObj* NewNode(const char* title, const char* name, double x)
    {
        BeginUndoStepTitle(title);
        auto* k = dynamic_cast<CKnoObj*>(Knos()->AddObjects(1));
        EXPECT_NE(nullptr, k);
        EXPECT_EQ(0, k->InitNewRec());
        CFldRef knam("KNAM"), xf("XRECHTS");
        k->SetStr(knam, name);
        k->SetDouble(xf, x);
        EXPECT_EQ(0, k->FlushRec());
        k->Activate();
        EndUndoStep(1);
        return k;
    }

    std::string Name(int n)
    {
        char buf[256] = {};
        return Trimmed(Kno(n)->GetName(buf));
    }

    int Records() { return Knos()->mDB->RecCount(); }

    // Count, deletion flags and names of the node table as dbfread reads
    // the file: "3|A,B,C|" with a "*" before each deleted record's name,
    // followed by " (header n)" when the header counts n records instead.
    std::string TableOnDisk()
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252', load=True)
names = [r['KNAM'].strip() for r in t.records]
dele = ['*' + r['KNAM'].strip() for r in t.deleted]
n = len(t.records) + len(t.deleted)
print('%d|%s|%s%s' % (n, ','.join(names), ','.join(dele),
                      '' if n == t.header.numrecords else ' (header %d)' % t.header.numrecords))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "KTEST.DBF").string()}, out))
            << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }
};

TEST_F(UndoTest, ANewNodeIsRemovedByUndoAndBroughtBackByRedo)
{
    OpenNodes();
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    NewNode("Knoten", "NEU", 300);
    ASSERT_EQ(4, Knos()->Count());
    EXPECT_EQ("4|A,B,C,NEU|", TableOnDisk());
    char menuText[300];
    std::snprintf(menuText, sizeof menuText, GetStr1(3335), gUndoBuffer.StepTitle(UNDO_CMD));
    EXPECT_NE(std::string::npos, std::string(menuText).find("Knoten")) << menuText;
    EXPECT_EQ(0, IsUndoDisabled(UNDO_CMD));
    EXPECT_EQ(1, IsUndoDisabled(REDO_CMD));

    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(3, Knos()->Count());
    EXPECT_EQ(3, Records());
    EXPECT_EQ("3|A,B,C|", TableOnDisk());
    // The write of the appended record is not applied: its record goes.
    const std::string undone = Trace();
    EXPECT_EQ(1, Count(undone, "Undo CDBEvent DBF_EVENT_APPEND"));
    EXPECT_EQ(0, Count(undone, "Undo CDBEvent DBF_EVENT_WRITE "));
    EXPECT_EQ(1, Count(undone, "### Contents of UnDo Buffer"));
    EXPECT_EQ(1, Count(undone, "DBF_EVENT_WRITE  ID"));
    EXPECT_EQ(1, IsUndoDisabled(UNDO_CMD));
    EXPECT_EQ(0, IsUndoDisabled(REDO_CMD));

    // Redo appends the record and writes the recorded image into it.
    RunUndoCmd(REDO_CMD);
    EXPECT_EQ(4, Knos()->Count());
    EXPECT_EQ("NEU", Name(4));
    EXPECT_DOUBLE_EQ(300, Kno(4)->dGetFld(int16_t(Knos()->mDB->FldNo("XRECHTS"))));
    EXPECT_EQ("4|A,B,C,NEU|", TableOnDisk());
    const std::string redone = Trace();
    const size_t append = redone.rfind("Redo CDBEvent DBF_EVENT_APPEND");
    const size_t write = redone.rfind("Redo CDBEvent DBF_EVENT_WRITE ");
    ASSERT_NE(std::string::npos, append);
    ASSERT_NE(std::string::npos, write);
    EXPECT_LT(append, write);
}

// Undo and redo twice over: after each the file holds exactly the records
// its header counts, ended by the end mark, and the redone record is the
// entered one byte for byte. The node never reads a blank record on the
// way, which would report it as a node without a name.
TEST_F(UndoTest, UndoAndRedoTwiceLeaveTheFileAsTheEntryDid)
{
    OpenNodes();
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto disk = [this] { return zlxtest::DbfOnDisk::Read(mDir / "KTEST.DBF"); };
    NewNode("Knoten", "NEU", 300);
    const zlxtest::DbfOnDisk entered = disk();
    ASSERT_EQ(4u, entered.headerCount);
    ASSERT_EQ(4u, entered.records.size());
    const size_t traced = Trace().size();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // dbfread, which reads up to the end mark whatever the header
        // counts, reads the file of the second round.
        const bool dbfread = round == 2;
        RunUndoCmd(UNDO_CMD);
        if (dbfread) {
            EXPECT_EQ("3|A,B,C|", TableOnDisk());
        }
        const zlxtest::DbfOnDisk undone = disk();
        EXPECT_EQ(3u, undone.headerCount);
        EXPECT_EQ("EOF", undone.behind) << "the dropped record stands behind the end mark";
        EXPECT_EQ(0, undone.Deleted());

        RunUndoCmd(REDO_CMD);
        if (dbfread) {
            EXPECT_EQ("4|A,B,C,NEU|", TableOnDisk());
        }
        const zlxtest::DbfOnDisk redone = disk();
        EXPECT_EQ(4u, redone.headerCount);
        EXPECT_NE("record", redone.behind);
        ASSERT_EQ(4u, redone.records.size());
        EXPECT_EQ(entered.records[3], redone.records[3]);
        EXPECT_EQ(4, Knos()->Count());
        EXPECT_EQ("NEU", Name(4));
    }
    EXPECT_EQ(0, Count(Trace().substr(traced), "ohne Namen"));
}

TEST_F(UndoTest, ADeletedNodeComesBackWithItsDeletionMarkCleared)
{
    OpenNodes();
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    BeginUndoStepTitle("Löschen");
    ASSERT_EQ(0, Kno(2)->Delete());
    EndUndoStep(1);
    ASSERT_EQ(1, Kno(2)->IsDeleted());
    EXPECT_EQ("3|A,C|*B", TableOnDisk());

    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(0, Kno(2)->IsDeleted());
    EXPECT_EQ("3|A,B,C|", TableOnDisk());
    RunUndoCmd(REDO_CMD);
    EXPECT_EQ(1, Kno(2)->IsDeleted());
    EXPECT_EQ("3|A,C|*B", TableOnDisk());
}

TEST_F(UndoTest, WhatIsRecordedAndWhatIsNot)
{
    OpenNodes();
    // An unchanged write records nothing.
    Rename(1, "A", "gleich");
    EXPECT_EQ(0, gUndoBuffer.mCount);

    // Three writes of one record in one step keep one event: the first old
    // image and the last new image.
    BeginUndoStepTitle("drei");
    Rename(1, "X");
    Rename(1, "Y");
    Rename(1, "Z");
    EndUndoStep(1);
    ASSERT_EQ(1, gUndoBuffer.mCount);
    const DbfEventList& step = gUndoBuffer.mEntries[0];
    ASSERT_EQ(1u, step.mEvents.size());
    const int off = 1; // KNAM is the first field, behind the deletion flag
    EXPECT_EQ('A', step.mEvents[0].OldData()[off]);
    EXPECT_EQ('Z', step.mEvents[0].NewData()[off]);

    // Nothing under an undo lock, during undo itself, or from a worker
    // thread.
    {
        CUndoLock lock;
        Rename(2, "L", "gesperrt");
    }
    gUndoRedoActive = 1;
    Rename(2, "M", "beim Rückgängig");
    gUndoRedoActive = 0;
    std::thread worker([this] { Rename(3, "W"); });
    worker.join();
    EXPECT_EQ(1, gUndoBuffer.mCount);
    EXPECT_EQ(1u, gUndoBuffer.mEntries[0].mEvents.size());

    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ("A", Name(1));
    RunUndoCmd(REDO_CMD);
    EXPECT_EQ("Z", Name(1));
}

// The outside tables of manager 17 are no network data: a change of theirs
// is not recorded, where the same change of the node table is.
TEST_F(UndoTest, ChangesOfTheOutsideTablesAreNotRecorded)
{
    OpenNodes();
    CKyxObjArr* outside = mNetz->Obj(FREMDMNGR);
    if (!outside || !outside->mDB)
        GTEST_SKIP() << "no table of manager 17 in this build's object types";
    const std::string image(size_t(Knos()->mDB->RecSize()), ' ');
    RecordUndoEvent(DBF_EVENT_APPEND, outside->mDB, 0, nullptr, image.data(), int(image.size()));
    EXPECT_EQ(0, gUndoBuffer.mCount);
    RecordUndoEvent(DBF_EVENT_APPEND, Knos()->mDB, 3, nullptr, image.data(), int(image.size()));
    EXPECT_EQ(1, gUndoBuffer.mCount);
}

TEST_F(UndoTest, TheRingKeepsTwelveStepsAndDropsUndoneOnes)
{
    OpenNodes();
    for (int i = 1; i <= 13; ++i)
        Rename(1, ("S" + std::to_string(i)).c_str(), ("Schritt " + std::to_string(i)).c_str());
    EXPECT_EQ(RECENTCOUNT, gUndoBuffer.mCount);
    EXPECT_STREQ("Schritt 2", gUndoBuffer.mEntries[0].Title());
    EXPECT_STREQ("Schritt 13", gUndoBuffer.StepTitle(UNDO_CMD));

    RunUndoCmd(UNDO_CMD);
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ("S11", Name(1));
    EXPECT_STREQ("Schritt 12", gUndoBuffer.StepTitle(REDO_CMD));
    Rename(2, "N", "neu");
    EXPECT_EQ(11, gUndoBuffer.mCount);
    EXPECT_EQ(1, IsUndoDisabled(REDO_CMD));
    EXPECT_STREQ("neu", gUndoBuffer.StepTitle(UNDO_CMD));

    // Undoing the first step leaves no step to undo.
    ClearUndo();
    Rename(3, "D", "einer");
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(-1, gUndoBuffer.mUsedNo);
    EXPECT_EQ(1, IsUndoDisabled(UNDO_CMD));
    EXPECT_EQ(0, IsUndoDisabled(REDO_CMD));
    EXPECT_EQ("C", Name(3));
}

TEST_F(UndoTest, StepTitles)
{
    OpenNodes();
    // Outside any step each change is a step of its own, titled by its
    // number of changes.
    Rename(1, "X");
    EXPECT_STREQ("1 Aktionen", gUndoBuffer.StepTitle(UNDO_CMD));
    // A title is cut at its first TAB and at 255 bytes.
    Rename(1, "Y", "Knoten\tStrg+K");
    EXPECT_STREQ("Knoten", gUndoBuffer.StepTitle(UNDO_CMD));
    const std::string longTitle(400, 'x');
    Rename(1, "Z", longTitle.c_str());
    EXPECT_EQ(std::string(255, 'x'), gUndoBuffer.StepTitle(UNDO_CMD));

    // A cell edit names the type and the record, and its undo shows the
    // record and field in the table editor.
    BeginUndoStep("Zelle", 1);
    Rename(2, "E");
    EndUndoStep(1);
    const std::string expected = std::string("Zelle: ") + Knos()->Name() + " 2";
    EXPECT_EQ(expected, gUndoBuffer.StepTitle(UNDO_CMD));
    Trace();
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ("B", Name(2));
    EXPECT_EQ(1, Count(Trace(), "OpenEdiWin(1, 1, 0)"));
}

TEST_F(UndoTest, ALongStepShowsItsProgressAndTheBufferIsLogged)
{
    OpenNodes();
    BeginUndoStepTitle("lang");
    for (int i = 0; i < 52; ++i)
        Rename(1 + i % 2, ("V" + std::to_string(i)).c_str());
    EndUndoStep(1);
    ASSERT_EQ(52u, gUndoBuffer.mEntries[0].mEvents.size());
    Trace();
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ("A", Name(1));
    EXPECT_EQ("B", Name(2));
    char status[300];
    std::snprintf(status, sizeof status, GetStr1(3365), "lang");
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find(status)) << status;
    EXPECT_NE(std::string::npos, trace.find("### DbfEventList lang ("));
    // Redo shows its own text.
    RunUndoCmd(REDO_CMD);
    EXPECT_EQ("V50", Name(1));
    EXPECT_EQ("V51", Name(2));
    std::snprintf(status, sizeof status, GetStr1(3366), "lang");
    EXPECT_NE(std::string::npos, Trace().find(status)) << status;
}

TEST_F(UndoTest, AskClearUndo)
{
    OpenNodes();
    Rename(1, "X", "eins");
    gDlgData.Result = 7;
    // Unattended: no question, the buffer stays.
    gUnattendedRun = 1;
    EXPECT_EQ(0, AskClearUndo());
    gUnattendedRun = 0;
    EXPECT_EQ(1, gUndoBuffer.mCount);

    gBatchMode = 0;
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(1, AskClearUndo()) << "the second button stops the caller";
    EXPECT_EQ(1, gUndoBuffer.mCount);
    // The question's third button is the do-not-ask-again label.
    const std::vector<std::string> asked = kit::TakeQuestionLog();
    ASSERT_EQ(1u, asked.size());
    const std::string third = std::string("|") + GetStr1(2794) + "]";
    EXPECT_NE(std::string::npos, asked[0].find(GetStr1(3556))) << asked[0];
    EXPECT_NE(std::string::npos, asked[0].find(third)) << asked[0];
    EXPECT_EQ(std::string::npos, third.find('%')) << "a label, not a message";
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, AskClearUndo());
    EXPECT_EQ(0, gUndoBuffer.mCount);

    // The third button clears and is not asked again for the rest of the
    // run.
    Rename(1, "Y", "zwei");
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(0, AskClearUndo());
    EXPECT_EQ(0, gUndoBuffer.mCount);
    Rename(1, "Z", "drei");
    kit::ClearScriptedAnswers();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(0, AskClearUndo()) << "not asked: the scripted Cancel stays unused";
    EXPECT_EQ(0, gUndoBuffer.mCount);
    gBatchMode = 1;
    EXPECT_EQ(7, gDlgData.Result);
}

TEST_F(UndoTest, AnAppendFollowedByAnotherIsNotUndone)
{
    OpenNodes();
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    NewNode("Knoten", "NEU", 300);
    {
        // An import under an undo lock appends behind the recorded node.
        CUndoLock lock;
        auto* k = dynamic_cast<CKnoObj*>(Knos()->AddObjects(1));
        ASSERT_EQ(0, k->InitNewRec());
        CFldRef knam("KNAM");
        k->SetStr(knam, "IMPORT");
        ASSERT_EQ(0, k->FlushRec());
    }
    ASSERT_EQ(1, gUndoBuffer.mCount);
    Trace();
    RunUndoCmd(UNDO_CMD);
    EXPECT_EQ(5, Knos()->Count());
    EXPECT_EQ(5, Records());
    EXPECT_EQ("NEU", Name(4));
    EXPECT_EQ("IMPORT", Name(5));
    EXPECT_EQ("5|A,B,C,NEU,IMPORT|", TableOnDisk());
    EXPECT_EQ(1, Count(Trace(), "refused"));
    EXPECT_EQ(0, IsUndoDisabled(UNDO_CMD)) << "the step is still there";
}

} // namespace
