// The table editor window's events: painting, the scroll bars, the keys
// that move the cell cursor, the edit-menu commands and the menu
// predicates; and the fixed-layout display's scrolling of its picture.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCmdCut = 32042;
constexpr int kCmdCopy = 32043;
constexpr int kCmdPaste = 32044;
constexpr int kCmdClear = 32045;
constexpr int kCmdSelectAll = 20220;
constexpr int32_t kTurnedRedrawAll = 1000;

bool IsCursorKey(int key)
{
    return key >= K_UP && key <= K_LEND;
}

} // namespace

int EdiEffectiveKey(int key, int turned)
{
    switch (key) {
    case K_HOME: key = K_LHOME; break;
    case K_END: key = K_LEND; break;
    case K_WLEFT: key = K_LEFT; break;
    case K_WRIGHT: key = K_RIGHT; break;
    default: break;
    }
    switch (key) {
    case K_TAB: key = K_RIGHT; break;
    case K_BTAB: key = K_LEFT; break;
    case K_ENTER: key = 0; break;
    default: break;
    }
    if (!turned)
        return key;
    switch (key) {
    case K_UP: return K_LEFT;
    case K_DOWN: return K_RIGHT;
    case K_RIGHT: return K_DOWN;
    case K_LEFT: return K_UP;
    case K_PREV: return K_LHOME;
    case K_NEXT: return K_LEND;
    case K_LHOME: return K_PREV;
    case K_LEND: return K_NEXT;
    default: return key;
    }
}

void CFixedDbView::ScrollPict(int32_t lines, int clmns)
{
    TraceMsg(2, "ScrollPict: mStartLine = %ld, mStartClmn = %d,  Lines = %ld, Rows = %d\n", long(mStartLine),
             int(mStartClmn), long(lines), clmns);
    if (mWin == NULL_WIN)
        return;
    xvt_dwin_update(mWin);
    if (mTransposed) {
        if (std::abs(lines) > kTurnedRedrawAll) {
            xvt_dwin_invalidate_rect(mWin, nullptr);
            if (mEdiWin)
                mEdiWin->UpdateScrollBars();
            return;
        }
        std::swap(lines, clmns);
    }
    RCT area{};
    xvt_vobj_get_client_rect(mWin, &area);
    if (clmns == 0)
        area.top = ConvY(mFirstLineY) + 1;
    if (lines == 0)
        area.left = mDataLeft;
    if (lines != 0 && clmns != 0) {
        xvt_dwin_invalidate_rect(mWin, nullptr);
    } else {
        const int from = std::clamp(int(mStartClmn) - clmns, 0, kMaxEdiClmns);
        const int dx = mTransposed ? -clmns * int(mxClmnWidth)
                                   : int(mClmnPos[size_t(from)] - mClmnPos[size_t(mStartClmn)]);
        const int dy = -lines * int(mLineHeight);
        xvt_dwin_scroll_rect(mWin, &area, dx, dy);
    }
    if (mEdiWin)
        mEdiWin->UpdateScrollBars();
}

void CEdiWin::Paint(EVENT*)
{
    mPainted = 1;
    if (mWin == NULL_WIN)
        return;
    xvt_dwin_clear(mWin, COLOR(ColorOfIndex(gOptnEdi.BgColor)));
    // The clear took the selection overlay with it.
    mBoxRestored = 1;
    if (!DB() || !DB()->HasFile())
        return;
    DrawFrame(0, -1, -1, nullptr);
    (void)DrawLines(mStartLine, -1, nullptr); // a line that cannot be drawn ends the picture
    PaintCellCursor();
    if (mBoxModeOn || (mButton == MOUSE_BUTTON_PRIMARY + 1 && mDragKind != 2 && !mClickedObj)) {
        DrawSelBox();
    } else if (mHighLine >= 0) {
        const int32_t line = mHighLine;
        mHighLine = -1;
        HighlightLine(line);
    }
    if (gEdiEventMaskSet) {
        xvt_win_set_event_mask(mWin, -1);
        TraceMsg(2, "EventMask ReSet\n");
        gEdiEventMaskSet = 0;
    }
}

int CEdiWin::ShowLineObj(int32_t line, int control)
{
    CCoreGraficObj* obj = mView ? mView->LineObj(line) : nullptr;
    if (!obj)
        return -1;
    // The view that shows the object becomes a recent view.
    if (ShowObjectInGrafWin(obj, 0, 0, control) == 0) // says itself when it cannot show the object
        AddRecentView(gApplWin.UseRect, obj);
    SetCurCell(line, -1, 1);
    return 0;
}

namespace {

// Keys that end an open cell edit: Tab, back-Tab, Enter, 0, Escape, up,
// down, page up and page down.
bool EndsCellEdit(int key)
{
    switch (key) {
    case K_TAB: case K_BTAB: case K_ENTER: case 0: case K_ESC:
    case K_UP: case K_DOWN: case K_PREV: case K_NEXT:
        return true;
    default:
        return false;
    }
}

} // namespace

int CEdiWin::OnChar(EVENT* ev)
{
    const int raw = ev->v.chr.ch;
    TraceMsg(2, "Char = %3d, \"%c\"\n", raw, raw > 31 && raw < 256 ? char(raw) : ' ');
    if (mEditBox && CellEditKey(ev) != 0)
        return 1;
    const int control = ev->v.chr.control ? 1 : 0;
    const int modifiers = ev->v.chr.shift || ev->v.chr.control ? 1 : 0;
    const int typed = ev->v.chr.ch;
    if (mEditBox && EndsCellEdit(typed)) {
        (void)EndCellEdit(typed, modifiers);
    } else if (!mEditBox && typed == K_ENTER && mView) {
        // A cell that follows nothing shows the line's object; a line
        // without an object shows nothing.
        if (CellAction(mView->mCurLine, mCurClmn, 0) == 0)
            (void)ShowLineObj(mView->mCurLine, control);
    }
    const int key = EdiEffectiveKey(typed, mTransposed);
    if (!mEditBox && mView && TotalLines() > 0) {
        if (gSubWinMgr.GetTopSub(0) != this)
            Activate();
        if (IsCursorKey(key)) {
            MoveCurCell(key, control);
            if (!ev->v.chr.shift && !mBoxModeOn) {
                mSelAnchorLine = mView->mCurLine;
                mSelAnchorClmn = mCurClmn;
            }
            UpdateTitle();
            return 1;
        }
        if ((key >= 32 && key <= 255) || key == FunctionKey(2) || key == K_BS) {
            if (EditCurCell() && mEditBox) {
                ev->v.chr.ch = typed;
                if (CellEditKey(ev) != 0)
                    return 1;
                (void)xvt_tx_process_event(mWin, ev);
                return 1;
            }
            return 0;
        }
    }
    if (mEditBox)
        (void)xvt_tx_process_event(mWin, ev);
    UpdateEditMenuMarks();
    return 0;
}

void CEdiWin::OnScroll(EVENT* ev, bool lines)
{
    if (!mView)
        return;
    (void)EndCellEdit(0, 0);
    (void)EndCellEdit(K_ESC, 0);
    const int32_t page = mLineHeight > 0 ? std::max(int32_t(1), PageSize()) : 1;
    const int32_t oldStart = mStartLine;
    const int oldClmn = mStartClmn;
    const short what = ev->v.scroll.what;
    if (lines) {
        const int32_t total = TotalLines();
        int32_t start = mStartLine;
        switch (what) {
        case SC_LINE_UP: --start; break;
        case SC_LINE_DOWN: ++start; break;
        case SC_PAGE_UP: start -= page; break;
        case SC_PAGE_DOWN: start += page; break;
        case SC_THUMB:
        case SC_THUMBTRACK:
            start = int32_t(double(ev->v.scroll.pos) / SCROLL_RANGE_MAX * (total + 0.5));
            break;
        default: return;
        }
        mStartLine = std::clamp(start, int32_t(0), std::max(int32_t(0), total));
    } else {
        const int clmns = DB() ? DB()->EdiFlds().Count() : 0;
        int start = mStartClmn;
        switch (what) {
        case SC_LINE_UP: --start; break;
        case SC_LINE_DOWN: ++start; break;
        case SC_PAGE_UP: start -= 5; break;
        case SC_PAGE_DOWN: start += 5; break;
        case SC_THUMB:
        case SC_THUMBTRACK: start = ev->v.scroll.pos; break;
        default: return;
        }
        mStartClmn = int16_t(std::clamp(start, 0, std::max(0, clmns - 1)));
    }
    if (mView)
        mView->mCurLine = -1;
    if (mStartLine != oldStart || mStartClmn != oldClmn)
        ScrollPict(mStartLine - oldStart, mStartClmn - oldClmn);
    SetCurCell(mStartLine, mCurClmn);
}

int CEdiWin::CopyDisabled(int)
{
    if (mBoxModeOn)
        return 0;
    return mView && mView->RecLineCount() > 0 && DB() && DB()->EdiFlds().Count() > 0 ? 0 : 1;
}

int CEdiWin::PasteDisabled(int)
{
    const bool recordLine = mView && mView->mCurLine >= 0 && mView->mCurLine < mView->RecLineCount();
    return recordLine && xvt_cb_has_format(CB_TEXT) ? 0 : 1;
}

int CEdiWin::ClearDisabled() const
{
    return mView && mView->mCurLine >= 0 && mView->mCurLine < mView->RecLineCount() ? 0 : 1;
}

long CEdiWin::EventHandler(EVENT* ev, WINDOW win)
{
    mWin = win;
    EVENT turned = *ev;
    if (mTransposed && (ev->type == E_VSCROLL || ev->type == E_HSCROLL))
        turned.type = ev->type == E_VSCROLL ? E_HSCROLL : E_VSCROLL;
    switch (turned.type) {
    case E_CREATE:
        CKyxChildWin::EventHandler(ev, win);
        AttachWindow(win);
        SetCurEdiWin(this);
        return 0;
    case E_DESTROY:
        ForgetCurEdiWin(this);
        return 0;
    case E_FOCUS:
        if (ev->v.active.active && !mHidden)
            SetCurEdiWin(this);
        else if (mHidden)
            ForgetCurEdiWin(this);
        return CKyxChildWin::EventHandler(ev, win);
    case E_SIZE:
        (void)EndCellEdit(0, 0);
        CKyxChildWin::EventHandler(ev, win);
        Relayout();
        return 0;
    case E_CHAR:
        return IsApplBusy() ? 0 : OnChar(ev);
    case E_VSCROLL:
    case E_HSCROLL:
        OnScroll(&turned, turned.type == E_VSCROLL);
        return 0;
    case E_COMMAND:
        switch (ev->v.cmd.tag) {
        case kCmdPaste:
            if (xvt_cb_has_format(kClipFormatName))
                return CKyxChildWin::EventHandler(ev, win);
            [[fallthrough]];
        case kCmdCut:
        case kCmdClear:
            // The open edit box carries the command out.
            if (!mEditBox)
                (void)EditCurCell();
            mCmdToEditBox = mEditBox ? 1 : 0;
            if (mEditBox) {
                (void)xvt_tx_process_event(win, ev);
                mEditState = std::max(mEditState, int32_t(1));
            }
            UpdateEditMenuMarks();
            return 0;
        case kCmdCopy:
            if (mEditBox)
                (void)xvt_tx_process_event(win, ev);
            else
                CopyToClipboard();
            return 0;
        case kCmdSelectAll:
            mSelAnchorLine = 0;
            mSelEndLine = TotalLines() - 1;
            mSelAnchorClmn = 0;
            mSelEndClmn = DB() ? DB()->EdiFlds().Count() - 1 : 0;
            mBoxModeOn = 1;
            return 0;
        default: {
            const long handled = CKyxChildWin::EventHandler(ev, win);
            EndContext();
            UpdateMenuMarks();
            return handled;
        }
        }
    default: {
        const long handled = CKyxChildWin::EventHandler(ev, win);
        if (mEditBox)
            (void)xvt_tx_process_event(win, ev);
        return handled;
    }
    }
}
