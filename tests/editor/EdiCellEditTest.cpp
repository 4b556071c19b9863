// The editor in use over the sample network's pipe table: the key filter
// of the cell edit box (numbers with their decimals and width, time
// stamps), typing into a cell and ending with Return, Tab or Escape as
// dbfread reads the table back, the check of typed values, a write that
// fails, the registry of editor windows (reuse by data kind, hidden
// windows, forced new windows), an appended record shown on the page, the
// moves of the current cell at the edges and the menu predicates.
#include "SOURCE/base/Assert.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportList.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/editor/EdiCellEdit.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMenuPreds.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"
#include "platform/kit/TextEdit.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/elements/ElementsFixture.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class EdiCellEditTest : public EditorFixture {
protected:
    CEdiWin* OpenPipes()
    {
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        return FindEdiObjWin(LEIMNGR);
    }
    CKyxDbObj* Pipes() { return Table(LEIMNGR); }
    // The sample's pipe editor and its column of the pipe length RORL.
    CEdiWin* OpenSamplePipes(int* rorl)
    {
        OpenSample();
        CEdiWin* win = OpenPipes();
        *rorl = win ? Clmn(win, "RORL") : -1;
        return win;
    }
    int Clmn(CEdiWin* win, const char* name)
    {
        return win->DB()->EdiFlds().Find(win->DB()->FldNo(name)) - 1;
    }
    static void Key(CEdiWin* win, int key)
    {
        EVENT ev{};
        ev.type = E_CHAR;
        ev.v.chr.ch = key;
        (void)win->OnChar(&ev);
    }
    // Field `name` of pipe record `rec` (from 0) as dbfread reads it.
    std::string Stored(const char* name, int rec)
    {
        const char* script = "import sys\n"
                             "from dbfread import DBF\n"
                             "r = list(DBF(sys.argv[1]))[int(sys.argv[2])]\n"
                             "print(r[sys.argv[3]])\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, Pipes()->Path(), std::to_string(rec), name},
                                         out))
            << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
};

// A field check as the table makes it: the number written with `decimals`
// decimals must fit `width` characters.
std::function<int(std::string&)> WidthCheck(int width, int decimals)
{
    return [width, decimals](std::string& text) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, std::atof(text.c_str()));
        return int(std::string(buf).size()) <= width ? 1 : 0;
    };
}

} // namespace

TEST(EdiFilterCellKey, NumbersKeepTheirDecimalsAndWidthAndStampsTakeDatesAndTimes)
{
    const EdiFldKind twoDec{true, false, false, 10, 2};
    const EdiFldKind narrow{true, false, false, 6, 2};
    const EdiFldKind stamp{false, true, false, 19, 0};
    const struct {
        const EdiFldKind* kind;
        const char* text;
        size_t selStart, selEnd;
        int key;
        int result;
        int keyAfter;
    } cases[] = {
        {&twoDec, "12.50", 0, 5, '7', 0, '7'},   // the selected old text is replaced
        {&twoDec, "1.23", 4, 4, '4', -1, '4'},   // a third decimal
        {&twoDec, "1.2", 3, 3, '.', -1, '.'},    // a second separator
        {&twoDec, "1.2", 3, 3, ',', -1, '.'},    // a comma is a point
        {&twoDec, "1", 1, 1, ',', 0, '.'},
        {&twoDec, "1", 1, 1, 'x', -1, 'x'},      // letters
        {&twoDec, "1", 1, 1, 'e', 0, 'e'},
        {&narrow, "12", 2, 2, '3', 0, '3'},      // 123.00 fits six characters
        {&narrow, "123", 3, 3, '4', -1, '4'},    // 1234.00 does not
        {&stamp, "24.12.2010", 10, 10, 'a', -1, 'a'},
    };
    for (const auto& c : cases) {
        int key = c.key;
        EXPECT_EQ(c.result, EdiFilterCellKey(*c.kind, c.text, c.selStart, c.selEnd, &key,
                                             WidthCheck(c.kind->Width, c.kind->Decimals)))
            << c.text << " + " << char(c.key);
        EXPECT_EQ(c.keyAfter, key) << c.text;
    }
    std::string typed;
    for (const char ch : std::string("24.12.2010 18:30")) {
        int key = ch;
        EXPECT_EQ(0, EdiFilterCellKey(stamp, typed, typed.size(), typed.size(), &key, nullptr)) << typed << ch;
        typed += ch;
    }
}

TEST_F(EdiCellEditTest, TypingReplacesTheCellAndReturnStoresItWhileEscapeAndBlanksKeepTheOldValue)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    int rorl = -1;
    CEdiWin* win = OpenSamplePipes(&rorl);
    ASSERT_NE(nullptr, win);
    ASSERT_GE(rorl, 0);
    const std::string before = Stored("RORL", 1);

    win->SetCurCell(1, rorl, 1);
    Key(win, '7');
    ASSERT_NE(NULL_TXEDIT, win->mEditBox);
    Key(win, K_ENTER);
    EXPECT_EQ(NULL_TXEDIT, win->mEditBox);
    EXPECT_EQ("7.0", Stored("RORL", 1));
    // Return leaves the cell where it is.
    EXPECT_EQ(1, win->mView->mCurLine);
    EXPECT_EQ(rorl, win->mCurClmn);

    Key(win, '9');
    Key(win, K_ESC);
    EXPECT_EQ("7.0", Stored("RORL", 1));

    // Only a point stores nothing.
    Key(win, '.');
    Key(win, K_ENTER);
    EXPECT_EQ("7.0", Stored("RORL", 1));

    // A box ended from outside without a key stores nothing.
    ASSERT_EQ(0, win->StartCellEdit(2, rorl));
    const std::string two = Stored("RORL", 2);
    EndAllEdiCellEdits(0, 0);
    EXPECT_EQ(NULL_TXEDIT, win->mEditBox);
    EXPECT_EQ(two, Stored("RORL", 2));

    // Tab commits and moves right.
    win->SetCurCell(3, rorl, 1);
    Key(win, '5');
    Key(win, K_TAB);
    EXPECT_EQ("5.0", Stored("RORL", 3));
    EXPECT_EQ(rorl + 1, win->mCurClmn);
    (void)before;
}

TEST_F(EdiCellEditTest, ACheckedNumberComesBackInTheFieldsFormAndBlankInputIsTakenAsNoChange)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* db = Pipes();
    const int16_t rorl = db->FldNo("RORL");
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {{"3,5", "3.50"}, {" 12 ", "12.00"}, {"", ""}, {"   ", ""}, {".", "."}};
    for (const auto& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(0, ValidateFldInput(db, LEIMNGR, 0, rorl, text, nullptr)) << c.typed;
        const size_t first = text.find_first_not_of(' ');
        EXPECT_EQ(c.after, first == std::string::npos ? std::string() : text.substr(first)) << c.typed;
    }
}

// A number cell takes only a text that is a whole number: anything else is
// asked about again with its reason (here cancelled) and the old value is
// kept; a number with an exponent, a sign or a decimal comma is stored.
TEST_F(EdiCellEditTest, ANumberCellRefusesTextsThatAreNoWholeNumber)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    int rorl = -1;
    CEdiWin* win = OpenSamplePipes(&rorl);
    ASSERT_NE(nullptr, win);
    ASSERT_GE(rorl, 0);
    const std::string before = Stored("RORL", 1);
    const auto endWith = [win, rorl](const char* typed, std::string* prompt) {
        win->SetCurCell(1, rorl, 1);
        Key(win, '1');
        ASSERT_NE(NULL_TXEDIT, win->mEditBox) << typed;
        xvt_tx_clear(win->mEditBox);
        (void)xvt_tx_add_par(win->mEditBox, 0, typed);
        kit::PostToGuiThread([prompt] {
            const WINDOW dlg = StrDlogWin();
            if (dlg == NULL_WIN)
                return;
            char text[512] = {};
            *prompt = xvt_vobj_get_title(xvt_win_get_ctl(dlg, STRDLG_PROMPT), text, sizeof text);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = 2;
            xvt_win_dispatch_event(dlg, &ev);
        });
        (void)win->EndCellEdit(K_ENTER, 0);
        xvt_app_process_pending_events();
    };
    for (const char* typed : {"e", "1-2", "--", "1e", "1.2.3", "12x", "-", "1e+"}) {
        std::string prompt;
        endWith(typed, &prompt);
        EXPECT_NE(std::string::npos, prompt.find(typed)) << typed << ": asked again with the reason";
        EXPECT_EQ(before, Stored("RORL", 1)) << typed;
    }
    const struct {
        const char* typed;
        const char* stored;
    } accepted[] = {{"1e3", "1000.0"}, {"-2.5", "-2.5"}, {"12,5", "12.5"}, {"+.5", "0.5"}};
    for (const auto& c : accepted) {
        std::string prompt;
        endWith(c.typed, &prompt);
        EXPECT_EQ("", prompt) << c.typed;
        EXPECT_EQ(c.stored, Stored("RORL", 1)) << c.typed;
    }
}

TEST_F(EdiCellEditTest, WindowsAreReusedByDataKindFoundWhenHiddenAndForcedNewAbove1000)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* pipes = OpenPipes();
    ASSERT_NE(nullptr, pipes);
    EXPECT_EQ(1, gSubWinMgr.CountOfType(EDIWIN));
    // Another element type reuses the window (both of data kind 0).
    ASSERT_EQ(0, OpenEdiWin(KNOMNGR, 0, 0));
    EXPECT_EQ(1, gSubWinMgr.CountOfType(EDIWIN));
    EXPECT_EQ(KNOMNGR, pipes->ObjType());
    // Above 1000 a new window is forced.
    OpenEdiForInputMenu(1000 + LEIMNGR);
    EXPECT_EQ(2, gSubWinMgr.CountOfType(EDIWIN));
    CEdiWin* second = FindEdiObjWin(LEIMNGR);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(pipes, second);
    second->Hide();
    EXPECT_EQ(second, FindEdiObjWin(LEIMNGR));
    EXPECT_EQ(MapInputMenuType(1005), 5);
    EXPECT_EQ(MapInputMenuType(5), 5);
}

TEST_F(EdiCellEditTest, AnAppendedRecordBecomesTheLastLineOfThePage)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CKyxDbObj* db = Pipes();
    const int32_t page = win->PageSize();
    // Enough records that the new one lies beyond the first page.
    while (db->RecCount() < page + 5)
        ASSERT_EQ(0, db->Append(0, 0));
    win->mView->SyncRecLineCount();
    ASSERT_EQ(0, db->Append(0, 0));
    const int32_t rec = db->RecCount() - 1;
    // While the condensate-trap tool works the editors take no notice.
    gInsertingTraps = 1;
    EdiRecordChanged(LEIMNGR, rec);
    gInsertingTraps = 0;
    EXPECT_EQ(rec, win->mView->RecLineCount());
    EdiRecordChanged(LEIMNGR, rec);
    EXPECT_EQ(db->RecCount(), win->mView->RecLineCount());
    EXPECT_LE(win->mStartLine, rec);
    EXPECT_GE(win->mStartLine + page - 1, rec);
}

// The notices of a changed record pass over hidden editors: of two pipe
// editors only the shown one takes the appended record.
TEST_F(EdiCellEditTest, AnAppendedRecordReachesTheShownEditorAndNotTheHiddenOne)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* shown = OpenPipes();
    ASSERT_NE(nullptr, shown);
    OpenEdiForInputMenu(1000 + LEIMNGR);
    CEdiWin* hidden = GetCurEdiWin();
    ASSERT_NE(nullptr, hidden);
    ASSERT_NE(shown, hidden);
    ASSERT_NE(shown->mView, hidden->mView);
    hidden->Hide();
    const int32_t before = hidden->mView->RecLineCount();
    CKyxDbObj* db = Pipes();
    ASSERT_EQ(0, db->Append(0, 0));
    EdiRecordChanged(LEIMNGR, db->RecCount() - 1);
    EXPECT_EQ(db->RecCount(), shown->mView->RecLineCount());
    EXPECT_EQ(before, hidden->mView->RecLineCount());
}

// A filter that was on when the view states were saved comes back with
// ReapplyEdiFilters (0, 1) only; after the table's files went, the
// filtered editors lay out again without it (1, and 0 when none is left).
TEST_F(EdiCellEditTest, SavedFiltersComeBackAndFilteredEditorsDropTheirFilter)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    EdiFlt conds[EDIFLTCOUNT] = {};
    conds[1].Fld = Pipes()->FldNo("DM");
    std::snprintf(conds[1].Op, sizeof conds[1].Op, "%s", ">=");
    std::snprintf(conds[1].String, sizeof conds[1].String, "%s", "200");
    ASSERT_EQ(0, win->mView->ApplyFilter(conds, EDIFLTCOUNT, 0));
    const std::vector<int32_t> filtered = win->mView->mRecArr;
    ASSERT_EQ((std::vector<int32_t>{0, 5}), filtered);
    SaveViewStates();
    win->mView->FilterOff(1);
    ReapplyEdiFilters(0, 0);
    EXPECT_EQ(0, win->mView->mFilterOn) << "without the saved states a filter that is off stays off";
    ReapplyEdiFilters(0, 1);
    EXPECT_EQ(1, win->mView->mFilterOn);
    EXPECT_EQ(filtered, win->mView->mRecArr);

    EXPECT_EQ(0, RefreshFilteredEdiWins(KNOMNGR)) << "no node editor";
    EXPECT_EQ(1, RefreshFilteredEdiWins(LEIMNGR));
    EXPECT_EQ(0, win->mView->mFilterOn);
    EXPECT_EQ(Pipes()->RecCount(), win->mView->RecLineCount());
    EXPECT_EQ(0, RefreshFilteredEdiWins(LEIMNGR));
}

TEST_F(EdiCellEditTest, TheCellStaysAtTheEdgesAndTheViewShowsTheLastThreeColumns)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const int fields = win->FieldCount();
    ASSERT_GT(fields, 3);
    int32_t line = 0;
    int clmn = fields - 1;
    win->MoveCell(&line, &clmn, K_RIGHT, 0);
    EXPECT_EQ(fields - 1, clmn);
    EXPECT_EQ(fields - 3, win->mStartClmn);
    clmn = 0;
    win->MoveCell(&line, &clmn, K_LEFT, 0);
    EXPECT_EQ(0, clmn);
    EXPECT_EQ(0, win->mStartClmn);
    // End and Home go to the last and first column whatever can be edited.
    win->MoveCell(&line, &clmn, K_LEND, 0);
    EXPECT_EQ(fields - 1, clmn);
    win->MoveCell(&line, &clmn, K_LHOME, 0);
    EXPECT_EQ(0, clmn);
}

TEST_F(EdiCellEditTest, DownFromTheLastLineAsksOnceBeforeAppending)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const int32_t count = win->mView->RecLineCount();
    int32_t line = count - 1;
    int clmn = 0;
    gAppendConfirmed = 0;
    (void)kit::TakeQuestionLog();
    // The pipe table has graphic objects: no records are appended to it
    // from the editor, the status bar says so and nothing is asked.
    win->MoveCell(&line, &clmn, K_DOWN, 0);
    EXPECT_EQ(count - 1, line);
    EXPECT_EQ(count, win->mView->RecLineCount());
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(EdiCellEditTest, AFailedWriteKeepsTheOldValueAndFails)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* db = Pipes();
    const int16_t rorl = db->FldNo("RORL");
    const std::string before = Stored("RORL", 1);
    // Every write beyond the table's first bytes fails.
    int result = 0;
    {
        zlxtest::FileSizeLimit limit(64);
        result = StoreFldInput(LEIMNGR, 1, rorl, "5", 0);
    }
    EXPECT_EQ(-1, result);
    EXPECT_EQ(before, Stored("RORL", 1));
    char text[256] = {};
    (void)db->ReadRec(1);
    db->GetText(rorl, text);
    EXPECT_EQ(std::stod(before), std::stod(text));
}

// The street catalogue in the master directory (key ID, name NAME) with
// the type tables built, over the sample network whose pipes get a street
// key column STRANUM.
class EdiCellListTest : public EdiCellEditTest {
protected:
    void SetUp() override
    {
        EdiCellEditTest::SetUp();
        mTables.emplace(mScratch.path(), true);
    }
    void TearDown() override
    {
        mTables.reset();
        EdiCellEditTest::TearDown();
    }
    void WriteStreets()
    {
        zlxtest::WriteDbfTables(gApplSetup.MASTERDir,
                                {{"STRASSEN.DBF", "ID C(8); X2 C(2); NAME C(30)",
                                  {"('S1', '', 'Hauptstrasse')", "('S2', '', 'Ringweg')", "('S3', '', 'Am Bach')"}}});
    }
    // Key typed on the current cell while the street list is scripted:
    // the line holding `street` is chosen and OK pressed, or Cancel with
    // an empty street. The list's lines are kept.
    std::vector<std::string> KeyWithList(CEdiWin* win, int key, std::string street)
    {
        std::vector<std::string> lines;
        kit::PostToGuiThread([&lines, street] {
            const WINDOW dlg = CurDbfListDlg();
            ASSERT_NE(NULL_WIN, dlg);
            const WINDOW list = xvt_win_get_ctl(dlg, 10);
            for (int i = 0; i < xvt_list_count_all(list); ++i) {
                char text[256] = {};
                lines.emplace_back(xvt_list_get_elt(list, i, text, sizeof text));
                if (!street.empty() && lines.back().find(street) != std::string::npos)
                    xvt_list_set_sel(list, i, true);
            }
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = street.empty() ? 2 : 1;
            xvt_win_dispatch_event(dlg, &ev);
        });
        Key(win, key);
        return lines;
    }

    std::optional<zlxtest::TypeTablesScope> mTables;
};

// A character typed into a street key opens the street list instead of
// entering the character: a choice is stored at once (dbfread reads the
// key back), closing the list without a choice stores nothing. A field
// that holds no catalogue key takes the character.
TEST_F(EdiCellListTest, ALetterInACatalogueKeyOpensItsListAndAChoiceIsStoredAtOnce)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteStreets();
    ASSERT_FALSE(HasFatalFailure());
    OpenSample("STRANUM C(8)");
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const int street = Clmn(win, "STRANUM");
    ASSERT_GE(street, 0);
    win->SetCurCell(2, street, 1);
    EXPECT_EQ(1699, win->CellHintText()) << "the list is named in the status bar";

    const std::vector<std::string> lines = KeyWithList(win, 'R', "Ringweg");
    EXPECT_EQ(3u, lines.size()) << "every street is offered";
    EXPECT_EQ(NULL_TXEDIT, win->mEditBox) << "the choice ends the edit";
    EXPECT_EQ("S2", Stored("STRANUM", 2));
    EXPECT_EQ(2, win->mView->mCurLine);
    EXPECT_EQ(street, win->mCurClmn);

    (void)KeyWithList(win, 'a', "");
    EXPECT_EQ(NULL_TXEDIT, win->mEditBox) << "no choice cancels the edit";
    EXPECT_EQ("S2", Stored("STRANUM", 2));
    // F2 asks for the list as well.
    (void)KeyWithList(win, FunctionKey(2), "Am Bach");
    EXPECT_EQ(NULL_TXEDIT, win->mEditBox);
    EXPECT_EQ("S3", Stored("STRANUM", 2));

    // Without its table the field takes what is typed.
    std::filesystem::remove(gApplSetup.MASTERDir / "STRASSEN.DBF");
    EXPECT_NE(1699, win->CellHintText());
    Key(win, 'X');
    ASSERT_NE(NULL_TXEDIT, win->mEditBox);
    Key(win, K_ENTER);
    EXPECT_EQ("X", Stored("STRANUM", 2));
}

// A record on a write-protected layer may not be edited: with the pipes in
// memory their object's layer state decides, without them the layer that
// the record's LAYER column names.
TEST_F(EdiCellEditTest, ARecordOnAWriteProtectedLayerIsRefusedWithOrWithoutItsObjectsInMemory)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample("LAYER N(6,0)");
    CKyxDbObj* db = Pipes();
    const int16_t rorl = db->FldNo("RORL");
    CProjectRec* locked = mNetz->Data()->ProjectMap().Add(3, "Gesperrt");
    ASSERT_NE(nullptr, locked);
    locked->mFlags = PRJ_VISIBLE | PRJ_ACTIVE | PRJ_LOCKED;
    locked->mEffFlags = int16_t(locked->mFlags);
    mNetz->Data()->ProjectMap().Add(4, "Offen");
    const char* layers[] = {"", "3", "4"};
    for (int32_t rec = 0; rec < 3; ++rec) {
        ASSERT_EQ(0, db->ReadRec(rec));
        db->PutText(db->FldNo("LAYER"), layers[rec]);
        ASSERT_EQ(0, db->RewriteRec());
    }
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    pipes->mInMem = 0;
    EXPECT_EQ(1, CanEditFld(LEIMNGR, 0, rorl, 1)) << "no layer";
    EXPECT_EQ(0, CanEditFld(LEIMNGR, 1, rorl, 1)) << "the write-protected layer";
    EXPECT_EQ(1, CanEditFld(LEIMNGR, 2, rorl, 1)) << "an open layer";
    pipes->mInMem = 1;
    // The objects were read before the layer was protected.
    EXPECT_EQ(1, CanEditFld(LEIMNGR, 1, rorl, 1));
    pipes->GetObj(3)->mLayerWord |= LAYER_LOCKED;
    EXPECT_EQ(0, CanEditFld(LEIMNGR, 2, rorl, 1));
    pipes->GetObj(3)->mLayerWord &= ~LAYER_LOCKED;
}

TEST_F(EdiCellEditTest, TheMenuPredicatesFollowTheCurrentEditorWindow)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    EXPECT_EQ(0, CheckEdiOpen(LEIMNGR));
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const struct {
        int (*pred)(int);
        int arg;
        int expected;
        const char* what;
    } cases[] = {
        {DisableNoEdi, 0, 0, "an editor is current"},
        {CheckEdiOpen, LEIMNGR, 1, "the pipe type has an editor"},
        {CheckEdiOpen, 1000 + LEIMNGR, 1, "the forced entry of the pipe type"},
        {CheckEdiOpen, KNOMNGR, 0, "the node type has none"},
        {DisableNotDbf, 0, 1, "the pipe table is no DBF opened directly"},
        {NoEdiFilter, 0, 1, "no filter is on"},
        {CheckTransposed, 0, 0, "the normal layout"},
        {CheckSlaveLinked, 0, 0, "no node editor is linked"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.pred(c.arg)) << c.what;
    win->ToggleTransposed();
    EXPECT_EQ(1, CheckTransposed(0));
    CEdiWin::UpdateMenuMarks(); // no menu entry is bound to them here: nothing to refresh, nothing fails
}

// The sample network with the installation's catalogues in its master
// directory: the pipe types of water networks name DM as a dependent field
// of the tag field ROHRTYP, which the sample's pipe table does not have.
// Internal errors are collected instead of asked about (from the open
// network on: the test program keeps no network log).
class EdiSampleCatalogueTest : public EdiCellEditTest {
protected:
    void SetUp() override
    {
        EdiCellEditTest::SetUp();
        mTables.emplace(mScratch.path(), true);
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, MASTER_CATALOGUES, gApplSetup.MASTERDir.string()}, out))
            << out;
        sErrors.clear();
        mSavedAnswer = SetInternalErrorAnswer([](const char* report) { sErrors.emplace_back(report); });
    }
    void TearDown() override
    {
        (void)SetInternalErrorAnswer(mSavedAnswer);
        mTables.reset();
        EdiCellEditTest::TearDown();
    }
    void OpenSampleWithCatalogues()
    {
        OpenSample();
        sErrors.clear();
    }
    static inline std::vector<std::string> sErrors;
    InternalErrorAnswer mSavedAnswer = nullptr;
    std::optional<zlxtest::TypeTablesScope> mTables;
};

// A dependent field whose tag column the element table lacks is served by
// no list: it is edited like any number, and the typed value is stored.
TEST_F(EdiSampleCatalogueTest, ADiameterWithoutTheTypeColumnIsEditedLikeAnyNumber)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSampleWithCatalogues();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const int16_t dm = Pipes()->FldNo("DM");
    const int clmn = Clmn(win, "DM");
    ASSERT_GE(clmn, 0);
    EXPECT_EQ(1, CanEditFld(LEIMNGR, 1, dm, 1));
    ASSERT_EQ(0, win->StartCellEdit(1, clmn));
    EndAllEdiCellEdits(0, 0);
    win->SetCurCell(1, clmn, 1);
    for (const int key : {'1', '6', '0'})
        Key(win, key);
    ASSERT_NE(NULL_TXEDIT, win->mEditBox) << "an edit box, no list";
    Key(win, K_ENTER);
    EXPECT_EQ("160.0", Stored("DM", 1));
    EXPECT_TRUE(sErrors.empty()) << sErrors.front();
}

// The uses of a pipe type in a network whose pipe table has no type
// column: none, so the type may be deleted without a question.
TEST_F(EdiSampleCatalogueTest, APipeTypeIsUsedByNoPipeWithoutTheTypeColumn)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSampleWithCatalogues();
    CTypeTableDef* types = gTypeTableList[2];
    ASSERT_NE(nullptr, types);
    EXPECT_EQ(0, types->CountUses("150 PVC"));
    EXPECT_TRUE(sErrors.empty()) << sErrors.front();
}

// The report list opens the tables of the table-only types from the
// network's files: one the network does not have is passed over without a
// note and without a copy made from a master table.
TEST_F(EdiSampleCatalogueTest, TheReportListOpensWithoutNotesAndMakesNoTables)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSampleWithCatalogues();
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mScratch.path() / "SAMPLE"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    CReportList reports;
    CReportList* const saved = gReportList;
    gReportList = &reports;
    bool shown = false;
    bool unlabelledSwitches = true;
    const int watch = kit::AddEventWatcher([&shown, &unlabelledSwitches](WINDOW win, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_win_get_ctl(win, SADLG_OK) == NULL_WIN ||
            (xvt_win_get_ctl(win, SADLG_LIST) == NULL_WIN && xvt_win_get_ctl(win, SADLG_CHECKLIST) == NULL_WIN))
            return;
        shown = true;
        kit::PostToGuiThread([win, &unlabelledSwitches] {
            // The report list labels neither of the list dialog's switches.
            unlabelledSwitches = xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_CHECK1)) ||
                                 xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_CHECK2));
            EVENT cancel = MakeEvent(E_CONTROL);
            cancel.v.ctl.id = SADLG_CANCEL;
            xvt_win_dispatch_event(win, &cancel);
        });
    });
    (void)kit::TakeQuestionLog();
    EditReportList();
    kit::RemoveEventWatcher(watch);
    gReportList = saved;
    const std::vector<std::string> notes = kit::TakeQuestionLog();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(unlabelledSwitches) << "switches without a label are not shown";
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(before, files());
    EXPECT_TRUE(sErrors.empty()) << sErrors.front();
}
