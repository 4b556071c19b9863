// The editor window's mouse over the sample network's pipe table, driven
// through the kit's event queue as a user's mouse would: a drag selects a
// block of cells whose copy matches the table as python3-dbfread reads
// it, and scrolls the view while the mouse is outside the data area; a
// press near a column border sets the column's width; a heading drag
// moves a column; a double click or Enter on a node field follows the
// node number; the context menu's context, texts and field list, and
// adding a column from it.
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/views/ResultTextWin.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Menu.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class EdiMouseTest : public EditorFixture {
protected:
    void TearDown() override
    {
        if (MENU_ITEM* pending = kit::PendingPopupMenu()) {
            xvt_res_free_menu_tree(pending);
            (void)kit::AnswerPopupMenu(0);
        }
        EditorFixture::TearDown();
    }

    // The pipe editor, painted, in a window of the size given.
    CEdiWin* OpenPipes(int width = 900, int height = 600)
    {
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        CEdiWin* win = GetCurEdiWin();
        EXPECT_NE(nullptr, win);
        if (!win)
            return nullptr;
        kit::InjectSize(win->mWin, width, height);
        xvt_app_process_pending_events();
        xvt_dwin_update(win->mWin);
        return win;
    }

    // The kit point (y down) of the middle of a cell, of a column's
    // heading, and of a heading point dx pixels right of a column's left
    // border (dx may be negative).
    static PNT Cell(CEdiWin* w, int32_t line, int clmn)
    {
        int r[4] = {};
        w->CellRect(line, clmn, r);
        PNT p{};
        p.h = (r[0] + r[2]) / 2;
        p.v = w->ConvY((r[1] + r[3]) / 2);
        return p;
    }
    static PNT Heading(CEdiWin* w, int clmn)
    {
        PNT p = Border(w, clmn, 0);
        p.h = short((w->ClmnX(clmn) + w->ClmnX(clmn + 1)) / 2);
        return p;
    }
    static PNT Border(CEdiWin* w, int clmn, int dx)
    {
        PNT p{};
        p.h = short(w->ClmnX(clmn) + dx);
        p.v = short(w->ConvY(w->mFirstLineY + w->mFullLineHeight / 2));
        return p;
    }

    static void Mouse(CEdiWin* w, EVENT_TYPE type, PNT at, short button = MOUSE_BUTTON_PRIMARY, bool shift = false)
    {
        // Presses a second apart: no two of them make a double click.
        if (type == E_MOUSE_DOWN)
            kit::AdvanceClock(1000);
        kit::InjectMouse(w->mWin, type, at, button, shift);
        xvt_app_process_pending_events();
    }
    static void Drag(CEdiWin* w, PNT from, PNT to)
    {
        Mouse(w, E_MOUSE_DOWN, from);
        Mouse(w, E_MOUSE_MOVE, to);
        Mouse(w, E_MOUSE_UP, to);
    }

    // The pipe table's records as python3-dbfread reads them: field name
    // to text, one map per record.
    std::vector<std::map<std::string, std::string>> PipesByDbfread()
    {
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1], encoding='cp1252'):\n"
                                   "    print('\\t'.join('%s=%s' % (k, v) for k, v in r.items()))\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script,
                                          (mScratch.path() / "SAMPLE" / "SSAMPLE.DBF").string()},
                                         out))
            << out;
        std::vector<std::map<std::string, std::string>> recs;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::map<std::string, std::string> rec;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                rec[cell.substr(0, cell.find('='))] = cell.substr(cell.find('=') + 1);
            recs.push_back(rec);
        }
        return recs;
    }

    static std::string ClipText()
    {
        EXPECT_TRUE(xvt_cb_open(false));
        const std::string text = xvt_cb_get_data(CB_TEXT).value_or("");
        xvt_cb_close();
        return text;
    }

    static bool SameValue(const std::string& cell, const std::string& dbf)
    {
        if (dbf == "None") // an empty number
            return cell.empty() || cell == "0";
        char* end = nullptr;
        const double a = std::strtod(cell.c_str(), &end);
        if (!cell.empty() && end && *end == 0) {
            const double b = std::strtod(dbf.c_str(), nullptr);
            return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
        }
        return cell == dbf;
    }
};

std::string Trim(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

} // namespace

TEST_F(EdiMouseTest, ADragFromCell3_2ToCell1_4SelectsLines1To3AndColumns2To4AndCopiesThemAsTheTableHoldsThem)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    ASSERT_GE(win->FieldCount(), 5);
    Drag(win, Cell(win, 3, 2), Cell(win, 1, 4));
    EXPECT_EQ(1, win->HasSelBox());
    EXPECT_EQ(3, win->mSelAnchorLine);
    EXPECT_EQ(1, win->mSelEndLine);
    EXPECT_EQ(2, win->mSelAnchorClmn);
    EXPECT_EQ(4, win->mSelEndClmn);
    EXPECT_EQ(0, win->mBoxRestored) << "the box is drawn";

    win->CopyToClipboard();
    const auto recs = PipesByDbfread();
    ASSERT_EQ(7u, recs.size());
    // After the names line, three record lines: the record number and
    // three cells, each the value dbfread reads for that field.
    std::istringstream lines(ClipText());
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');)
            cells.push_back(Trim(cell));
        rows.push_back(cells);
    }
    ASSERT_EQ(4u, rows.size());
    for (int line = 1; line <= 3; ++line) {
        const auto& row = rows[size_t(line)];
        ASSERT_EQ(4u, row.size()) << line;
        for (int c = 2; c <= 4; ++c) {
            const std::string name = win->DB()->FldName(win->DB()->EdiFlds().Get(c));
            EXPECT_TRUE(SameValue(row[size_t(c - 1)], recs[size_t(line)].at(name)))
                << "line " << line << " " << name << ": " << row[size_t(c - 1)] << " vs "
                << recs[size_t(line)].at(name);
        }
    }
    // A click without a drag ends the box and places the cell cursor.
    Mouse(win, E_MOUSE_DOWN, Cell(win, 5, 1));
    Mouse(win, E_MOUSE_UP, Cell(win, 5, 1));
    EXPECT_EQ(0, win->HasSelBox());
    EXPECT_EQ(5, win->mView->mCurLine);
    EXPECT_EQ(1, win->mCurClmn);
}

TEST_F(EdiMouseTest, ADragBelowTheDataAreaScrollsTheViewAndTheSelectionFollows)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    // Room for the heading and three lines.
    kit::InjectSize(win->mWin, 900, int(win->mDevHeight - win->mFirstLineY + 3 * win->mLineHeight + 2));
    xvt_app_process_pending_events();
    xvt_dwin_update(win->mWin);
    ASSERT_LT(win->PageSize(), 7);
    Mouse(win, E_MOUSE_DOWN, Cell(win, 0, 1));
    PNT below = Cell(win, 0, 1);
    RCT client{};
    xvt_vobj_get_client_rect(win->mWin, &client);
    below.v = client.bottom + 5;
    for (int i = 0; i < 10; ++i) {
        below.h += (i % 2) ? 1 : -1; // the mouse trembles outside the window
        Mouse(win, E_MOUSE_MOVE, below);
    }
    EXPECT_GT(win->mStartLine, 0);
    EXPECT_EQ(6, win->mSelEndLine) << "the last line came into view under the mouse";
    Mouse(win, E_MOUSE_UP, below);
    EXPECT_EQ(1, win->HasSelBox());
    EXPECT_EQ(0, win->mSelAnchorLine);
    // Back above the data rows while dragging scrolls back up.
    Mouse(win, E_MOUSE_DOWN, Cell(win, win->mStartLine, 1));
    PNT above = Heading(win, 1);
    for (int i = 0; i < 10 && win->mStartLine > 0; ++i) {
        above.h += (i % 2) ? 1 : -1;
        Mouse(win, E_MOUSE_MOVE, above);
    }
    EXPECT_EQ(0, win->mStartLine);
    Mouse(win, E_MOUSE_UP, above);
}

TEST_F(EdiMouseTest, APressTwoPixelsFromAColumnBorderSizesTheLeftColumnAndThreePixelsDoNot)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    const struct {
        int dx;       // from the border between columns 1 and 2
        int dragKind; // 2 width, 1 heading
    } presses[] = {{2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-2, 2}, {3, 1}, {-3, 1}, {5, 1}};
    for (const auto& p : presses) {
        int sized = -9;
        const PNT at = Border(win, 2, p.dx);
        EXPECT_EQ(p.dragKind == 2 ? 1 : 0, win->OnClmnBorder(at.h, win->ConvY(at.v), &sized)) << p.dx;
        if (p.dragKind == 2) {
            EXPECT_EQ(1, sized) << p.dx;
        }
        Mouse(win, E_MOUSE_DOWN, at);
        EXPECT_EQ(p.dragKind, win->mDragKind) << p.dx;
        Mouse(win, E_MOUSE_UP, at);
    }
    // The width stored is the dragged width in tenths of a character; 3
    // pixels or less store 0 (the column takes its own width again).
    CFldArr& flds = win->DB()->EdiFlds();
    const int32_t charW = win->mSizeCharW;
    ASSERT_GT(charW, 0);
    const struct {
        int width;
        int16_t stored;
    } widths[] = {{40, int16_t(40 * 10 / charW)}, {7 * charW, 70}, {4, int16_t(40 / charW)}, {3, 0}, {1, 0}};
    for (const auto& w : widths) {
        const int32_t left = win->ClmnX(1);
        PNT from = Border(win, 2, 1);
        PNT to = from;
        to.h = left + w.width;
        Drag(win, from, to);
        EXPECT_EQ(w.stored, flds.ClmnWidth(1)) << w.width;
        if (w.stored > 0) {
            EXPECT_EQ(w.stored * charW / 10, win->ClmnX(2) - win->ClmnX(1)) << w.width;
        } else {
            EXPECT_GT(win->ClmnX(2) - win->ClmnX(1), 3) << "an automatic width";
        }
    }
}

TEST_F(EdiMouseTest, AHeadingDraggedOntoAnotherColumnMovesItsField)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CFldArr& flds = win->DB()->EdiFlds();
    const int16_t first = flds.Get(0), second = flds.Get(1), third = flds.Get(2);
    const int count = flds.Count();
    Mouse(win, E_MOUSE_DOWN, Heading(win, 0));
    EXPECT_EQ(1, win->mDragKind);
    Mouse(win, E_MOUSE_MOVE, Heading(win, 1));
    Mouse(win, E_MOUSE_MOVE, Heading(win, 2));
    Mouse(win, E_MOUSE_UP, Heading(win, 2));
    EXPECT_EQ(count, flds.Count());
    EXPECT_EQ(second, flds.Get(0));
    EXPECT_EQ(third, flds.Get(1));
    EXPECT_EQ(first, flds.Get(2));
}

TEST_F(EdiMouseTest, ANodeFieldOpensTheNodeTableAtItsNumberAndNothingFor0OrBeyondTheTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CKyxDbObj* pipes = win->DB();
    const int32_t nodes = Table(KNOMNGR)->RecCount();
    ASSERT_GT(nodes, 3);
    const int16_t startNo = pipes->FldNo("ANFNR"), endNo = pipes->FldNo("ENDNR");
    const int startName = pipes->EdiFlds().Find(pipes->FldNo("ANFNAM")) - 1;
    const int endName = pipes->EdiFlds().Find(pipes->FldNo("ENDNAM")) - 1;
    ASSERT_GE(startName, 0);
    ASSERT_GE(endName, 0);
    const struct {
        int16_t fld;
        int clmn;
        int32_t number;
        int opens; // the node table at number - 1
    } cases[] = {{startNo, startName, 0, 0}, {startNo, startName, nodes + 1, 0}, {startNo, startName, 3, 1},
                 {endNo, endName, 0, 0},     {endNo, endName, nodes + 5, 0},     {endNo, endName, nodes, 1},
                 {startNo, startName, -2, 0}};
    for (const auto& c : cases) {
        for (CKyxChildWin* w = FindEdiObjWin(KNOMNGR); w; w = FindEdiObjWin(KNOMNGR))
            gSubWinMgr.CloseSubByWin(w, 1);
        ASSERT_EQ(0, pipes->ReadRec(0));
        pipes->PutDouble(c.fld, c.number);
        EXPECT_EQ(c.opens ? 1000 + KNOMNGR : 0, win->CellAction(0, c.clmn, 1)) << c.number;
        Mouse(win, E_MOUSE_DBL, Cell(win, 0, c.clmn));
        Mouse(win, E_MOUSE_UP, Cell(win, 0, c.clmn));
        CEdiWin* nodeWin = FindEdiObjWin(KNOMNGR);
        EXPECT_EQ(c.opens != 0, nodeWin != nullptr) << c.number;
        if (nodeWin && c.opens) {
            EXPECT_EQ(c.number - 1, nodeWin->mView->LineToRecNo(nodeWin->mView->mCurLine)) << c.number;
        }
        EXPECT_NE(nullptr, FindEdiObjWin(LEIMNGR)) << "the pipe editor stays";
    }
    // Enter on the cell follows the reference as well.
    for (CKyxChildWin* w = FindEdiObjWin(KNOMNGR); w; w = FindEdiObjWin(KNOMNGR))
        gSubWinMgr.CloseSubByWin(w, 1);
    ASSERT_EQ(0, pipes->ReadRec(0));
    pipes->PutDouble(startNo, 2);
    win->SetCurCell(0, startName, 1);
    SetCurEdiWin(win);
    kit::InjectChar(win->mWin, K_ENTER);
    xvt_app_process_pending_events();
    CEdiWin* nodeWin = FindEdiObjWin(KNOMNGR);
    ASSERT_NE(nullptr, nodeWin);
    EXPECT_EQ(1, nodeWin->mView->LineToRecNo(nodeWin->mView->mCurLine));
}

namespace {

// The paragraphs of the result text window, each one whole.
std::vector<std::string> ResultParagraphs()
{
    std::vector<std::string> pars;
    auto* win = dynamic_cast<CCalcResultWin*>(gSubWinMgr.GetSub(RESULTTEXTWIN));
    if (!win || win->Tx() == NULL_TXEDIT)
        return pars;
    for (int p = 0; p < xvt_tx_get_num_pars(win->Tx()); ++p) {
        std::string par;
        for (int l = 0; l < xvt_tx_get_num_par_lines(win->Tx(), p); ++l) {
            char line[2048] = {};
            par += xvt_tx_get_line(win->Tx(), p, l, line, sizeof line);
        }
        pars.push_back(par);
    }
    return pars;
}

} // namespace

// A double click on a memo cell shows the record's whole memo in a fresh
// result text window, line by line; a record without memo clears it.
TEST_F(EdiMouseTest, ADoubleClickOnAMemoShowsItsLinesAndARecordWithoutMemoAnEmptyWindow)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample("NOTIZ M", "dbf.write(t[0], notiz='Schieber\\r\\nerneuert 2019\\n\\n' + 'x' * 1500)");
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CKyxDbObj* pipes = win->DB();
    const int memo = pipes->EdiFlds().Find(pipes->FldNo("NOTIZ")) - 1;
    ASSERT_GE(memo, 0);
    for (const int32_t rec : {0, 1}) {
        SCOPED_TRACE(rec);
        const int32_t line = win->mView->RecNoToLine(rec);
        ASSERT_GE(line, 0);
        Mouse(win, E_MOUSE_DBL, Cell(win, line, memo));
        Mouse(win, E_MOUSE_UP, Cell(win, line, memo));
        auto* shown = dynamic_cast<CCalcResultWin*>(gSubWinMgr.GetSub(RESULTTEXTWIN));
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(std::string(GetStr1(3084)) + " " + pipes->Path(), shown->Title());
        const std::vector<std::string> expected =
            rec == 0 ? std::vector<std::string>{"Schieber", "erneuert 2019", "", std::string(1000, 'x'),
                                                std::string(500, 'x')}
                     : std::vector<std::string>{};
        EXPECT_EQ(expected, ResultParagraphs());
    }
    EXPECT_EQ(1, gSubWinMgr.CountOfType(RESULTTEXTWIN));
}

namespace {

// The items of a popup and its submenus by tag with their texts.
void Collect(const MENU_ITEM* items, std::map<int, std::string>& out, std::map<int, const MENU_ITEM*>* subs = nullptr)
{
    for (const MENU_ITEM* it = items; it && it->tag != 0; ++it) {
        if (it->tag != MENU_TAG_SEPARATOR)
            out[it->tag] = it->text ? it->text : "";
        if (it->child) {
            if (subs)
                (*subs)[it->tag] = it->child;
            Collect(it->child, out, nullptr);
        }
    }
}

int CountItems(const MENU_ITEM* items)
{
    int n = 0;
    for (const MENU_ITEM* it = items; it && it->tag != 0; ++it)
        n += it->tag != MENU_TAG_SEPARATOR ? 1 : 0;
    return n;
}

} // namespace

TEST_F(EdiMouseTest, TheContextMenuOverTheRowNumbersHasNoFieldAndOverACellNamesTheFieldAndItsValue)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CKyxDbObj* db = win->DB();
    // The editor shows every field of the sample: one is taken out to be
    // offered for adding.
    ASSERT_EQ(0, db->EdiFlds().DeleteIndex(0, 0));
    win->Relayout();
    xvt_dwin_update(win->mWin);
    // Over the row numbers: no context field.
    PNT rowNumber = Cell(win, 2, 0);
    rowNumber.h = win->mDataLeft / 2;
    Mouse(win, E_MOUSE_DOWN, rowNumber, MOUSE_BUTTON_SECONDARY);
    MENU_ITEM* popup = kit::PendingPopupMenu();
    ASSERT_NE(nullptr, popup);
    std::map<int, std::string> plain;
    Collect(popup, plain);
    xvt_res_free_menu_tree(popup);
    EXPECT_EQ(0, gEdiContext.Fld);
    EXPECT_EQ(0u, plain.count(20500));
    EXPECT_EQ(0u, plain.count(20505));
    EXPECT_EQ(1u, plain.count(20101));
    EXPECT_EQ(1u, plain.count(20110));
    EXPECT_EQ(0u, plain.count(20430));
    EXPECT_EQ(std::string::npos, plain[20101].find(db->FldLabel(db->EdiFlds().Get(0))));
    ASSERT_TRUE(kit::AnswerPopupMenu(0));
    xvt_app_process_pending_events();

    // Over the cell of line 2, column 1: its field, record and text.
    const int16_t fld = db->EdiFlds().Get(1);
    Mouse(win, E_MOUSE_DOWN, Cell(win, 2, 1), MOUSE_BUTTON_SECONDARY);
    popup = kit::PendingPopupMenu();
    ASSERT_NE(nullptr, popup);
    std::map<int, std::string> texts;
    std::map<int, const MENU_ITEM*> subs;
    Collect(popup, texts, &subs);
    EXPECT_EQ(1, gEdiContext.Clmn);
    EXPECT_EQ(fld, gEdiContext.Fld);
    EXPECT_EQ(2, gEdiContext.Rec);
    char value[256] = {};
    ASSERT_EQ(0, db->ReadRec(2));
    db->GetText(fld, value);
    EXPECT_EQ(Trim(value), gEdiContext.Value);
    const std::string label = db->FldLabel(fld);
    EXPECT_EQ(1u, texts.count(20500));
    EXPECT_NE(std::string::npos, texts[20500].find(label + " = " + Trim(value))) << texts[20500];
    EXPECT_NE(std::string::npos, texts[20101].find(label)) << texts[20101];
    EXPECT_NE(std::string::npos, texts[20112].find("3")) << texts[20112];
    EXPECT_EQ(1u, texts.count(20430));
    EXPECT_EQ(1u, texts.count(20502));
    ASSERT_EQ(1u, subs.count(202));
    // The fields the editor does not show can be added; choosing one
    // inserts it at the context column.
    const MENU_ITEM* add = subs[202];
    int chosen = 0;
    for (const MENU_ITEM* it = add; it && it->tag != 0 && !chosen; ++it)
        if (it->tag >= 29300 && it->tag < 29300 + kMaxAddFldItems)
            chosen = it->tag;
    xvt_res_free_menu_tree(popup);
    ASSERT_NE(0, chosen) << "a field to add";
    const MenuItemDef* entry = FindMenuItem(chosen);
    ASSERT_NE(nullptr, entry);
    const int16_t added = int16_t(entry->Arg);
    EXPECT_EQ(0, db->EdiFlds().Find(added));
    const int before = db->EdiFlds().Count();
    ASSERT_TRUE(kit::AnswerPopupMenu(chosen));
    xvt_app_process_pending_events();
    EXPECT_EQ(before + 1, db->EdiFlds().Count());
    EXPECT_EQ(added, db->EdiFlds().Get(1));
    EXPECT_EQ(fld, db->EdiFlds().Get(2));
    EXPECT_EQ(0, gEdiContext.Fld) << "the context ends with its command";
}

TEST_F(EdiMouseTest, NoMoreThan127FieldsAreOfferedForAdding)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string fields;
    for (int i = 0; i < 150; ++i)
        fields += (i ? "; " : "") + std::string("X") + std::to_string(1000 + i) + " N(4,0)";
    OpenSample(fields.c_str());
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CKyxDbObj* db = win->DB();
    ASSERT_GT(db->FldCount(), 150);
    const CFldArr saved = db->EdiFlds();
    db->EdiFlds().Clear();
    (void)db->EdiFlds().Insert(db->FldNo("ANFNAM"), -1);
    const struct {
        int start, count;
    } cases[] = {{0, kMaxAddFldItems}, {120, 7}, {127, 0}};
    for (const auto& c : cases) {
        std::vector<MenuItemDef> items;
        const int n = AddFldMenuItems(db, items, c.start, 0, 0, 0, 0);
        EXPECT_EQ(c.start + c.count, n);
        ASSERT_EQ(size_t(c.count), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(29300 + c.start + int(i), items[i].Id);
            EXPECT_EQ(&EdiAddClmnCmd, items[i].IntHandler);
            EXPECT_EQ(2, items[i].Flags);
            EXPECT_NE(db->FldNo("ANFNAM"), items[i].Arg) << "a shown field is not offered";
        }
    }
    // The context menu's field list holds 127 of them.
    Mouse(win, E_MOUSE_DOWN, Cell(win, 0, 0), MOUSE_BUTTON_SECONDARY);
    MENU_ITEM* popup = kit::PendingPopupMenu();
    ASSERT_NE(nullptr, popup);
    std::map<int, std::string> texts;
    std::map<int, const MENU_ITEM*> subs;
    Collect(popup, texts, &subs);
    ASSERT_EQ(1u, subs.count(202));
    EXPECT_EQ(kMaxAddFldItems, CountItems(subs[202]));
    xvt_res_free_menu_tree(popup);
    db->EdiFlds() = saved;
}
