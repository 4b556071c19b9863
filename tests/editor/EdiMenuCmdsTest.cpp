// The table editor menu's record commands on a DBF file opened directly
// over the sample network: going to a record, deleting and restoring one,
// appending one so that the last page shows, packing, and the predicates
// that grey the entries. The files are read back as bytes on disk.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMenuCmds.h"
#include "SOURCE/editor/EdiMenuPreds.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "platform/kit/Controls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "tests/editor/DirectDbfFixture.h"
#include "tests/support/DbfOnDisk.h"
#include "tests/support/GdalTables.h"

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class EdiMenuCmdsTest : public DirectDbfFixture {
protected:
    void SetUp() override
    {
        DirectDbfFixture::SetUp();
        gEdiContext.Rec = -1;
    }
    void TearDown() override
    {
        gEdiContext.Rec = -1;
        DirectDbfFixture::TearDown();
    }

    // A table of `records` records opened directly in an editor window
    // that becomes the current one.
    CEdiWin* OpenDbf(int records)
    {
        mPath = MakeDbf(mScratch.path() / "LISTE.DBF", records);
        if (records == 0)
            kit::PushScriptedAnswer(1); // no first record
        EXPECT_EQ(0, OpenDbfInEdi("LISTE.DBF", mScratch.path(), 0));
        CEdiWin* win = FindEdiObjWin(FREMDMNGR);
        SetCurEdiWin(win);
        return win;
    }

    // The next string dialog gets `text` and OK (null: Cancel); what it
    // proposed is kept in mProposed.
    void Answer(const char* text)
    {
        kit::PostToGuiThread([this, text] {
            const WINDOW dlg = StrDlogWin();
            char shown[64] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), shown, sizeof shown);
            mProposed = shown;
            if (text)
                xvt_vobj_set_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), text);
            EVENT ev{};
            ev.type = E_CONTROL;
            ev.v.ctl.id = short(text ? 1 : 2);
            xvt_win_dispatch_event(dlg, &ev);
        });
    }
    bool Asked(int textNo) { return Logged(textNo); }

    fs::path mPath;
    std::string mProposed;
};

} // namespace

// Without an editor window every command says so with text 192 and the
// entries that need one are greyed.
TEST_F(EdiMenuCmdsTest, WithoutEditorEveryCommandShowsText192)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    // No editor window is left from before.
    for (int i = 0; i < 100 && gSubWinMgr.GetSub(EDIWIN); ++i)
        gSubWinMgr.CloseSubByWin(gSubWinMgr.GetSub(EDIWIN), 1);
    SetCurEdiWin(nullptr);
    ASSERT_EQ(nullptr, GetCurEdiWin());
    for (void (*cmd)() : {GotoRecNo, ToggleDeleteRec, AppendRecord, PackExternalDbf, ImportIntoExternalDbf,
                          FitCurEdiColumns, ToggleCurEdiTransposed, SetCurEdiTransposed, ResetCurEdiTransposed}) {
        cmd();
        EXPECT_TRUE(Asked(192));
    }
    EXPECT_EQ(nullptr, CurEdiObject());
    for (int (*pred)(int) : {DisableNoEdi, DisableLogTable, DisableNoEdiOrNet, DisableNoAppend, DisableNotDbf})
        EXPECT_EQ(1, pred(0));
}

// The proposal is the top record (0 for an empty view); the answer is kept
// within the records: 0 and negative numbers go to the first, numbers
// beyond the count to the last; Cancel leaves the window as it was.
TEST_F(EdiMenuCmdsTest, GotoRecNoKeepsTheAnswerWithinTheRecords)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenDbf(10);
    ASSERT_NE(nullptr, win);
    struct Case {
        const char* typed;
        int32_t top;
    };
    for (const Case c : {Case{"4", 3}, Case{"0", 0}, Case{"-5", 0}, Case{"99", 9}, Case{"10", 9}, Case{"x", 0}}) {
        SCOPED_TRACE(c.typed);
        Answer(c.typed);
        GotoRecNo();
        EXPECT_EQ(c.top, win->mStartLine);
    }
    win->mStartLine = 6;
    Answer(nullptr);
    GotoRecNo();
    EXPECT_EQ("7", mProposed);
    EXPECT_EQ(6, win->mStartLine);

    CloseDbfEdiWins();
    win = OpenDbf(0);
    ASSERT_NE(nullptr, win);
    Answer("5");
    GotoRecNo();
    EXPECT_EQ("0", mProposed);
    EXPECT_EQ(0, win->mStartLine);
}

// A record is deleted without a question; restoring it asks first, unless
// the mouse preset the record. The flags are read back from the file.
TEST_F(EdiMenuCmdsTest, ToggleDeleteRecAsksBeforeRestoringUnlessPreset)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenDbf(5);
    ASSERT_NE(nullptr, win);
    const auto deleted = [this](int rec) { return zlxtest::DbfOnDisk::Read(mPath).records.at(size_t(rec))[0] == '*'; };

    win->SetCurCell(2, 0, 1);
    Answer("2");
    ToggleDeleteRec();
    EXPECT_EQ("3", mProposed) << "the current line's record is proposed";
    EXPECT_TRUE(deleted(1));
    EXPECT_FALSE(Asked(1297));

    // Restoring asks: No keeps the record deleted, Yes restores it.
    Answer("2");
    kit::PushScriptedAnswer(1);
    ToggleDeleteRec();
    EXPECT_TRUE(Asked(1297));
    EXPECT_TRUE(deleted(1));
    Answer("2");
    kit::PushScriptedAnswer(0);
    ToggleDeleteRec();
    EXPECT_FALSE(deleted(1));

    // A record preset by the mouse is proposed and restored without asking.
    Answer("2");
    ToggleDeleteRec();
    ASSERT_TRUE(deleted(1));
    (void)Asked(1297);
    gEdiContext.Rec = 1;
    Answer("2");
    ToggleDeleteRec();
    EXPECT_EQ("2", mProposed);
    EXPECT_FALSE(Asked(1297));
    EXPECT_FALSE(deleted(1));

    // Cancel changes nothing.
    gEdiContext.Rec = -1;
    Answer(nullptr);
    ToggleDeleteRec();
    EXPECT_EQ(0, zlxtest::DbfOnDisk::Read(mPath).Deleted());
}

// Appending to 100 records shows the last page with the new record as its
// last line: in a window of 30 lines record 71 comes to the top, in a
// window of v lines record 101 - v. No appends nothing.
TEST_F(EdiMenuCmdsTest, AppendRecordShowsTheLastPage)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenDbf(100);
    ASSERT_NE(nullptr, win);
    EXPECT_EQ(0, DisableNoAppend(0));
    const int32_t visible = win->PageSize();
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, 100);

    kit::PushScriptedAnswer(1);
    AppendRecord();
    EXPECT_TRUE(Asked(1292));
    EXPECT_EQ(100u, zlxtest::DbfOnDisk::Read(mPath).headerCount);

    kit::PushScriptedAnswer(0);
    AppendRecord();
    EXPECT_EQ(101, win->mView->RecLineCount());
    EXPECT_EQ(101 - visible, win->mStartLine);
    // The header counts the record once the table is closed.
    CloseDbfEdiWins();
    EXPECT_EQ(101u, zlxtest::DbfOnDisk::Read(mPath).headerCount);
}

// Element tables with graphic objects take no records from the editor:
// text 1836, nothing asked, the entry greyed, and packing is refused.
TEST_F(EdiMenuCmdsTest, PipesTakeNoAppendedRecordsAndAreNotPacked)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterEdiWin();
    OpenEdiForInputMenu(LEIMNGR);
    CEdiWin* win = FindEdiObjWin(LEIMNGR);
    ASSERT_NE(nullptr, win);
    SetCurEdiWin(win);
    const int32_t count = Table(LEIMNGR)->RecCount();
    EXPECT_EQ(1, DisableNoAppend(0));
    EXPECT_EQ(1, DisableNotDbf(0));
    EXPECT_EQ(0, DisableLogTable(0));
    EXPECT_EQ(0, DisableNoEdiOrNet(0));
    AppendRecord();
    EXPECT_TRUE(Asked(1836));
    PackExternalDbf();
    EXPECT_TRUE(Asked(1836));
    ImportIntoExternalDbf();
    EXPECT_TRUE(Asked(1836));
    EXPECT_EQ(count, Table(LEIMNGR)->RecCount());
}

// Importing into a table opened directly: the file dialog, the question on
// the record count and the one on the fields the file lacks each stop it
// when cancelled; answered, every record of the file is appended with the
// fields of the same name (read back by python3-dbfread) and shown.
TEST_F(EdiMenuCmdsTest, ImportAppendsTheRecordsOfTheChosenFileByFieldName)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenDbf(2);
    ASSERT_NE(nullptr, win);
    const fs::path source = mScratch.path() / "QUELLE.DBF";
    const char* script = "import sys, dbf\n"
                         "t = dbf.Table(sys.argv[1], 'ANDERS C(4); NAME C(12)', codepage='cp1252')\n"
                         "t.open(dbf.READ_WRITE)\n"
                         "for n in ('Zürich', 'Mitte', ''):\n"
                         "    t.append(('x', n))\n"
                         "t.close()\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore", "-c", script, source.string()}, out))
        << out;
    const auto names = [this] { return zlxtest::DbfColumnRepr(mPath, "NAME"); };
    const std::vector<std::string> before = names();
    ASSERT_EQ(2u, before.size());

    kit::PushFileDialogAnswer(FL_CANCELLED);
    ImportIntoExternalDbf();
    for (int refused : {1, 0}) {
        kit::PushFileDialogAnswer(FL_CHOSEN, {source.string()});
        if (refused == 0)
            kit::PushScriptedAnswer(0); // the record count
        kit::PushScriptedAnswer(1);
        ImportIntoExternalDbf();
        EXPECT_TRUE(Asked(refused ? 2841 : 2548)) << refused;
    }
    EXPECT_EQ(before, names());
    EXPECT_EQ(2, win->mView->RecLineCount());

    kit::PushFileDialogAnswer(FL_CHOSEN, {source.string()});
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(0);
    ImportIntoExternalDbf();
    EXPECT_TRUE(Asked(2842));
    EXPECT_EQ((std::vector<std::string>{before[0], before[1], "'Zürich'", "'Mitte'", "''"}), names());
    EXPECT_EQ((std::vector<std::string>{"0.0", "1.5", "None", "None", "None"}),
              zlxtest::DbfColumnRepr(mPath, "WERT"));
    EXPECT_EQ(5, win->mView->RecLineCount());
    EXPECT_EQ(5, win->DB()->RecCount());
}

// Packing asks with the cancel and go-on buttons: only go on removes the
// deleted records from the file.
TEST_F(EdiMenuCmdsTest, PackRemovesTheDeletedRecordsAfterGoOn)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenDbf(5);
    ASSERT_NE(nullptr, win);
    EXPECT_EQ(0, DisableNotDbf(0));
    for (const char* rec : {"2", "4"}) {
        Answer(rec);
        ToggleDeleteRec();
    }
    ASSERT_EQ(2, zlxtest::DbfOnDisk::Read(mPath).Deleted());

    kit::PushScriptedAnswer(0);
    PackExternalDbf();
    EXPECT_TRUE(Asked(1294));
    EXPECT_EQ(5u, zlxtest::DbfOnDisk::Read(mPath).headerCount);

    kit::PushScriptedAnswer(2);
    PackExternalDbf();
    const zlxtest::DbfOnDisk packed = zlxtest::DbfOnDisk::Read(mPath);
    EXPECT_EQ(3u, packed.headerCount);
    EXPECT_EQ(0, packed.Deleted());
    EXPECT_EQ(3, win->mView->RecLineCount());
}

// The layout commands switch the current window; Set and Reset only go one
// way.
TEST_F(EdiMenuCmdsTest, TransposedCommandsSwitchTheCurrentWindow)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenDbf(3);
    ASSERT_NE(nullptr, win);
    ASSERT_EQ(0, win->mTransposed);
    ResetCurEdiTransposed();
    EXPECT_EQ(0, CheckTransposed(0));
    ToggleCurEdiTransposed();
    EXPECT_EQ(1, CheckTransposed(0));
    SetCurEdiTransposed();
    EXPECT_EQ(1, win->mTransposed);
    ResetCurEdiTransposed();
    EXPECT_EQ(0, win->mTransposed);
    SetCurEdiTransposed();
    EXPECT_EQ(1, win->mTransposed);
}

// The network's log table opened directly has no delete or record-dialog
// command; another table opened directly has them.
TEST_F(EdiMenuCmdsTest, TheLogTableHasNoDeleteOrRecordDialog)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    ASSERT_NE(nullptr, OpenDbf(2));
    EXPECT_EQ(0, DisableLogTable(0));
    CloseDbfEdiWins();

    const fs::path log = gNetzMngr->NetFilePath(15);
    ASSERT_FALSE(log.empty());
    const char* script = "import sys, dbf\n"
                         "t = dbf.Table(sys.argv[1], 'TEXT C(40)', codepage='cp1252')\n"
                         "t.open(dbf.READ_WRITE)\n"
                         "t.append(('Netz angelegt',))\n"
                         "t.close()\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore", "-c", script, log.string()}, out)) << out;
    ASSERT_EQ(0, OpenDbfInEdi(log.filename().c_str(), log.parent_path(), 0));
    SetCurEdiWin(FindEdiObjWin(FREMDMNGR));
    ASSERT_NE(nullptr, GetCurEdiWin());
    EXPECT_EQ(0, DisableNoEdi(0));
    EXPECT_EQ(1, DisableLogTable(0));
}
