// The definition window of a text table. The marks of the current field
// are kept as line parts and drawn inverted over the text after every
// redraw, so that a change of selection never leaves a stale mark behind.
#include "SOURCE/imex/ImexDefWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPosCtl = 1100;
constexpr int kFieldList = 10;
constexpr int kTxtPosDelimited = 2459;
constexpr int kTxtPosFixed = 2460;
constexpr int kTxtNoPos = 2461;
constexpr int kLinesAboveTable = 2;
constexpr int kStyleFlags = 4096;
constexpr size_t kLineBuf = 4096;

} // namespace

CIMEXDefWin::CIMEXDefWin() : CTextWin(0, 1, 1, 1, COLOR_WHITE, kStyleFlags) {}

std::vector<std::string> CIMEXDefWin::Lines() const
{
    std::vector<std::string> lines;
    if (mTx == NULL_TXEDIT)
        return lines;
    const int n = xvt_tx_get_num_pars(mTx);
    lines.reserve(size_t(std::max(0, n)));
    std::vector<char> buf(kLineBuf);
    for (int p = 0; p < n; ++p) {
        const char* line = xvt_tx_get_line(mTx, p, 0, buf.data(), long(buf.size()));
        lines.emplace_back(line ? line : "");
    }
    return lines;
}

std::string CIMEXDefWin::CurrentLine() const
{
    if (mTx == NULL_TXEDIT)
        return {};
    TX_POS start, end;
    xvt_tx_get_sel(mTx, &start, &end);
    std::vector<char> buf(kLineBuf);
    const char* line = xvt_tx_get_line(mTx, std::min(start.par, end.par), 0, buf.data(), long(buf.size()));
    return line ? line : "";
}

int CIMEXDefWin::LinesPerRecord() const
{
    return mDlogPart ? mDlogPart->LinesPerRecord() : 1;
}

ImexDefTable CIMEXDefWin::Table() const
{
    const int count = mTx != NULL_TXEDIT ? xvt_tx_get_num_pars(mTx) : 0;
    return mDlogPart ? mDlogPart->DefTable(count) : ImexDefTable{};
}

std::pair<int, int> CIMEXDefWin::TableRange()
{
    const ImexDefTable table = Table();
    if (table.Format == 1)
        return {0, mTx != NULL_TXEDIT ? xvt_tx_get_num_pars(mTx) - 1 : -1};
    return ImexTableRange(Lines(), table);
}

int CIMEXDefWin::SelectedRange(int& start, int& end, int& first, int& last)
{
    if (mTx == NULL_TXEDIT)
        return 0;
    TX_POS a, b;
    xvt_tx_get_sel(mTx, &a, &b);
    if (b < a)
        std::swap(a, b);
    const ImexDefTable table = Table();
    const ImexDefSel sel = ImexReadSelection(Lines(), a.par, a.ch, b.par, b.ch, table.RowDelim);
    start = sel.Start;
    end = sel.End;
    first = sel.FirstLine;
    last = sel.LastLine;
    if (first < 0)
        return 0;
    return start != end || !table.RowDelim.empty() || first != last ? 1 : 0;
}

void CIMEXDefWin::ShowPos()
{
    if (!mDlogPart || mDlogPart->GetWin() == NULL_WIN)
        return;
    const WINDOW c = xvt_win_get_ctl(mDlogPart->GetWin(), kPosCtl);
    if (c == NULL_WIN)
        return;
    char text[512];
    if (mSel.FirstLine < 0)
        std::snprintf(text, sizeof text, "%s", GetStr1(kTxtNoPos));
    else if (mDlogPart->Delimited() || mSel.End - mSel.Start <= 1)
        std::snprintf(text, sizeof text, GetStr1(kTxtPosDelimited), mSel.Start + 1, mSel.FirstLine + 1,
                      mSel.LastLine + 1);
    else
        std::snprintf(text, sizeof text, GetStr1(kTxtPosFixed), mSel.Start + 1, mSel.End, mSel.FirstLine + 1,
                      mSel.LastLine + 1);
    xvt_vobj_set_title(c, text);
}

void CIMEXDefWin::RemoveMarks()
{
    if (mMarks.empty())
        return;
    mMarks.clear();
    if (mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
}

void CIMEXDefWin::MarkRange(int start, int end, int line, int first, int last, int linesPerRecord)
{
    RemoveMarks();
    const std::vector<std::string> lines = Lines();
    ImexDefTable table = Table();
    if (first < 0) {
        const auto range = TableRange();
        first = range.first;
        last = range.second;
    } else {
        table.LinesPerRecord = std::max(1, linesPerRecord);
    }
    if (start < 0 || first < 0)
        return;
    const int from = first + std::clamp(line, 0, std::max(0, last - first)) % std::max(1, table.LinesPerRecord);
    mMarks = ImexMarkSpans(lines, table, start, end, from, last, mCaretLine);
    if (mWin != NULL_WIN && !mMarks.empty())
        xvt_dwin_invalidate_rect(mWin, nullptr);
}

void CIMEXDefWin::TakeSelection(bool expandWord)
{
    RemoveMarks();
    const auto [tableFirst, tableLast] = TableRange();
    int start = -1, end = -1, first = -1, last = -1;
    (void)SelectedRange(start, end, first, last);
    const ImexDefTable table = Table();
    // The selected line shows its selection, not a mark over it.
    mCaretLine = first;
    if (first >= 0 && first == last && start >= 0) {
        const int from = ImexFirstMarkedLine(first, tableFirst, table.LinesPerRecord);
        if (expandWord && table.RowDelim.empty()) {
            ImexExpandWord(Lines(), table, from, tableLast, start, end);
            xvt_tx_set_sel(mTx, TX_POS{first, start}, TX_POS{first, end});
        }
        mMarks = ImexMarkSpans(Lines(), table, start, end, from, tableLast, mCaretLine);
        if (mWin != NULL_WIN && !mMarks.empty())
            xvt_dwin_invalidate_rect(mWin, nullptr);
    }
    mSel = ImexDefSel{start, end, first, last};
    ShowPos();
    if (mDlogPart && mDlogPart->GetWin() != NULL_WIN)
        mDlogPart->UpdateButtons(mDlogPart->GetWin(), mDlogPart->SelEntry());
}

void CIMEXDefWin::ScrollToTable()
{
    const int first = TableRange().first;
    if (first >= 0)
        ScrollTo(std::max(0, first - kLinesAboveTable), 0);
}

int CIMEXDefWin::LoadFile(const char* name, const std::filesystem::path& dir)
{
    RemoveMarks();
    if (CTextWin::LoadFile(name, dir) != 0)
        return -1;
    if (mDlogPart) {
        mDlogPart->ReadCountsFromFile();
        ScrollToTable();
    }
    return 0;
}

void CIMEXDefWin::SetDefaultRect(int keepSize)
{
    CTextWin::SetDefaultRect(keepSize);
    if (!mDlogPart) {
        InternalError("mDlogPart", 0, "KYXDGWIN", __LINE__);
        return;
    }
    if (mDlogPart->GetWin() == NULL_WIN)
        return;
    RCT dlg;
    xvt_vobj_get_outer_rect(mDlogPart->GetWin(), &dlg);
    RCT own = KitRect();
    const int width = own.right - own.left;
    own.left = dlg.right;
    own.right = own.left + width;
    SetKitRect(own);
}

void CIMEXDefWin::PlaceDialogBeside()
{
    if (!mDlogPart || mDlogPart->GetWin() == NULL_WIN || mWin == NULL_WIN)
        return;
    const WINDOW dlgWin = mDlogPart->GetWin();
    const WINDOW dlgParent = xvt_vobj_get_parent(dlgWin);
    RCT own, dlg, client;
    xvt_vobj_get_outer_rect(mWin, &own);
    xvt_vobj_get_outer_rect(dlgWin, &dlg);
    xvt_vobj_get_client_rect(dlgWin, &client);
    // The window's frame, and the dialog's client origin, in the
    // coordinates the dialog is placed in.
    PNT corner{own.top, own.left};
    xvt_vobj_translate_points(xvt_vobj_get_parent(mWin), dlgParent, &corner, 1);
    PNT origin{0, 0};
    xvt_vobj_translate_points(dlgWin, dlgParent, &origin, 1);
    // The dialog's outer width ends at the window's left edge (not left of
    // the screen); the kit places it by its client area.
    const int width = dlg.right - dlg.left;
    const int left = std::max(0, corner.h - width);
    const int dx = origin.h - dlg.left;
    RCT moved{origin.v, left + dx, origin.v + client.bottom - client.top, left + dx + client.right - client.left};
    xvt_vobj_move(dlgWin, &moved);
}

void CIMEXDefWin::DrawMarks()
{
    if (mMarks.empty() || mTx == NULL_TXEDIT || mWin == NULL_WIN)
        return;
    const RCT area = xvt_tx_get_rect(mTx);
    const int origin = xvt_tx_get_origin(mTx);
    const int hpos = xvt_tx_get_hpos(mTx);
    const int lineHeight = std::max(1, xvt_tx_get_line_height(mTx));
    const int charWidth = std::max(1, mCharWidth);
    CPEN pen;
    pen.pat = PAT_HOLLOW;
    CBRUSH brush{PAT_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_set_cbrush(mWin, &brush);
    xvt_dwin_set_draw_mode(mWin, M_XOR);
    for (const ImexDefSpan& s : mMarks) {
        const int top = area.top + (s.Line - origin) * lineHeight;
        if (top < area.top || top >= area.bottom)
            continue;
        RCT r{short(area.left + s.From * charWidth - hpos), short(top), short(area.left + s.To * charWidth - hpos),
              short(top + lineHeight)};
        xvt_dwin_draw_rect(mWin, &r);
    }
    xvt_dwin_set_draw_mode(mWin, M_COPY);
}

long CIMEXDefWin::EventHandler(EVENT* ev, WINDOW win)
{
    if (ev->type == E_CHAR)
        RemoveMarks();
    if (mDlogPart)
        gApplState.HelpContext = mDlogPart->HelpId();
    // Closing the window or Escape closes the dialog, which closes the
    // window (kept registered until the next one takes its place).
    if ((ev->type == E_CHAR && ev->v.chr.ch == K_ESC) || ev->type == E_CLOSE) {
        if (mDlogPart)
            (void)mDlogPart->CloseDlog(SADLG_OK, 0);
        return 1;
    }
    long result = 1;
    if (ev->type != E_FOCUS || mDlogPart)
        result = CTextWin::EventHandler(ev, win);
    if (mWin == NULL_WIN)
        return result;
    switch (ev->type) {
    case E_CREATE:
        if (mDlogPart && mDlogPart->GetWin() != NULL_WIN)
            xvt_scr_set_focus_vobj(xvt_win_get_ctl(mDlogPart->GetWin(), kFieldList));
        break;
    case E_SIZE:
        PlaceDialogBeside();
        break;
    case E_UPDATE:
        DrawMarks();
        break;
    case E_MOUSE_DOWN:
        RemoveMarks();
        TakeSelectionNoMarks();
        break;
    case E_MOUSE_DBL:
        if (mDlogPart && !mDlogPart->Delimited()) {
            mIgnoreMouseUp = true;
            TakeSelection(true);
        }
        break;
    case E_MOUSE_UP:
        if (mIgnoreMouseUp)
            mIgnoreMouseUp = false;
        else
            TakeSelection(false);
        break;
    case E_CHAR:
        if (ev->v.chr.ch == K_TAB && mDlogPart && mDlogPart->GetWin() != NULL_WIN)
            xvt_scr_set_focus_vobj(xvt_win_get_ctl(mDlogPart->GetWin(), kFieldList));
        else
            TakeSelection(false);
        break;
    default:
        break;
    }
    return result;
}

void CIMEXDefWin::TakeSelectionNoMarks()
{
    int start = -1, end = -1, first = -1, last = -1;
    (void)SelectedRange(start, end, first, last);
    mSel = ImexDefSel{start, end, first, last};
    ShowPos();
    if (mDlogPart && mDlogPart->GetWin() != NULL_WIN)
        mDlogPart->UpdateButtons(mDlogPart->GetWin(), mDlogPart->SelEntry());
}
