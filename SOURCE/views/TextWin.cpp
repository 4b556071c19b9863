// The text window's life, font, events, painting and scrolling. Loading,
// saving and printing are in TextWinFile.cpp, finding and the line helpers
// in TextWinFind.cpp.
#include "SOURCE/views/TextWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/GdipDraw.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Draw.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTxtNoTextEdit = 1402;
// The text edit's attributes: plain, and with the line-number margin.
constexpr unsigned long kTxAttrs = 2060;
constexpr unsigned long kTxAttrsLineNumbers = 2076;
// Window flags of every text window: sizeable, close box, both scroll
// bars and the kit's further flag.
constexpr int kTextWinFlags = 143;
constexpr int kCursorArrow = 1;
// Commands the text window answers itself, and those of the text edit.
constexpr short kCmdSave = 32019;
constexpr short kCmdPageSetup = 32022;
constexpr short kCmdPrint = 32023;
// Room to the right of the text that the horizontal bar reaches.
constexpr int kHScrollExtra = 2000;
// Line numbers stand this far left of the text.
constexpr int kNumberGap = 2;

bool IsTxCommand(short tag)
{
    return tag >= TX_CMD_CUT && tag <= TX_CMD_CLEAR;
}

CTextWin* TextWinOf(WINDOW win)
{
    auto* w = reinterpret_cast<CKyxChildWin*>(xvt_vobj_get_data(win));
    return dynamic_cast<CTextWin*>(w);
}

// The text edit reports a new line count, origin or horizontal offset.
void TxScrollCallback(TXEDIT tx, TX_NOTIFY what, long value)
{
    const WINDOW win = xvt_tx_get_win(tx);
    CTextWin* w = TextWinOf(win);
    if (!w || w->Tx() != tx)
        return;
    if (what == TX_NOTIFY_LINES) {
        w->UpdateScrollBars(1, 0);
    } else if (what == TX_NOTIFY_ORIGIN) {
        w->UpdateScrollBars(0, 1);
        w->RepaintMargin();
    } else {
        RCT client{};
        xvt_vobj_get_client_rect(win, &client);
        const int last = std::max(0, kHScrollExtra - (client.right - client.left));
        xvt_sbar_set_pos(win, HSCROLL, std::min(int(value), last));
    }
}

// The enabled states of the edit commands in the menus.
void RefreshEditCmdStates()
{
    UpdateCheckMarksAllWins(nullptr, PasteDisabled);
}

} // namespace

CTextWin::CTextWin(int attr2, int readOnly, int fixedFont, int lineNumbers, COLOR backColor, int extraFlags)
    : CKyxChildWin(0, W_DOC, kTextWinFlags | extraFlags, kCursorArrow),
      mTxAttr2(attr2),
      mFixedFont(fixedFont),
      mReadOnly(readOnly),
      mLineNumbers(lineNumbers),
      mBackColor(backColor)
{
}

CTextWin::~CTextWin()
{
    DestroyTextEdit();
}

void CTextWin::DestroyTextEdit()
{
    if (mTx != NULL_TXEDIT)
        xvt_tx_destroy(mTx);
    mTx = NULL_TXEDIT;
    if (mFont != nullptr)
        xvt_font_destroy(mFont);
    mFont = nullptr;
}

void CTextWin::Close()
{
    DestroyTextEdit();
    CKyxChildWin::Close();
}

XVT_FNTID CTextWin::GetFont() const
{
    return mFont != nullptr ? mFont : knf::ProgramKitFont();
}

void CTextWin::ApplyWindowFont()
{
    const XVT_FNTID font = GetFont();
    char family[128] = {};
    if (mWin == NULL_WIN || font == nullptr || !xvt_font_get_family(font, family, sizeof family))
        return;
    xvt_dwin_set_font_family(mWin, family);
    xvt_dwin_set_font_size(mWin, xvt_font_get_size(font));
    xvt_dwin_set_font_style(mWin, XVT_FONT_STYLE_MASK(xvt_font_get_style(font)));
}

void CTextWin::SetFont()
{
    ApplyWindowFont();
    if (mTx != NULL_TXEDIT)
        xvt_tx_set_font(mTx, GetFont());
}

int CTextWin::CreateFixedFont()
{
    const XVT_FNTID font = xvt_font_create();
    if (font == nullptr)
        return -1;
    xvt_font_set_family(font, "Courier New");
    xvt_font_set_style(font, XVT_FS_NONE);
    xvt_font_set_size(font, 10);
    if (mFont != nullptr)
        xvt_font_destroy(mFont);
    mFont = font;
    return 0;
}

int CTextWin::CreateTextEdit()
{
    if (mFixedFont && CreateFixedFont() < 0)
        TraceMsg(0, "CreateTextEdit: no fixed font, the standard font is used\n");
    ApplyWindowFont();
    mCharWidth = xvt_dwin_get_text_width(mWin, "0", 1);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    mLineHeight = std::max(1, leading + ascent + descent);
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    const RCT rect = GetTextRect(client);
    unsigned long attrs = mLineNumbers ? kTxAttrsLineNumbers : kTxAttrs;
    attrs += (mReadOnly ? TX_READONLY : 0) + (mTxAttr2 ? TX_ATTR2 : 0);
    mTx = xvt_tx_create(mWin, &rect, attrs, GetFont(), 0, 0);
    if (mTx == NULL_TXEDIT) {
        MessageDlogTxt(kTxtNoTextEdit);
        return -1;
    }
    xvt_tx_set_scroll_callback(mTx, TxScrollCallback);
    xvt_tx_set_tabstop(mTx, TabWidth());
    return 0;
}

RCT CTextWin::GetTextRect(const RCT& client)
{
    RCT r = client;
    r.right += 1;
    r.bottom += 1;
    if (mLineNumbers)
        r.left += 6 * mCharWidth;
    return r;
}

int CTextWin::LinesPerPage()
{
    if (mTx == NULL_TXEDIT)
        return 0;
    ApplyWindowFont();
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    const RCT view = xvt_tx_get_rect(mTx);
    return (view.bottom - view.top) / std::max(1, leading + ascent + descent);
}

void CTextWin::VScroll(int code, int pos)
{
    if (mTx == NULL_TXEDIT)
        return;
    const int origin = xvt_tx_get_origin(mTx);
    switch (code) {
    case SC_LINE_UP: xvt_tx_set_origin(mTx, origin - 1); break;
    case SC_LINE_DOWN: xvt_tx_set_origin(mTx, origin + 1); break;
    case SC_PAGE_UP: xvt_tx_set_origin(mTx, origin - mPageLines); break;
    case SC_PAGE_DOWN: xvt_tx_set_origin(mTx, origin + mPageLines); break;
    case SC_THUMB:
    case SC_THUMBTRACK: xvt_tx_set_origin(mTx, pos * mScrollScale); break;
    default: break;
    }
}

void CTextWin::HScroll(int code, int pos)
{
    if (mTx == NULL_TXEDIT)
        return;
    const int h = xvt_tx_get_hpos(mTx);
    switch (code) {
    case SC_LINE_UP: xvt_tx_set_hpos(mTx, h - 10); break;
    case SC_LINE_DOWN: xvt_tx_set_hpos(mTx, h + 10); break;
    case SC_PAGE_UP: xvt_tx_set_hpos(mTx, h - 100); break;
    case SC_PAGE_DOWN: xvt_tx_set_hpos(mTx, h + 100); break;
    case SC_THUMB:
    case SC_THUMBTRACK: xvt_tx_set_hpos(mTx, pos); break;
    default: break;
    }
}

void CTextWin::UpdateScrollBars(int rangeFlag, int posFlag)
{
    if ((!rangeFlag && !posFlag) || mTx == NULL_TXEDIT || mWin == NULL_WIN)
        return;
    const int s = std::max(0, xvt_tx_get_num_lines(mTx) - mPageLines);
    if (rangeFlag) {
        int p = LinesPerPage();
        if (p >= s)
            p = 0;
        int n = s + p;
        if (n < 2)
            n = 1;
        mScrollScale = n >= 65536 ? 10 : 1;
        // The range starts at 0 so that the thumb at the top shows the
        // first line.
        xvt_sbar_set_range(mWin, VSCROLL, 0, n / mScrollScale);
        xvt_sbar_set_proportion(mWin, VSCROLL, p / mScrollScale);
    }
    if (posFlag)
        xvt_sbar_set_pos(mWin, VSCROLL, std::min(xvt_tx_get_origin(mTx), s) / mScrollScale);
}

void CTextWin::RepaintMargin()
{
    if (!mLineNumbers || mWin == NULL_WIN || mTx == NULL_TXEDIT)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    RCT margin = client;
    margin.right = xvt_tx_get_rect(mTx).left;
    xvt_dwin_invalidate_rect(mWin, &margin);
}

void CTextWin::Paint(EVENT*)
{
    if (mWin == NULL_WIN)
        return;
    xvt_dwin_clear(mWin, mBackColor);
    if (!mLineNumbers || mTx == NULL_TXEDIT)
        return;
    ApplyWindowFont();
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    const RCT view = xvt_tx_get_rect(mTx);
    const int height = xvt_tx_get_line_height(mTx);
    const int lines = xvt_tx_get_num_lines(mTx);
    xvt_dwin_set_fore_color(mWin, COLOR_BLACK);
    for (int line = xvt_tx_get_origin(mTx), y = view.top; line < lines && y < view.bottom; ++line, y += height) {
        char text[16];
        std::snprintf(text, sizeof text, "%d:", line + 1);
        const int width = xvt_dwin_get_text_width(mWin, text, -1);
        xvt_dwin_draw_text(mWin, view.left - kNumberGap - width, y + leading + ascent, text, -1);
    }
}

int CTextWin::CopyDisabled(int)
{
    if (mTx == NULL_TXEDIT)
        return 1;
    TX_POS a, b;
    xvt_tx_get_sel(mTx, &a, &b);
    return a == b ? 1 : 0;
}

int CTextWin::PasteDisabled(int)
{
    return xvt_cb_has_format(CB_TEXT) && !mReadOnly ? 0 : 1;
}

int CTextWin::CutDisabled(int i)
{
    return mReadOnly ? 1 : CopyDisabled(i);
}

int CTextWin::DeleteDisabled(int)
{
    return mReadOnly ? 1 : 0;
}

void CTextWin::ScrollTo(int line, int setCaret)
{
    if (mTx == NULL_TXEDIT)
        return;
    xvt_tx_set_origin(mTx, line);
    if (setCaret) {
        const TX_POS at{xvt_tx_get_origin(mTx), 0};
        xvt_tx_set_sel(mTx, at, at);
    }
    RepaintMargin();
}

void CTextWin::SetModified(int flag)
{
    // A read-only window is never marked as changed.
    mModified = mReadOnly ? 0 : flag;
    char title[sizeof mPath + 2];
    std::snprintf(title, sizeof title, "%s%s", mPath, mModified ? "*" : "");
    SetTitle(title);
}

void CTextWin::Resized()
{
    if (mTx == NULL_TXEDIT)
        return;
    const int origin = xvt_tx_get_origin(mTx);
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    const RCT rect = GetTextRect(client);
    xvt_tx_move(mTx, &rect);
    mPageLines = LinesPerPage();
    UpdateScrollBars(1, 1);
    xvt_sbar_set_range(mWin, HSCROLL, 0, (rect.right - rect.left) + kHScrollExtra);
    xvt_dwin_invalidate_rect(mWin, nullptr);
    ScrollTo(origin, 0);
}

long CTextWin::TextEvents(EVENT* ev, WINDOW win)
{
    mWin = win;
    // While the program ends, every text window has been asked already.
    if (ev->type == E_CLOSE && !gApplState.ShuttingDown && !CanClose())
        return 1;
    if (ev->type == E_COMMAND) {
        switch (ev->v.cmd.tag) {
        case kCmdSave:
            if (mModified)
                (void)Save(); // a failed save has said so and stays modified
            return 1;
        case kCmdPageSetup:
            if (gEdiPrinter)
                (void)gEdiPrinter->PageSetup();
            return 1;
        case kCmdPrint: Print(); return 1;
        default: break;
        }
    }
    const int firstLine = mTx != NULL_TXEDIT ? xvt_tx_get_origin(mTx) : 0;
    const bool txOnly = ev->type == E_CHAR || (ev->type == E_COMMAND && IsTxCommand(ev->v.cmd.tag));
    long result = 0;
    if (!txOnly)
        result = CKyxChildWin::EventHandler(ev, win);
    if (mWin == NULL_WIN || !xvt_vobj_is_valid(win))
        return result;
    if (mTx != NULL_TXEDIT)
        xvt_tx_process_event(win, ev);
    AfterTextEdit(ev, win, firstLine);
    return result;
}

long CTextWin::EventHandler(EVENT* ev, WINDOW win)
{
    return TextEvents(ev, win);
}

void CTextWin::AfterTextEdit(EVENT* ev, WINDOW win, int firstLine)
{
    switch (ev->type) {
    case E_CREATE:
        mWin = win;
        if (CreateTextEdit() == 0) {
            mPageLines = LinesPerPage();
            UpdateScrollBars(1, 1);
        }
        SetWinTransparency(win);
        break;
    case E_SIZE: Resized(); break;
    case E_MOUSE_UP:
        RepaintMargin();
        RefreshEditCmdStates();
        break;
    case E_CHAR:
    case E_COMMAND:
        // Every change by a key or an edit command (typing, paste, cut,
        // clear) marks the text as changed, so that closing asks first.
        if (mTx != NULL_TXEDIT && xvt_tx_take_changed(mTx) && !mReadOnly)
            SetModified(1);
        if (mTx != NULL_TXEDIT && xvt_tx_get_origin(mTx) != firstLine)
            RepaintMargin();
        RefreshEditCmdStates();
        break;
    case E_VSCROLL:
        VScroll(ev->v.scroll.what, ev->v.scroll.pos);
        RepaintMargin();
        break;
    case E_HSCROLL:
        HScroll(ev->v.scroll.what, ev->v.scroll.pos);
        RepaintMargin();
        break;
    default: break;
    }
}
