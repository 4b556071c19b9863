// The editor window's mouse: a press places the cell cursor or starts a
// drag (a rectangle of cells, a column heading that moves or removes its
// column, a column border that sets the column's width, or the object of
// a line dragged out of the table); moves extend the drag, scroll the view
// while the mouse is outside the data area and show the cursor shape and
// tooltip of the point; the release finishes what the press started.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/CopyCmd.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/HintWindow.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTxtRowNumberTip = 3406;
constexpr int kBorderReach = 3; // pixels on either side of a column border
constexpr int kTipSize = 512;

int PointX(const EVENT* ev)
{
    return ev->v.mouse.where.h;
}

bool LeftButton(const EVENT* ev)
{
    return ev->v.mouse.button == MOUSE_BUTTON_PRIMARY;
}

// The selection's end cell moves; the box is drawn there.
void MoveSelEnd(CEdiWin& win, int32_t line, int clmn)
{
    win.RestoreBox();
    win.mSelEndLine = line;
    win.mSelEndClmn = clmn;
    win.DrawSelBox();
    win.mDragging = 1;
}

} // namespace

int CEdiWin::LimitedCell(int x, int y, int32_t* line, int* clmn) const
{
    const int onCell = PointToCell(x, y, line, clmn) == 0 ? 1 : 0;
    *clmn = std::clamp(*clmn, 0, std::max(0, FieldCount() - 1));
    *line = std::clamp(*line, int32_t(0), std::max(int32_t(0), TotalLines() - 1));
    return onCell;
}

int CEdiWin::OnClmnBorder(int x, int y, int* clmn) const
{
    if (!DB())
        return 0;
    if (mTransposed) {
        // The record numbers stand above the records: the border at the
        // left edge of the records sizes the field-name column, every
        // other one the record columns.
        if (y <= mFirstLineY || mxClmnWidth <= 0 || x < mDataLeft - kBorderReach || x > mAreaRight + kBorderReach)
            return 0;
        const int32_t off = x - mDataLeft;
        const int32_t near = (off + mxClmnWidth / 2) / mxClmnWidth;
        if (std::abs(off - near * mxClmnWidth) >= kBorderReach)
            return 0;
        *clmn = near == 0 ? -1 : 0;
        return 1;
    }
    if (!InHeader(x, y) || x < mDataLeft - kBorderReach || x > mGridRight + kBorderReach)
        return 0;
    // Border b lies between columns b - 1 and b; near it on either side
    // it sizes column b - 1. The row-number column keeps its width.
    const int fields = FieldCount();
    for (int b = mStartClmn + 1; b <= fields; ++b) {
        const int32_t bx = ClmnX(b);
        if (std::abs(x - bx) < kBorderReach) {
            *clmn = b - 1;
            return 1;
        }
        if (bx > x)
            break;
    }
    return 0;
}

void CEdiWin::SetClmnCursor(int x, int y)
{
    if (mWin == NULL_WIN)
        return;
    int clmn = 0;
    const bool heading = mTransposed ? y > mFirstLineY : InHeader(x, y) != 0;
    int cursor = CURSOR_TABLE;
    if (heading)
        cursor = OnClmnBorder(x, y, &clmn) ? CURSOR_COLUMN_BORDER : CURSOR_TABLE_HEADING;
    xvt_win_set_cursor(mWin, cursor);
}

void CEdiWin::HideCursor()
{
    if (mCursorErased)
        return;
    EraseCellCursor();
}

int CEdiWin::ClickCell(int x, int y)
{
    int32_t line = 0;
    int clmn = 0;
    if (!mView || PointToCell(x, y, &line, &clmn) != 0 || line < 0 || line >= mView->RecLineCount() || clmn < 0 ||
        !InDataArea(x, y))
        return -1;
    SetCurCell(line, clmn);
    UpdateTitle();
    return 0;
}

void CEdiWin::MoveRubberLine(int32_t x)
{
    if (mWin == NULL_WIN)
        return;
    CPEN pen;
    pen.color = COLOR_WHITE;
    xvt_dwin_set_draw_mode(mWin, M_XOR);
    xvt_dwin_set_cpen(mWin, &pen);
    auto line = [&](int32_t at) {
        const PNT p[2] = {PNT{short(ConvY(mFirstLineY)), short(at)}, PNT{short(ConvY(mAreaBottom)), short(at)}};
        xvt_dwin_draw_polyline(mWin, p, 2);
    };
    if (mRubberX >= 0)
        line(mRubberX);
    mRubberX = x;
    if (x >= 0)
        line(x);
    xvt_dwin_set_draw_mode(mWin, M_COPY);
}

int CEdiWin::OnMouseDown(EVENT* ev)
{
    const int x = PointX(ev);
    const int y = ConvY(ev->v.mouse.where.v);
    EndContext();
    mClickedObj = nullptr;
    mDragKind = 0;
    if (mEditBox && PointInEditBox(x, y))
        return 0;
    (void)EndCellEdit(0, 0); // a refused value keeps its box open
    if (ev->v.mouse.button == MOUSE_BUTTON_SECONDARY) {
        ContextMenu(ev);
        return 0;
    }
    if (!mView || !DB())
        return 0;
    int32_t line = 0;
    int clmn = 0;
    // Shift extends the box from its anchor cell.
    if (ev->v.mouse.shift && mBoxModeOn) {
        (void)LimitedCell(x, y, &line, &clmn);
        MoveSelEnd(*this, line, clmn);
        return 0;
    }
    mSelAnchorClmn = mSelEndClmn = 0;
    if (InRowHeader(x, y)) {
        (void)LimitedCell(x, y, &line, &clmn);
        mClickedObj = line < mView->RecLineCount() ? mView->LineObj(line) : nullptr;
        return 0;
    }
    EndLineHighlight();
    EndSelBoxMode();
    (void)LimitedCell(x, y, &line, &clmn);
    mSelAnchorClmn = mSelEndClmn = clmn;
    int sized = 0;
    if (OnClmnBorder(x, y, &sized)) {
        mDragKind = 2;
        mWidthClmn = sized;
        // The left edge of the column whose width the drag sets.
        if (!mTransposed)
            mWidthLeft = ClmnX(sized);
        else if (sized < 0)
            mWidthLeft = 0;
        else
            mWidthLeft = mDataLeft + ((x - mDataLeft + mxClmnWidth / 2) / mxClmnWidth - 1) * mxClmnWidth;
        mRubberX = -1;
        MoveRubberLine(x);
        return 0;
    }
    mSelAnchorLine = mSelEndLine = line;
    if (InHeader(x, y) && !IsBeyondData(x, y)) {
        mDragKind = 1;
        DrawSelBox();
    }
    mClickedFld = DB()->EdiFlds().Get(mSelAnchorClmn);
    return 0;
}

void CEdiWin::MouseMoveIdle(EVENT* ev, int x, int y)
{
    SetClmnCursor(x, y);
    CloseHintWindow();
    std::string tip;
    int32_t line = 0;
    int clmn = 0;
    (void)PointToCell(x, y, &line, &clmn); // a point beside the cells still names a column
    if (InHeader(x, y) && !IsBeyondData(x, y)) {
        if (const char* info = DB()->FldInfoText(DB()->EdiFlds().Get(std::clamp(clmn, 0, FieldCount() - 1))))
            tip = info;
    } else if (InRowHeader(x, y)) {
        tip = GetStr1(kTxtRowNumberTip);
    } else {
        char text[kTipSize] = {};
        (void)CellDblAction(ev, text, sizeof text);
        tip = text;
    }
    if (!tip.empty() && mWin != NULL_WIN)
        StartHint(mWin, ev->v.mouse.where, 0, nullptr, tip.c_str(), 0);
}

int CEdiWin::OnMouseMove(EVENT* ev)
{
    const int x = PointX(ev);
    const int y = ConvY(ev->v.mouse.where.v);
    if (!mView || !DB())
        return 0;
    int32_t line = 0;
    int clmn = 0;
    (void)LimitedCell(x, y, &line, &clmn);
    if (!mButton) {
        if (!mEditBox && DB()->HasFile())
            MouseMoveIdle(ev, x, y);
        return 0;
    }
    if (mEditBox && PointInEditBox(x, y))
        return 0;
    if (mClickedObj) {
        PNT where{};
        CKyxChildWin* sub = SubWinAtEventPos(mWin, ev, &where);
        const int yes = sub == this || (sub && sub->MoveObjTo(mClickedObj, mWin, where, 0));
        xvt_win_set_cursor(mWin, yes ? CURSOR_DRAG_OK : CURSOR_DRAG_REFUSED);
        mDragging = 1;
        return 0;
    }
    if (mDragKind == 2) {
        MoveRubberLine(x);
        mDragging = 1;
        return 0;
    }
    if (mDragKind == 1) {
        if (InHeader(x, y))
            DragHeading(x, y, clmn);
        return 0;
    }
    if (mButton == MOUSE_BUTTON_PRIMARY + 1 && !IsBeyondData(x, y) &&
        (line != mSelEndLine || clmn != mSelEndClmn))
        MoveSelEnd(*this, line, clmn);
    return 0;
}

void CEdiWin::DragHeading(int x, int y, int clmn)
{
    CFldArr& flds = DB()->EdiFlds();
    // The columns in their new order, the box around the moved one.
    auto redraw = [this] {
        RestoreBox();
        (void)CalcColumns();
        if (mWin != NULL_WIN)
            xvt_dwin_invalidate_rect(mWin, nullptr);
        DrawSelBox();
        mDragging = 1;
    };
    const bool listed = flds.Find(mClickedFld) > 0;
    const bool inside = !IsBeyondData(x, y);
    if (listed == inside) {
        if (clmn == mSelEndClmn)
            return;
        if (CheckClmn(mSelAnchorClmn) != 0 || CheckClmn(clmn) != 0)
            return;
        mSelEndClmn = clmn;
        ShiftClmnPos(mSelAnchorClmn, mSelEndClmn);
        const int32_t from = mTransposed ? FieldLineY(mSelEndClmn) : ClmnX(mSelEndClmn);
        const int32_t to = mTransposed ? FieldLineY(mSelEndClmn - 1) : ClmnX(mSelEndClmn + 1);
        const int32_t at = mTransposed ? y : x;
        if (at >= std::min(from, to) && at <= std::max(from, to)) {
            (void)flds.MoveFld(mClickedFld, mSelEndClmn);
            mSelAnchorClmn = mSelEndClmn;
            redraw();
        } else {
            (void)CalcColumns(); // the preview goes
            mSelEndClmn = mSelAnchorClmn;
        }
        return;
    }
    if (listed) {
        if (flds.Get(clmn) == mClickedFld)
            (void)flds.DeleteIndex(clmn, 0);
    } else {
        (void)flds.MoveFld(mClickedFld, clmn);
    }
    mSelAnchorClmn = mSelEndClmn = clmn;
    redraw();
}

void CEdiWin::EndWidthDrag(int x)
{
    MoveRubberLine(-1);
    CFldArr& flds = DB()->EdiFlds();
    const int32_t w = x - mWidthLeft;
    const int16_t width = int16_t(w <= kBorderReach ? 0 : w * 10 / std::max(mSizeCharW, int32_t(1)));
    if (!mTransposed)
        flds.SetClmnWidth(mWidthClmn, width);
    else if (mWidthClmn < 0)
        flds.SetLeadWidths(flds.LeadWidth1(), width);
    else
        flds.SetLeadWidths(width, flds.LeadWidth2());
    RefreshEdiWinsForType(ObjType(), 0);
    Relayout(); // a clean picture in the new widths
}

int CEdiWin::OnMouseUp(EVENT* ev)
{
    if (!LeftButton(ev) || !mView || !DB())
        return 0;
    const int x = PointX(ev);
    const int y = ConvY(ev->v.mouse.where.v);
    if (mEditBox && PointInEditBox(x, y))
        return 0;
    RestoreBox();
    if (mClickedObj) {
        if (mDragging) {
            PNT where{};
            CKyxChildWin* sub = SubWinAtEventPos(mWin, ev, &where);
            if (sub && sub != this && sub->MoveObjTo(mClickedObj, mWin, where, 0))
                (void)sub->MoveObjTo(mClickedObj, mWin, where, 1);
        }
        mClickedObj = nullptr;
        SetClmnCursor(x, y);
        return 0;
    }
    const int kind = mDragKind;
    mDragKind = 0;
    if (kind == 2) {
        if (mDragging)
            EndWidthDrag(x);
        else
            MoveRubberLine(-1);
        SetClmnCursor(x, y);
        return 0;
    }
    if (!mDragging && !mBoxModeOn) {
        (void)ClickCell(x, y); // a release beside the cells places nothing
        return 0;
    }
    if (kind == 1) {
        if (mDragging) {
            RefreshEdiWinsForType(ObjType(), 0);
            Relayout();
        }
        return 0;
    }
    DrawSelBox();
    mBoxModeOn = 1;
    UpdateCheckMarksAllWins(nullptr, ::CopyDisabled);
    return 0;
}

void CEdiWin::DrawSelBox()
{
    if (!mView)
        return;
    int rect[4] = {};
    if (mDragKind == 1) {
        if (mTransposed) {
            rect[0] = mAreaLeft;
            rect[2] = mDataLeft;
            rect[1] = FieldLineY(mSelAnchorClmn);
            rect[3] = FieldLineY(mSelAnchorClmn - 1);
        } else {
            rect[0] = ClmnX(mSelAnchorClmn);
            rect[2] = ClmnX(mSelAnchorClmn + 1);
            rect[1] = mAreaBottom;
            rect[3] = mAreaTop;
        }
        DrawBox(rect);
        return;
    }
    const int32_t lo = std::min(mSelAnchorLine, mSelEndLine);
    const int32_t hi = std::max(mSelAnchorLine, mSelEndLine);
    const int clmnHi = std::max(mSelAnchorClmn, mSelEndClmn);
    const int32_t lastShown = mStartLine + std::max(int32_t(1), mLineHeight > 0 ? PageSize() : 1) - 1;
    if (lo > lastShown + 1 || hi < mStartLine - 1 || clmnHi < mStartClmn - 1)
        return;
    auto corner = [&](int32_t line, int clmn, int* r) {
        CellRect(std::max(line, mStartLine), std::max(clmn, int(mStartClmn)), r);
    };
    int a[4] = {}, b[4] = {};
    corner(mSelAnchorLine, mSelAnchorClmn, a);
    corner(mSelEndLine, mSelEndClmn, b);
    rect[0] = std::max(std::min(a[0], b[0]), mDataLeft);
    rect[2] = std::min(std::max(a[2], b[2]), std::max(mGridRight, mDataLeft));
    rect[1] = std::max(std::min(a[1], b[1]), mAreaBottom);
    rect[3] = std::min(std::max(a[3], b[3]), mFirstLineY);
    DrawBox(rect);
}

int CEdiWin::TestAutoScroll(WINDOW win, EVENT* ev)
{
    if (mButton != MOUSE_BUTTON_PRIMARY + 1 || mDragKind == 2 || mClickedObj || !mView)
        return 0;
    const int x = PointX(ev);
    const int y = ConvY(ev->v.mouse.where.v);
    const int32_t page = mLineHeight > 0 ? PageSize() : 1;
    const bool more = mStartLine + page < TotalLines();
    const bool rows = mDragKind == 0;
    bool linesBack = false, linesOn = false, clmnsBack = false, clmnsOn = false;
    if (!mTransposed) {
        linesBack = rows && y > mFirstLineY && mStartLine > 0;
        linesOn = rows && y < mFirstLineY - page * mLineHeight && more;
        clmnsBack = x < mDataLeft && mStartClmn > 0;
        clmnsOn = x > mAreaRight;
    } else {
        linesBack = rows && x < mDataLeft && mStartLine > 0;
        linesOn = rows && x > mAreaRight && more;
        clmnsBack = y > mFirstLineY && mStartClmn > 0;
        clmnsOn = y < mAreaBottom;
    }
    if (!linesBack && !linesOn && !clmnsBack && !clmnsOn)
        return 0;
    // The window's handler turns the bars of the turned display itself.
    const bool lines = linesBack || linesOn;
    EVENT scroll = MakeEvent(lines != bool(mTransposed) ? E_VSCROLL : E_HSCROLL);
    scroll.v.scroll.what = (lines ? linesBack : clmnsBack) ? SC_LINE_UP : SC_LINE_DOWN;
    mAutoScrollAt = ev->v.mouse.where;
    AutoScroll(win, &scroll);
    return 1;
}

void CEdiWin::AutoScrollStep(EVENT* scroll)
{
    if (mDragKind == 2 || mWin == NULL_WIN)
        return;
    RestoreBox();
    xvt_win_dispatch_event(mWin, scroll);
    xvt_dwin_update(mWin);
    // The end cell follows the view under the mouse that stands still.
    int32_t line = 0;
    int clmn = 0;
    (void)LimitedCell(mAutoScrollAt.h, ConvY(mAutoScrollAt.v), &line, &clmn);
    if (mDragKind == 0) {
        mSelEndLine = line;
        mSelEndClmn = clmn;
        mDragging = 1; // the release keeps the block, wherever it happens
    }
    DrawSelBox();
}
