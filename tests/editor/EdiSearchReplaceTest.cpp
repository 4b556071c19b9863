// Search and replace in the table editor on the sample network's pipe
// table: the replaced texts and numbers against python's string and
// arithmetic rules over what dbfread reads back, the computed terms and
// their guards, the refused operator, the single search with its messages,
// the per-record question whose all button replaces the rest, refused
// writes that are counted, and the two dialogs.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiEntryLists.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiReplaceDef.h"
#include "SOURCE/editor/EdiSearch.h"
#include "SOURCE/editor/EdiSearchDlogs.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/EditListCurObj.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Menu.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/editor/EdiDlogDriver.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using edidlg::Enabled;
using edidlg::WhileOpen;

const char* const kOracle = REPLACE_ORACLE;

class EdiSearchReplaceTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        mSavedExtr = gExtrDef;
        mBatch = gBatchMode;
        gExtrDef = ExtrDef{};
        gEdiContext = EdiContext{};
        kit::ClearScriptedAnswers();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gBatchMode = mBatch;
        gExtrDef = mSavedExtr;
        gEdiContext = EdiContext{};
        DeleteVarDlogs();
        EditorFixture::TearDown();
    }

    // The sample with a text column TXT (C(width)) whose first record
    // holds `first` and the others "XYZ", opened in the pipe editor.
    CEdiWin* OpenPipes(int width = 12, const char* first = "ABC-12")
    {
        const std::string field = "TXT C(" + std::to_string(width) + ")";
        const std::string fill = std::string("for i, r in enumerate(t):\n    dbf.write(r, txt='") + first +
                                 "' if i == 0 else 'XYZ')\n";
        OpenSample(field.c_str(), fill.c_str());
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        CEdiWin* win = FindEdiObjWin(LEIMNGR);
        if (win)
            SetCurEdiWin(win);
        return win;
    }
    CKyxDbObj* Pipes() { return Table(LEIMNGR); }
    int16_t Fld(const char* name) { return Pipes()->FldNo(name); }

    std::string Snap(const char* field)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, kOracle, "snap", Pipes()->Path(), field}, out)) << out;
        return out;
    }
    // The oracle's verdict on the column after the run.
    void ExpectOracle(const char* field, const std::string& before, std::vector<std::string> rule)
    {
        std::vector<std::string> argv = {zlxtest::kPython, kOracle, "check", Pipes()->Path(), field, before};
        argv.insert(argv.end(), rule.begin(), rule.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    }

    std::string Text(int32_t rec, const char* field)
    {
        char buf[256] = {};
        (void)Pipes()->ReadRec(rec);
        Pipes()->GetText(Fld(field), buf);
        std::string s = buf;
        s.erase(s.find_last_not_of(' ') + 1);
        s.erase(0, s.find_first_not_of(' '));
        return s;
    }

    // Fixed-text replace settings on field `fld`.
    void FixedText(int16_t fld, const char* text)
    {
        gOptnEdi.RepExtract = 0;
        std::snprintf(gOptnEdi.ReplaceStr, sizeof gOptnEdi.ReplaceStr, "%s", text);
        gOptnEdi.ReplaceUseSearch = 0;
        gOptnEdi.ReplaceSubStr = 0;
        Pipes()->SetReplaceFld(fld);
    }
    void Term(int i, int16_t fld, const char* op, const char* val)
    {
        gExtrDef.Flds[i].FldNo = fld;
        std::snprintf(gExtrDef.Flds[i].Op, sizeof gExtrDef.Flds[i].Op, "%s", op);
        std::snprintf(gExtrDef.Flds[i].Val, sizeof gExtrDef.Flds[i].Val, "%s", val);
    }

    static std::string FormattedInt(int textNo, int n)
    {
        char buf[512];
        std::snprintf(buf, sizeof buf, GetStr1(textNo), n);
        return buf;
    }
    static std::string Formatted(int textNo, long n)
    {
        char buf[512];
        std::snprintf(buf, sizeof buf, GetStr1(textNo), n);
        return buf;
    }
    // Messages and questions are written to the trace file.
    bool InTrace(const std::string& text) const { return TraceText().find(text) != std::string::npos; }

    static void Click(WINDOW dlg, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = id;
        xvt_win_dispatch_event(dlg, &ev);
    }

    ExtrDef mSavedExtr;
    int mBatch = 0;
};

TEST_F(EdiSearchReplaceTest, SubstringModeReplacesOnlyTheMatchedPart)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const int16_t txt = Fld("TXT");
    FixedText(txt, "/7");
    gOptnEdi.ReplaceUseSearch = 1;
    gOptnEdi.ReplaceSubStr = 1;
    gOptnEdi.SearchFld = txt;
    std::snprintf(gOptnEdi.SearchOp, sizeof gOptnEdi.SearchOp, "%s", GetStr1(5806)); // contains
    std::snprintf(gOptnEdi.SearchStr, sizeof gOptnEdi.SearchStr, "-1");
    const std::string before = Snap("TXT");
    EdiReplace(1, win);
    EXPECT_EQ("ABC/72", Text(0, "TXT"));
    EXPECT_EQ("XYZ", Text(1, "TXT"));
    ExpectOracle("TXT", before, {"substr", "-1", "/7"});
    EXPECT_TRUE(InTrace(Formatted(1656, 1)));
}

TEST_F(EdiSearchReplaceTest, ComputedReplacementWritesTwiceTheDiameter)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const int16_t dm = Fld("DM");
    Pipes()->SetReplaceFld(dm);
    gOptnEdi.RepExtract = 1;
    gOptnEdi.ReplaceUseSearch = 0;
    Term(0, dm, "*", "2");
    const std::string before = Snap("DM");
    EdiReplace(1, win);
    ExpectOracle("DM", before, {"mul", "2"});
    EXPECT_TRUE(InTrace(Formatted(1656, Pipes()->RecCount())));
}

// The computed value of the first pipe (DM 200, RORL 160, FLUSS 0).
TEST_F(EdiSearchReplaceTest, ComputedTermsAndTheirGuards)
{
    ASSERT_NE(nullptr, OpenPipes());
    struct Case {
        const char* op0;
        const char* val0;
        const char* second; // field of the second term, null for none
        const char* connect;
        double want;
    } cases[] = {
        {"/", "0", nullptr, "", 200},         // division by 0 leaves the term
        {"/", "4", nullptr, "", 50},          {"+", "2,5", nullptr, "", 202.5},
        {"<", "120", nullptr, "", 120},       {">", "120", nullptr, "", 200},
        {"^", "2", nullptr, "", 40000},       {"V", "", nullptr, "", 14.142135623730951},
        {"", "", "FLUSS", "/", 0},            // second term 0: the quotient is 0
        {"", "", "FLUSS", "^", 0},            // exponent not above 0 gives 0
        {"", "", "RORL", "-", 40},            {"", "", "RORL", "<", 160},
    };
    (void)Pipes()->ReadRec(0);
    for (const Case& c : cases) {
        gExtrDef = ExtrDef{};
        Term(0, Fld("DM"), c.op0, c.val0);
        if (c.second)
            Term(1, Fld(c.second), "", "");
        std::snprintf(gExtrDef.Connect, sizeof gExtrDef.Connect, "%s", c.connect);
        char out[256] = {};
        ASSERT_EQ(0, ComputeExtrValue(Pipes(), gExtrDef, out, Fld("DM"), 1, "%12.6f"));
        EXPECT_NEAR(c.want, std::atof(out), 1e-5) << c.op0 << c.val0 << " " << c.connect;
    }
    // Texts: the field text followed by the operand, the terms joined.
    gExtrDef = ExtrDef{};
    Term(0, Fld("ZOLVEXID"), "+", "-x");
    Term(1, Fld("DM"), "", "");
    std::snprintf(gExtrDef.Connect, sizeof gExtrDef.Connect, "+");
    char out[256] = {};
    ASSERT_EQ(0, ComputeExtrValue(Pipes(), gExtrDef, out, Fld("TXT"), 0, "%s"));
    EXPECT_STREQ("ZS1-x200.0", out);
}

TEST_F(EdiSearchReplaceTest, ReplaceSettingsAreCheckedWithTheirTexts)
{
    ASSERT_NE(nullptr, OpenPipes());
    const int16_t txt = Fld("TXT");
    struct Case {
        const char* op;
        int numeric;
        int rc;
    } ops[] = {{"+", 0, 0}, {"-", 0, -1}, {"V", 1, 0}, {"a", 1, 0}, {"x", 1, -1}, {"", 1, -1}};
    for (const Case& c : ops)
        EXPECT_EQ(c.rc, CheckExtrOperator(c.op, c.numeric, 1)) << c.op;

    // A text field with the operator "-": refused, and the message names
    // "+" as the only valid operator.
    gOptnEdi.RepExtract = 1;
    gOptnEdi.ReplaceUseSearch = 0;
    Term(0, txt, "-", "1");
    std::string desc;
    EXPECT_EQ(-1, CheckReplaceDef(Pipes(), gExtrDef, desc, txt, 0));
    char refused[512];
    std::snprintf(refused, sizeof refused, GetStr1(1661), "-", "+ ", GetStr2(208));
    EXPECT_TRUE(InTrace(refused)) << refused;

    // No term with a field; a numeric field with an operand that is no number.
    gExtrDef = ExtrDef{};
    EXPECT_EQ(-1, CheckReplaceDef(Pipes(), gExtrDef, desc, Fld("DM"), 1));
    Term(0, Fld("DM"), "*", "zwei");
    EXPECT_EQ(-1, CheckReplaceDef(Pipes(), gExtrDef, desc, Fld("DM"), 1));
    // A valid computed definition describes itself.
    Term(0, Fld("DM"), " * ", "2");
    EXPECT_EQ(0, CheckReplaceDef(Pipes(), gExtrDef, desc, Fld("DM"), 1));
    EXPECT_NE(std::string::npos, desc.find("(DM * \"2\")")) << desc;
    EXPECT_STREQ("*", gExtrDef.Flds[0].Op);
    // A fixed text that does not fit the field's width.
    gOptnEdi.RepExtract = 0;
    std::snprintf(gOptnEdi.ReplaceStr, sizeof gOptnEdi.ReplaceStr, "viel zu langer Text");
    EXPECT_EQ(-1, CheckReplaceDef(Pipes(), gExtrDef, desc, txt, 1));
}

TEST_F(EdiSearchReplaceTest, SearchMovesToMatchesAndSaysWhenItRunsOut)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    gBatchMode = 1;
    Pipes()->SetSearchFld(Fld("DM"));
    std::snprintf(gOptnEdi.SearchOp, sizeof gOptnEdi.SearchOp, "=");
    std::snprintf(gOptnEdi.SearchStr, sizeof gOptnEdi.SearchStr, "150");
    EXPECT_EQ(1, win->FindFrom(0));
    EXPECT_EQ(1, win->mView->mCurLine);
    for (int32_t want : {2, 3, 4}) {
        win->FindNext();
        EXPECT_EQ(want, win->mLastFound);
        EXPECT_EQ(want, win->mView->mCurLine);
    }
    win->FindNext(); // no 150 after line 4
    EXPECT_EQ(-1, win->mLastFound);
    EXPECT_TRUE(InTrace("\"150\""));
    // After the last line, and without a match: text 1681.
    win->mLastFound = win->mView->LineCount() - 1;
    win->FindNext();
    EXPECT_TRUE(InTrace(FormattedInt(1681, int(win->mView->LineCount() + 1))));
    // A search field beyond the table: text 1648.
    Pipes()->SetSearchFld(int16_t(Pipes()->FldCount() + 1));
    EXPECT_EQ(-1, win->FindFrom(0));
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(1648), Pipes()->FldCount() + 1);
    EXPECT_TRUE(InTrace(text)) << text;
    // The find-next command without an editor: text 192.
    gSubWinMgr.CloseSubByWin(win, 1);
    EdiFindNextCmd();
    EXPECT_TRUE(InTrace(GetStr1(192)));
}

TEST_F(EdiSearchReplaceTest, AllButtonOfTheQuestionReplacesTheRestWithoutAsking)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    FixedText(Fld("TXT"), "Q");
    gBatchMode = 0;
    for (int answer : {0, 2, 3}) // replace, skip, all
        kit::PushScriptedAnswer(answer);
    const size_t before = TraceText().size();
    EdiReplace(0, win);
    // Three questions took the three answers; none was left to answer
    // by itself.
    EXPECT_EQ(std::string::npos, TraceText().find("Auto Response Button", before));
    EXPECT_EQ("Q", Text(0, "TXT"));
    EXPECT_EQ("XYZ", Text(1, "TXT"));
    for (int32_t rec = 2; rec < Pipes()->RecCount(); ++rec)
        EXPECT_EQ("Q", Text(rec, "TXT")) << rec;
    EXPECT_TRUE(InTrace(Formatted(1656, Pipes()->RecCount() - 1)));
}

TEST_F(EdiSearchReplaceTest, RefusedWritesAreCountedAndReported)
{
    CEdiWin* win = OpenPipes(4, "AB");
    ASSERT_NE(nullptr, win);
    // "ZS1-long" and the like do not fit the four characters of TXT.
    const int16_t txt = Fld("TXT");
    Pipes()->SetReplaceFld(txt);
    gOptnEdi.RepExtract = 1;
    gOptnEdi.ReplaceUseSearch = 0;
    Term(0, Fld("ZOLVEXID"), "+", "-long");
    EdiReplace(1, win);
    EXPECT_TRUE(InTrace(Formatted(3243, Pipes()->RecCount())));
    EXPECT_TRUE(InTrace(Formatted(1656, 0)));
    EXPECT_EQ("AB", Text(0, "TXT"));
}

TEST_F(EdiSearchReplaceTest, ReplaceDialogFollowsTheModeAndReplacesAllAfterClosing)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    RegisterVarDlogs();
    gOptnEdi.RepExtract = 0;
    gOptnEdi.ReplaceUseSearch = 0;
    std::snprintf(gOptnEdi.ReplaceStr, sizeof gOptnEdi.ReplaceStr, "NEU");
    Pipes()->SetReplaceFld(Fld("TXT"));
    gBatchMode = 0;
    kit::PushScriptedAnswer(0); // OK to text 1704
    bool looked = false;
    WhileOpen(
        EDIREPLACE_DLG_RES,
        [&](WINDOW dlg) {
            looked = true;
            EXPECT_TRUE(Enabled(dlg, 1675));
            EXPECT_FALSE(Enabled(dlg, 1347));
            EXPECT_FALSE(Enabled(dlg, 116)) << "the search button needs the use of the search";
            char desc[256] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(dlg, 20), desc, sizeof desc);
            EXPECT_NE(nullptr, std::strstr(desc, "\"NEU\"")) << desc;
            Click(dlg, 1126); // computed value
            EXPECT_TRUE(Enabled(dlg, 1347));
            EXPECT_FALSE(Enabled(dlg, 1675));
            EXPECT_FALSE(Enabled(dlg, 1120)) << "no operator without a field";
            Click(dlg, 1127); // back to the fixed text
            Click(dlg, 3);
        },
        [&] { RunDlogByNo(EDIREPLACE_DLG_RES, 0); });
    EXPECT_TRUE(looked);
    for (int32_t rec = 0; rec < Pipes()->RecCount(); ++rec)
        EXPECT_EQ("NEU", Text(rec, "TXT")) << rec;
}

TEST_F(EdiSearchReplaceTest, SearchDialogStaysOpenWhenNothingIsFound)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    RegisterVarDlogs();
    gOptnEdi.SearchScope = 0;
    gOptnEdi.ListResults = 0;
    gEdiContext.Fld = Fld("TXT");
    std::snprintf(gOptnEdi.SearchStr, sizeof gOptnEdi.SearchStr, "nirgends");
    bool stayed = false;
    WhileOpen(
        EDISEARCH_DLG_RES,
        [&](WINDOW dlg) {
            Click(dlg, 1);
            stayed = xvt_vobj_is_valid(dlg);
            if (stayed)
                Click(dlg, 2);
        },
        [&] { RunDlogByNo(EDISEARCH_DLG_RES, 0); });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Fld("TXT"), Pipes()->SearchFld());
    EXPECT_TRUE(InTrace("\"nirgends\""));
}

// The field-name button beside a text control: the popup lists the
// table's fields and the chosen one goes into the text as its tag. With
// direct the choice is handed to the dialog at once.
void ChooseFieldByButton(WINDOW dlg, int button, int16_t fld, bool direct = false)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = int16_t(button);
    xvt_win_dispatch_event(dlg, &ev);
    WINDOW owner = NULL_WIN;
    MENU_ITEM* items = kit::PendingPopupMenu(&owner);
    ASSERT_NE(nullptr, items) << "no popup from button " << button;
    EXPECT_NE(nullptr, kit::FindMenuItemIn(items, 500 + fld));
    xvt_res_free_menu_tree(items);
    EXPECT_EQ(dlg, owner);
    if (direct) {
        ASSERT_TRUE(kit::AnswerPopupMenu(0));
        EVENT cmd = MakeEvent(E_COMMAND);
        cmd.v.cmd.tag = int16_t(500 + fld);
        xvt_win_dispatch_event(dlg, &cmd);
        return;
    }
    ASSERT_TRUE(kit::AnswerPopupMenu(500 + fld));
    xvt_app_process_pending_events();
}

std::string CtlTitle(WINDOW dlg, int id)
{
    char text[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(dlg, id), text, sizeof text);
    return text;
}

TEST_F(EdiSearchReplaceTest, FieldNameButtonOfTheSearchText)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    RegisterVarDlogs();
    gBatchMode = 0; // the dialog waits for the user
    gOptnEdi.SearchScope = 0;
    std::snprintf(gOptnEdi.SearchStr, sizeof gOptnEdi.SearchStr, "ABC");
    bool searched = false;
    WhileOpen(
        EDISEARCH_DLG_RES,
        [&](WINDOW dlg) {
            searched = true;
            ChooseFieldByButton(dlg, 5674, Fld("TXT"));
            EXPECT_EQ("[FLD:TXT]", CtlTitle(dlg, 1674));
            Click(dlg, 2);
        },
        [&] { RunDlogByNo(EDISEARCH_DLG_RES, 0); });
    EXPECT_TRUE(searched);
}

TEST_F(EdiSearchReplaceTest, FieldNameButtonOfTheReplacementText)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    RegisterVarDlogs();
    gBatchMode = 0; // the dialog waits for the user
    gOptnEdi.RepExtract = 0;
    gOptnEdi.ReplaceUseSearch = 0;
    bool replaced = false;
    WhileOpen(
        EDIREPLACE_DLG_RES,
        [&](WINDOW dlg) {
            replaced = true;
            ChooseFieldByButton(dlg, 5675, Fld("TXT"), true);
            EXPECT_EQ("[FLD:TXT]", CtlTitle(dlg, 1675));
            // A later menu command is no field choice any more.
            EVENT cmd = MakeEvent(E_COMMAND);
            cmd.v.cmd.tag = int16_t(500 + Fld("TXT") + 1);
            xvt_win_dispatch_event(dlg, &cmd);
            EXPECT_EQ("[FLD:TXT]", CtlTitle(dlg, 1675));
            Click(dlg, 2);
        },
        [&] { RunDlogByNo(EDIREPLACE_DLG_RES, 0); });
    EXPECT_TRUE(replaced);
}

TEST_F(EdiSearchReplaceTest, SearchDialogIsPlacedAtTheEditorsLeftEdge)
{
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    RegisterVarDlogs();
    SetDlgPosFromWin(NULL_WIN);
    RCT client{};
    xvt_vobj_get_client_rect(win->mWin, &client);
    PNT left{(client.top + client.bottom) / 2, client.left};
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    xvt_vobj_translate_points(win->mWin, task, &left, 1);
    WhileOpen(
        EDISEARCH_DLG_RES, [&](WINDOW dlg) { Click(dlg, 2); }, [&] { RunDlogByNo(EDISEARCH_DLG_RES, 0); });
    EXPECT_EQ(left, RememberedDlgPos());
}

// The pipe types behind the pipes' ROHRTYP column (the catalogue of the
// master directory): the key is the eighth column.
void WritePipeTypes(const std::filesystem::path& file)
{
    const char* script = "import sys, dbf\n"
                         "t = dbf.Table(sys.argv[1], 'DN N(6,0); MAT C(10); PN N(6,1); X4 C(4); WALL N(6,2); "
                         "DI N(8,2); X7 C(4); NAME C(20); RAU N(6,3)', dbf_type='db3', codepage='cp1252')\n"
                         "t.open(dbf.READ_WRITE)\n"
                         "for n in ('PE 110 SDR11', 'PE 160 SDR11', 'GG 150'):\n"
                         "    t.append((110, 'PE', 10, '', 10, 90, '', n, 0.01))\n"
                         "t.close()\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore", "-c", script,
                                      file.string()},
                                     out))
        << out;
}

std::vector<std::string> ListLines(WINDOW list)
{
    std::vector<std::string> lines;
    char buf[256];
    for (int i = 0; list != NULL_WIN && i < xvt_list_count_all(list); ++i)
        lines.emplace_back(xvt_list_get_elt(list, i, buf, sizeof buf));
    return lines;
}

TEST_F(EdiSearchReplaceTest, ReplacementTextProposesRecentStringsAndCatalogueValues)
{
    const zlxtest::TypeTablesScope catalogues(mScratch.path(), false);
    OpenSample("TXT C(12); ROHRTYP C(20)", "");
    ASSERT_FALSE(HasFatalFailure());
    WritePipeTypes(mScratch.path() / "Master" / "ROHRTYP.DBF");
    ASSERT_FALSE(HasFatalFailure());
    RegisterEdiWin();
    OpenEdiForInputMenu(LEIMNGR);
    CEdiWin* win = FindEdiObjWin(LEIMNGR);
    ASSERT_NE(nullptr, win);
    SetCurEdiWin(win);
    RegisterVarDlogs();
    const std::vector<std::string> savedRecent = RecentSearchStrings();
    RecentSearchStrings() = {"PE alt", "Stahl"};
    FixedText(Fld("ROHRTYP"), "");
    gBatchMode = 0; // the dialog waits for the user
    bool looked = false;
    WhileOpen(
        EDIREPLACE_DLG_RES,
        [&](WINDOW dlg) {
            looked = true;
            CEditListCurObjProposalsLRU* list = EdiEntryList(1675);
            ASSERT_NE(nullptr, list);
            EXPECT_EQ(LEIMNGR, list->Type());
            EXPECT_EQ(Fld("ROHRTYP"), list->Fld()) << "the values of the replaced field";
            const WINDOW text = xvt_win_get_ctl(dlg, 1675);
            xvt_scr_set_focus_vobj(text);
            xvt_vobj_set_title(text, "pe");
            EVENT down = MakeEvent(E_CHAR);
            down.v.chr.ch = K_DOWN;
            EXPECT_EQ(1, xvt_win_dispatch_event(dlg, &down)) << "Down in the text opens the proposals";
            const std::vector<std::string> lines = ListLines(list->ListCtl());
            ASSERT_EQ(5u, lines.size()) << "a recent string, a gap, the heading, two pipe types";
            EXPECT_EQ("PE alt", lines[0]);
            EXPECT_EQ("", lines[1]);
            EXPECT_EQ(GetStr1(1963), lines[2]);
            EXPECT_EQ(0u, lines[3].find("PE 110 SDR11")) << lines[3];
            EXPECT_EQ(0u, lines[4].find("PE 160 SDR11")) << lines[4];
            xvt_list_set_sel(list->ListCtl(), 4, true);
            EVENT pick = MakeEvent(E_CONTROL);
            pick.v.ctl.id = 777;
            pick.v.ctl.ci.v.lbox.dbl_click = 1;
            xvt_win_dispatch_event(dlg, &pick);
            char chosen[256] = {};
            xvt_vobj_get_title(text, chosen, sizeof chosen);
            EXPECT_STREQ("PE 160 SDR11", chosen);
            EXPECT_EQ(NULL_WIN, list->ListCtl());
            Click(dlg, 2);
        },
        [&] { RunDlogByNo(EDIREPLACE_DLG_RES, 0); });
    RecentSearchStrings() = savedRecent;
    EXPECT_TRUE(looked);
}

} // namespace
