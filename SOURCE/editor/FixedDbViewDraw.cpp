// Drawing of the fixed-layout view: the frame and grid lines, the header
// lines, the row-header column with record numbers and row marks, and the
// lines of records and groups drawn one after the other. The same code
// writes the grid as text into a print file or a text buffer.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/draw/PrinterRes.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/CtlLayout.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kUiGridGrey = 7;

COLOR PaletteColor(int index)
{
    return COLOR(ColorOfIndex(index));
}

} // namespace

std::string CFixedDbView::RowMark(int inactive, int32_t statLine) const
{
    if (inactive)
        return "*";
    if (statLine >= 4 && statLine <= 7)
        return "-";
    if (statLine >= 0 && gOptnEdi.GroupNegative)
        return "+";
    const int32_t titleLine = mView && (mView->HasStatistics() || mView->GroupCount() == 1) ? -1 : 0;
    if (statLine == titleLine && statLine != -2 && mOutMode != EDIOUT_TEXTBUF)
        return "#";
    if (mOutMode == EDIOUT_PRNFILE)
        return " ";
    return "";
}

int CFixedDbView::TextFits(const char* text, int pos, int kind)
{
    if (mOutMode == EDIOUT_TEXTBUF)
        return 1;
    const int32_t width = mTransposed && kind != EDILINE_NAMES ? mxClmnWidth : ClmnX(pos + 1) - ClmnX(pos);
    if (mOutMode == EDIOUT_PRNFILE)
        return int32_t(std::strlen(text)) < width / std::max(mSizeCharW, int32_t(1));
    return TextW(text) + mSizeCharW / 2 < width;
}

void CFixedDbView::ResetBrush()
{
    if (mWin == NULL_WIN)
        return;
    CPEN pen;
    pen.color = mOutMode == EDIOUT_PRINTER ? PaletteColor(0) : COLOR(GetUIColor(kUiGridGrey));
    xvt_dwin_set_cpen(mWin, &pen);
}

// A straight grid line between two view points in the grid colour of the
// output, with pen width t.
static void GridLine(const CFixedDbView& v, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int t)
{
    if (v.mWin == NULL_WIN)
        return;
    CPEN pen;
    pen.width = short(std::max(t, 1));
    pen.color = v.mOutMode == EDIOUT_PRINTER ? PaletteColor(0) : COLOR(GetUIColor(kUiGridGrey));
    xvt_dwin_set_cpen(v.mWin, &pen);
    const PNT pts[2] = {{v.mDevHeight - y1, x1}, {v.mDevHeight - y2, x2}};
    xvt_dwin_draw_polyline(v.mWin, pts, 2);
}

void CFixedDbView::DrawVertLines(int first, int last)
{
    if (IsTextMode())
        return;
    const int32_t bottom = std::max(mGridBottom, mAreaBottom);
    GridLine(*this, mDataLeft, bottom, mDataLeft, mAreaTop, 1);
    int32_t x = mDataLeft;
    for (int i = 0; x < mAreaRight && i <= last - first; ++i) {
        x = std::min(mTransposed ? mDataLeft + i * mxClmnWidth : ClmnX(mStartClmn + i), mAreaRight);
        GridLine(*this, x, bottom, x, mAreaTop, 1);
    }
}

void CFixedDbView::DrawFrame(int clear, int32_t lastLine, int lastPos, const RCT* clip)
{
    if (!DB())
        return;
    const int32_t total = TotalLines();
    const int fields = DB()->EdiFlds().Count();
    if (lastLine == -1)
        lastLine = total;
    if (lastPos == -1)
        lastPos = fields;
    int32_t firstClmn, lastClmn, firstRow, lastRow;
    if (!mTransposed) {
        firstClmn = mStartClmn;
        lastClmn = std::min(lastPos, fields);
        firstRow = mStartLine;
        lastRow = std::max(std::min(lastLine, total), mStartLine);
        mScrollX = mClmnPos[size_t(std::clamp(int(mStartClmn), 0, kMaxEdiClmns))];
    } else {
        firstClmn = mStartLine;
        lastClmn = std::min(lastLine, total);
        firstRow = mStartClmn;
        lastRow = std::max(std::min(fields, lastPos), int(mStartClmn));
        mScrollX = 0;
    }
    mGridRight = std::min(ClmnX(lastClmn), mAreaRight);
    mGridBottom = std::max(mAreaBottom, mFirstLineY - (lastRow - firstRow) * mLineHeight);
    if (IsGraphicMode()) {
        if (clear != 3 && mOutMode != EDIOUT_PRINTER && mWin != NULL_WIN)
            xvt_dwin_clear(mWin, PaletteColor(gOptnEdi.BgColor));
        ResetBrush();
        const int t = std::max(1, int(gPrinterDpi / 72));
        if (mOutMode == EDIOUT_PRINTER) {
            GridLine(*this, mAreaLeft, mGridBottom - t / 2, mAreaLeft, mAreaTop, t);
            GridLine(*this, mGridRight, mGridBottom - t / 2, mGridRight, mAreaTop, t);
            GridLine(*this, mAreaLeft, mGridBottom - t / 2, mGridRight, mGridBottom - t / 2, t);
        }
        GridLine(*this, mAreaLeft, mAreaTop, mGridRight, mAreaTop, mOutMode == EDIOUT_PRINTER ? t : 1);
        if (gOptnEdi.Dimens && !mTransposed)
            GridLine(*this, mAreaLeft, mAreaTop - mFullLineHeight, mGridRight, mAreaTop - mFullLineHeight, 1);
        if (!mTransposed)
            DrawVertLines(firstClmn, lastClmn);
        for (int32_t u = 0; u <= lastRow - firstRow; ++u) {
            const int32_t y = std::max(mAreaBottom, mFirstLineY - u * mLineHeight);
            if (mFirstLineY - u * mLineHeight < mAreaBottom)
                break;
            if (mOutMode == EDIOUT_SCREEN && mTransposed && firstRow + u < fields) {
                const int band[4] = {mDataLeft, y - mLineHeight, mGridRight, y};
                FillFieldLine(band, firstRow + u);
                ResetBrush();
            }
            if (u == 0 || gOptnEdi.Lines)
                GridLine(*this, mAreaLeft, y, mGridRight, y,
                         mOutMode == EDIOUT_PRINTER && u == 0 ? std::max(1, int(gPrinterDpi / 72)) : 1);
        }
        if (mTransposed)
            DrawVertLines(firstClmn, lastClmn);
        if (clip && mWin != NULL_WIN) {
            const int32_t headerTopDown = mDevHeight - mAreaTop, headerBottomDown = mDevHeight - mFirstLineY;
            const bool outside = mTransposed ? clip->left >= mDataLeft
                                             : clip->bottom <= headerTopDown || clip->top >= headerBottomDown;
            if (outside)
                return;
        }
        if (mOutMode == EDIOUT_SCREEN && mWin != NULL_WIN)
            SetStndXvtFont(mWin);
    }
    (void)DrawLine(0, EDILINE_NAMES);
    if (gOptnEdi.Dimens && !mTransposed)
        (void)DrawLine(0, EDILINE_UNITS);
}
