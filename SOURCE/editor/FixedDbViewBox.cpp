// The selection overlay of the fixed-layout display: a rectangle drawn in
// XOR mode over the picture, so that drawing it a second time takes it
// away without a repaint, and the box that marks one record line.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Draw.h"

#include <algorithm>

namespace {

// The kit's y runs down from the top of the client area.
void XorRect(WINDOW win, const RCT& r, int thick)
{
    CPEN pen;
    pen.width = short(thick ? 2 : 1);
    pen.color = COLOR_WHITE;
    const CBRUSH hollow{PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_draw_mode(win, M_XOR);
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &hollow);
    xvt_dwin_draw_rect(win, &r);
    xvt_dwin_set_draw_mode(win, M_COPY);
}

} // namespace

void CFixedDbView::DrawBox(const int* rect)
{
    // Coordinates beyond 16 bits are clamped as the screen takes them.
    auto s16 = [](int32_t v) { return short(std::clamp(v, int32_t(-32768), int32_t(32767))); };
    mBoxRect = RCT{s16(ConvY(rect[3])), s16(rect[0]), s16(ConvY(rect[1])), s16(rect[2])};
    if (mWin == NULL_WIN || mOutMode != EDIOUT_SCREEN)
        return;
    XorRect(mWin, mBoxRect, mThickBox);
    mBoxRestored = 0;
}

void CFixedDbView::RestoreBox()
{
    TraceMsg(2, "Del: mBoxRestored = %d\n", mBoxRestored);
    if (!mBoxRestored && mWin != NULL_WIN)
        XorRect(mWin, mBoxRect, mThickBox);
    mBoxRestored = 1;
}

void CFixedDbView::HighlightLine(int32_t line)
{
    if (line == mHighLine)
        return;
    EndLineHighlight();
    if (!mView || line < 0 || line >= mView->RecLineCount() || line < mStartLine)
        return;
    int first[4] = {}, last[4] = {};
    CellRect(line, mTransposed ? 0 : mStartClmn, first);
    CellRect(line, std::max(0, FieldCount() - 1), last);
    const int rect[4] = {std::min(first[0], last[0]), std::min(first[1], last[1]), std::max(first[2], last[2]),
                         std::max(first[3], last[3])};
    RestoreBox();
    DrawBox(rect);
    mHighLine = line;
}

void CFixedDbView::EndLineHighlight()
{
    if (mHighLine < 0)
        return;
    RestoreBox();
    mHighLine = -1;
}

int32_t CFixedDbView::LinesFromTop() const
{
    return mView ? mView->GroupLineCount() + mView->RecLineCount() - mStartLine : 0;
}

int CFixedDbView::CheckClmn(int clmn)
{
    if (clmn >= 0 && clmn < FieldCount())
        return 0;
    InternalError("Invalid ClmNo", clmn, __FILE__, __LINE__);
    return -1;
}
