// The editor window's current cell and everything that moves it: the cell
// under a point, scrolling so that a line or column shows, page scrolling by
// the cursor keys, the move of the current cell by a key (appending records
// past the last line when the table allows it), and the frame that marks
// the current cell, drawn as an overlay over the window's picture.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Draw.h"

#include <algorithm>

namespace {

constexpr int kTxtNoAppend = 1680;
constexpr int kTxtAskAppend = 1714;
constexpr int kTxtListKind0 = 1699;
constexpr int kTxtListKind1 = 3122;
constexpr int kTxtCellHint = 1702;
constexpr int16_t kNetParamType = 12;
constexpr int16_t kNoAppendType = 88;
constexpr uint32_t kRecordsWithoutObjects = 0x80000;

} // namespace

int32_t gLastMoveKey = 0;
int32_t gAppendConfirmed = 0;

int CanEditWin(const CEdiWin* win)
{
    CKyxDbObj* db = win ? win->DB() : nullptr;
    if (!db)
        return 0;
    const int16_t type = win->ObjType();
    if (type == FREMDMNGR)
        return db->IsReadOnly() ? 0 : 1;
    if (type == kNetParamType || type == kNoAppendType)
        return 0;
    const CElementDesc* desc = GetElementDesc(type);
    return desc && (desc->Flags() & kRecordsWithoutObjects) && (desc->ViewFlags() & 1) ? 1 : 0;
}

int CFixedDbView::FieldCount() const
{
    CKyxDbObj* db = DB();
    return db ? db->EdiFlds().Count() : 0;
}

void CFixedDbView::CursorCellRect(int32_t line, int clmn, int* rect) const
{
    if (clmn < 0 || clmn > FieldCount()) {
        TraceMsg(0, "Invalid ClmNo %d, %s, %d", clmn, __FILE__, __LINE__);
        return;
    }
    if (mTransposed) {
        rect[0] = (line - mStartLine) * mxClmnWidth + mDataLeft;
        rect[2] = rect[0] + mxClmnWidth;
        rect[1] = FieldLineY(clmn);
        rect[3] = FieldLineY(clmn - 1);
    } else {
        rect[0] = ClmnX(clmn);
        rect[2] = ClmnX(clmn + 1);
        rect[1] = LineY(line);
        rect[3] = rect[1] + mLineHeight;
    }
    rect[0] += 1;
    rect[1] -= 1;
    rect[3] -= 1;
}

int CFixedDbView::PointToCell(int x, int y, int32_t* line, int* clmn) const
{
    const int fields = FieldCount();
    if (mLineHeight <= 0)
        return 1;
    if (mTransposed) {
        *line = mxClmnWidth > 0 ? (x - mDataLeft) / mxClmnWidth + mStartLine : mStartLine;
        *clmn = mStartClmn + (mFirstLineY - y) / mLineHeight;
        return mView && *line < mView->RecLineCount() && *clmn <= fields - 1 ? 0 : 1;
    }
    int c = mStartClmn;
    while (c <= fields - 1 && ClmnX(c) <= x)
        ++c;
    *clmn = c - 1;
    *line = (mFirstLineY - y) / mLineHeight + mStartLine;
    return mFirstLineY - (*line - mStartLine) * mLineHeight < mAreaBottom ? 1 : 0;
}

int CFixedDbView::ScrollToLine(int32_t line)
{
    const int32_t page = PageSize();
    const int32_t total = TotalLines();
    const int32_t old = mStartLine;
    if (line < mStartLine)
        mStartLine = line - std::max(page - 1, int32_t(0));
    if (line > mStartLine + page - 1)
        mStartLine = std::min(line, total - page + 1);
    mStartLine = std::clamp(mStartLine, int32_t(0), std::max(int32_t(0), total - 1));
    return mStartLine != old ? 1 : 0;
}

int32_t CFixedDbView::ShownRightEdge(int clmn) const
{
    return mDataLeft - mClmnPos[size_t(std::clamp(int(mStartClmn), 0, kMaxEdiClmns))] +
           mClmnPos[size_t(std::clamp(clmn + 1, 0, kMaxEdiClmns))];
}

int CFixedDbView::ScrollToClmn(int clmn)
{
    if (CheckClmnNo(clmn, __FILE__, __LINE__) != 0)
        return 0;
    const int fields = FieldCount();
    const int16_t old = mStartClmn;
    if (mTransposed) {
        while (FieldLineY(clmn) < mGridBottom && mStartClmn < fields)
            ++mStartClmn;
        while (FieldLineY(clmn - 1) > mFirstLineY && mStartClmn > 0)
            --mStartClmn;
        return mStartClmn != old ? 1 : 0;
    }
    const int last = std::min(clmn, fields - 1);
    while (ShownRightEdge(last) > mAreaRight && mStartClmn < last)
        ++mStartClmn;
    while (clmn < mStartClmn)
        --mStartClmn;
    return mStartClmn != old ? 1 : 0;
}

void CFixedDbView::ScrollToLastPage()
{
    const int32_t old = mStartLine;
    mStartLine = std::max(int32_t(0), (mView ? mView->RecLineCount() : 0) - PageSize() + 1);
    ScrollPict(mStartLine - old, 0);
}

int16_t CFixedDbView::NextEditClmn(int clmn, int step, int visibleOnly, int32_t line)
{
    if (CheckLineNo(line, __FILE__, __LINE__) != 0 || (clmn != -1 && CheckClmnNo(clmn, __FILE__, __LINE__) != 0))
        return -1;
    const int fields = FieldCount();
    const int n = clmn + step;
    if (n >= 0 && n <= fields - 1 && (!visibleOnly || (ClmnX(n) <= mAreaRight && n >= mStartClmn)))
        return int16_t(n);
    CKyxDbObj* db = DB();
    if (clmn >= 0 && clmn < fields && !visibleOnly && db) {
        const int16_t fld = db->EdiFlds().Get(clmn);
        const int32_t rec = mView && line < mView->RecLineCount() ? mView->LineToRecNo(line) : -1;
        if (db->FldIsEditable(fld) && CheckFldEditable(ObjType(), rec, fld, 1) == 0)
            return int16_t(clmn);
    }
    return -1;
}

void CFixedDbView::PageLeft(int toEnd)
{
    if (mStartClmn == 0)
        return;
    if (toEnd) {
        mStartClmn = 0;
        return;
    }
    int k = mStartClmn;
    if (mTransposed) {
        k = mStartClmn - (mLineHeight > 0 ? (mFirstLineY - mAreaBottom) / mLineHeight : 1);
    } else {
        const int right = std::min(int(mStartClmn), FieldCount() - 1);
        while (k >= 0 && mClmnPos[size_t(right + 1)] - mClmnPos[size_t(k)] <= mAreaRight - mDataLeft)
            --k;
    }
    mStartClmn = int16_t(std::max(k + 1, 0));
}

void CFixedDbView::PageRight(int toEnd)
{
    const int fields = FieldCount();
    const bool allShown = mTransposed ? FieldLineY(fields) > mAreaBottom : ClmnX(fields) < mAreaRight;
    if (allShown)
        return;
    if (toEnd) {
        mStartClmn = int16_t(fields - 3);
        return;
    }
    int k = mStartClmn;
    if (mTransposed) {
        while (k <= fields && FieldLineY(k) >= mGridBottom)
            ++k;
        mStartClmn = int16_t(std::min(std::max(k, int(mStartClmn)), fields - 2));
    } else {
        while (k <= fields && ClmnX(k) < mGridRight)
            ++k;
        mStartClmn = int16_t(std::min(std::max(k - 2, int(mStartClmn)), fields));
    }
}

int CFixedDbView::ScrollByKey(int32_t* line, int* clmn, int key, int toEnd, int redraw)
{
    const int32_t page = PageSize();
    const int32_t recLines = mView ? mView->RecLineCount() : 0;
    const int32_t groups = mView ? mView->GroupLineCount() : 0;
    const int32_t oldStart = mStartLine;
    const int16_t oldClmn = mStartClmn;
    const int32_t offset = line ? *line - mStartLine : 0;
    switch (key) {
    case K_UP: --mStartLine; break;
    case K_DOWN: ++mStartLine; break;
    case K_RIGHT: ++mStartClmn; break;
    case K_LEFT: --mStartClmn; break;
    case K_PREV:
        if (mStartLine == 0)
            break;
        if (toEnd) {
            mStartLine = 0;
            if (line)
                *line = 0;
        } else {
            mStartLine -= page;
            if (line)
                *line = mStartLine + offset;
        }
        break;
    case K_NEXT:
        if (mStartLine - 1 + page > recLines - 1 + groups)
            break;
        if (toEnd) {
            mStartLine = recLines - 1 - page / 2;
            if (line)
                *line = recLines - 1;
        } else {
            mStartLine += page;
            if (line)
                *line = mStartLine + offset;
        }
        break;
    case K_LHOME:
    case K_LEND:
        if (key == K_LHOME)
            PageLeft(toEnd);
        else
            PageRight(toEnd);
        if (line && clmn)
            *clmn = NextEditClmn(mStartClmn, 1, 1, std::clamp(*line, int32_t(0), std::max(int32_t(0), TotalLines())));
        break;
    default: break;
    }
    mStartLine = std::clamp(mStartLine, int32_t(0), std::max(int32_t(0), groups + recLines - 1));
    mStartClmn = int16_t(std::clamp(int(mStartClmn), 0, std::max(0, FieldCount() - 2)));
    const int moved = mStartLine != oldStart || mStartClmn != oldClmn ? 1 : 0;
    if (moved && redraw)
        ScrollPict(mStartLine - oldStart, mStartClmn - oldClmn);
    return moved;
}

// Appends a record past the last line when the window may and the user
// agreed once; true when the record came.
bool CEdiWin::AppendPastEnd()
{
    if (!CanEditWin(this)) {
        StatusBarTextIdKeep(kTxtNoAppend);
        return false;
    }
    if (!gAppendConfirmed && AskYesNoTxt(kTxtAskAppend) == 1)
        gAppendConfirmed = 1;
    if (!gAppendConfirmed || !mView || !DB())
        return false;
    mView->FilterOff(0);
    if (DB()->Append(OptnEdiCarryOn, 0) != 0)
        return false; // the table reported it
    if (DB()->Flush() < 0)
        return false;
    mView->SyncRecLineCount();
    UpdateTitle();
    return true;
}

void CEdiWin::MoveCell(int32_t* line, int* clmn, int key, int toEnd)
{
    const int fields = FieldCount();
    if (fields == 0 || !mView || CheckLineNo(*line, __FILE__, __LINE__) != 0 ||
        CheckClmnNo(*clmn, __FILE__, __LINE__) != 0)
        return;
    const int32_t oldStart = mStartLine;
    const int16_t oldClmn = mStartClmn;
    int moved = 0;
    const auto stepRight = [&] {
        const int16_t n = NextEditClmn(*clmn, 1, 0, *line);
        if (n == -1) {
            mStartClmn = int16_t(std::max(0, fields - 3));
            moved = 1;
        } else {
            *clmn = n;
        }
    };
    const auto stepLeft = [&] {
        const int16_t n = NextEditClmn(*clmn, -1, 0, *line);
        if (n == -1) {
            mStartClmn = 0;
            moved = 1;
        } else {
            *clmn = n;
        }
    };
    switch (key) {
    case 0:
    case K_DOWN: ++*line; break;
    case K_UP: --*line; break;
    case K_RIGHT: stepRight(); break;
    case K_LEFT: stepLeft(); break;
    case K_LHOME:
        if (mTransposed && !toEnd) {
            moved = ScrollByKey(line, clmn, K_LHOME, 0, 0);
            stepLeft();
        } else {
            if (toEnd)
                moved = ScrollByKey(line, nullptr, K_PREV, 1, 0);
            *clmn = -1;
            stepRight();
        }
        break;
    case K_LEND:
        if (mTransposed && !toEnd) {
            moved = ScrollByKey(line, clmn, K_LEND, 0, 0);
            stepRight();
        } else {
            if (toEnd)
                moved = ScrollByKey(line, nullptr, K_NEXT, 1, 0);
            *clmn = fields;
            stepLeft();
        }
        break;
    default:
        moved = ScrollByKey(line, clmn, key, toEnd, 0);
        if (*clmn == -1)
            gLastMoveKey = -1;
        break;
    }
    bool appended = false;
    if (*line > mView->RecLineCount() - 1) {
        appended = AppendPastEnd();
        if (appended)
            *line = mView->RecLineCount() - 1;
    }
    *line = std::clamp(*line, int32_t(0), std::max(int32_t(0), mView->RecLineCount() - 1));
    if (!mTransposed && key == K_LHOME)
        *clmn = 0;
    if (!mTransposed && key == K_LEND)
        *clmn = fields - 1;
    *clmn = std::clamp(*clmn, 0, fields - 1);
    moved += ScrollToLine(*line) + ScrollToClmn(*clmn);
    if (moved)
        ScrollPict(mStartLine - oldStart, mStartClmn - oldClmn);
    if (!appended)
        return;
    if (!moved && mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
    else
        ShowRecord(ObjType(), mStartLine);
}

void CEdiWin::MoveCurCell(int key, int toEnd)
{
    if (!mView)
        return;
    int32_t line = mView->mCurLine;
    int clmn = mCurClmn;
    const int32_t oldLine = line;
    MoveCell(&line, &clmn, key, toEnd);
    const int oldClmn = mCurClmn;
    mView->mCurLine = line;
    mCurClmn = clmn;
    DrawCellCursor();
    if (line != oldLine)
        ShowCurObject(0);
    if (line != oldLine || clmn != oldClmn)
        UpdateSlave();
    StatusBarTextIdKeep(CellHintText());
}

int CEdiWin::CellHintText()
{
    if (!mView || !DB() || mCurClmn < 0 || mView->mCurLine < 0 || mView->mCurLine >= mView->RecLineCount())
        return kTxtCellHint;
    const int16_t fld = DB()->EdiFlds().Get(mCurClmn);
    const int32_t rec = mView->LineToRecNo(mView->mCurLine);
    if (ChooseFldContent(ObjType(), rec, fld, nullptr, 1, 0))
        return kTxtListKind0;
    if (ChooseFldContent(ObjType(), rec, fld, nullptr, 1, 1))
        return kTxtListKind1;
    return kTxtCellHint;
}

void CEdiWin::SetCurCell(int32_t line, int clmn, int quiet)
{
    if (!mView)
        return;
    const int32_t old = mView->mCurLine;
    const int oldClmn = mCurClmn;
    if (line >= mView->RecLineCount())
        line = std::max(int32_t(0), mView->RecLineCount() - 1);
    mView->mCurLine = line;
    if (clmn != -1)
        mCurClmn = clmn;
    if (mCurClmn > FieldCount() - 1) {
        const int16_t n = FieldCount() > 0 ? NextEditClmn(-1, 1, 0, std::max(int32_t(0), line)) : -1;
        if (n >= 0)
            mCurClmn = n;
    }
    DrawCellCursor();
    if (line != old && !quiet)
        ShowCurObject(0);
    if (line != old || mCurClmn != oldClmn)
        UpdateSlave();
}

void CEdiWin::ClampCurCell()
{
    if (!mView)
        return;
    // A line left by the scroll bar (-1) comes back to the first line.
    mView->mCurLine = std::clamp(mView->mCurLine, int32_t(0), std::max(int32_t(0), mView->RecLineCount() - 1));
    if (mCurClmn > FieldCount() - 1) {
        const int16_t n = FieldCount() > 0 ? NextEditClmn(-1, 1, 0, std::max(int32_t(0), mView->mCurLine)) : -1;
        mCurClmn = n >= 0 ? n : 0;
    }
}

int CEdiWin::ScrollToCurCell()
{
    if (!mView || mCurClmn < 0 || mView->mCurLine >= mView->RecLineCount())
        return 0;
    const int32_t oldStart = mStartLine;
    const int16_t oldClmn = mStartClmn;
    if (!ScrollToLine(mView->mCurLine))
        (void)ScrollToClmn(mCurClmn);
    if (mStartLine == oldStart && mStartClmn == oldClmn)
        return 0;
    ScrollPict(mStartLine - oldStart, mStartClmn - oldClmn);
    return 1;
}

void CEdiWin::EraseCellCursor()
{
    if (!mCursorErased && mWin != NULL_WIN)
        InvalidateCursorRect();
    mCursorErased = 1;
}

bool CEdiWin::CursorFrameRect(std::array<int, 4>& rect) const
{
    if (!mView || mCurClmn < 0 || mCurClmn > FieldCount() - 1 || mEditBox || mCurClmn < mStartClmn ||
        mView->mCurLine < mStartLine || GetCurEdiWin() != this)
        return false;
    CursorCellRect(mView->mCurLine, mCurClmn, rect.data());
    rect[0] += 1;
    rect[1] += 1;
    rect[2] -= 1;
    rect[3] -= 1;
    return true;
}

void CEdiWin::DrawCellCursor()
{
    EraseCellCursor();
    if (!CursorFrameRect(mCursorRect))
        return;
    mCursorErased = 0;
    if (mWin != NULL_WIN)
        InvalidateCursorRect();
}

// The frame is drawn by the paint over the picture; a change of it
// repaints the frame's own rectangle (one unit around it).
void CEdiWin::InvalidateCursorRect()
{
    const RCT r{short(ConvY(mCursorRect[3]) - 1), short(mCursorRect[0] - 1), short(ConvY(mCursorRect[1]) + 2),
                short(mCursorRect[2] + 2)};
    if (r.right > r.left && r.bottom > r.top)
        xvt_dwin_invalidate_rect(mWin, &r);
}

// The frame where the current cell is now: the picture may have scrolled
// since it was placed.
void CEdiWin::PaintCellCursor()
{
    if (mCursorErased || mWin == NULL_WIN || !CursorFrameRect(mCursorRect))
        return;
    CPEN pen;
    pen.width = 1;
    pen.pat = PAT_SOLID;
    pen.style = P_SOLID;
    pen.color = COLOR_BLACK;
    CBRUSH brush{PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_set_cbrush(mWin, &brush);
    const RCT r{short(ConvY(mCursorRect[3])), short(mCursorRect[0]), short(ConvY(mCursorRect[1])),
                short(mCursorRect[2])};
    xvt_dwin_draw_rect(mWin, &r);
}

int CFixedDbView::MarkLine(int32_t line, int keep)
{
    if (CheckLineNo(line, __FILE__, __LINE__) != 0)
        return 0;
    int scrolled = 0;
    if (!keep) {
        if (mEdiWin)
            mEdiWin->LeaveBoxMode();
        scrolled = ScrollToLine(line);
    } else {
        mBoxRestored = 1;
    }
    if (scrolled)
        Refresh();
    if (mEdiWin)
        mEdiWin->SetCurCell(line, -1, 0);
    mMarkLine = keep ? -1 : line;
    if (mWin != NULL_WIN)
        InvalidateRec(mView ? mView->LineToRecNo(line) : -1);
    return scrolled;
}
