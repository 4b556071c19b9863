// The row-header column of the fixed-layout view (record numbers, group
// counts, statistic names, row marks) and the drawing of a run of record
// and group lines, on screen and printer or as text.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/CtlLayout.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kUiCaptionFore = 2;
constexpr int kNamesHeaderText = 1273;
constexpr int kFirstStatText = 2187;

std::string Trim(std::string s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

int CFixedDbView::RowHeaderText(int32_t line, int kind, std::string& text, int* inactive, int32_t* statLine,
                                int32_t* dispLine)
{
    const bool rightAligned = IsTextMode() && !mTransposed;
    char number[32];
    *dispLine = line;
    if (kind == EDILINE_NAMES) {
        text = GetStr1(kNamesHeaderText);
    } else if (kind == EDILINE_RECORD) {
        const int32_t rec = mView->LineToRecNo(line);
        DB()->ReadRec(rec);
        *inactive = DB()->GetDel() || mView->IsLineInactive(line) ? 1 : 0;
        std::snprintf(number, sizeof number, rightAligned ? "%5ld" : "%ld", long(rec) + 1);
        text = number;
    } else if (kind == EDILINE_GROUP) {
        int32_t group = 0;
        mView->LineToGroup(line, &group, statLine);
        *dispLine = mView->LineCount() + 1 + line;
        const int32_t titleLine = mView->HasStatistics() || mView->GroupCount() == 1 ? -1 : 0;
        if (*statLine == titleLine) {
            std::snprintf(number, sizeof number, rightAligned ? "%5ld" : "%ld", long(mView->GroupRecCount(group)));
            text = number;
        } else if (*statLine >= 0) {
            text = GetStr1(kFirstStatText + *statLine % 4);
        }
    }
    return 0;
}

int CFixedDbView::WriteRowHeader(int kind, const std::string& text, const std::string& mark)
{
    if (mOutMode == EDIOUT_TEXTBUF)
        return EdiPrintf(*this, "%s%s%s", Trim(text).c_str(), mark.c_str(), mTransposed ? "\t" : "");
    if (!(kind == EDILINE_NAMES && mTransposed) && EdiIndent(*this) != 0)
        return -1;
    const char sep = EdiColumnSep();
    const int32_t cw = std::max(mSizeCharW, int32_t(1));
    if (mTransposed) {
        const int32_t width = kind == EDILINE_NAMES ? mDataLeft / cw - 4 : mxClmnWidth / cw - 2;
        return EdiPrintf(*this, "%c%-*s%s", sep, int(std::max(width, int32_t(0))), text.c_str(), mark.c_str());
    }
    return EdiPrintf(*this, "%c%5s%s", sep, text.c_str(), mark.c_str());
}

void CFixedDbView::DrawRowHeaderText(int kind, int32_t x, int32_t y, const std::string& text, const std::string& mark,
                                     int showMark)
{
    if (mWin == NULL_WIN || y <= mAreaBottom - mSizeCharH)
        return;
    const bool header = kind == EDILINE_NAMES || kind == EDILINE_UNITS;
    xvt_dwin_set_fore_color(mWin, header ? COLOR(GetUIColor(kUiCaptionFore)) : COLOR(ColorOfIndex(gColors.EdiTx)));
    if (mTransposed) {
        const std::string shown = text + mark;
        if (kind == EDILINE_NAMES)
            DrawHeaderText(x, mAreaTop + mDescent - mFullLineHeight, shown.c_str());
        else
            xvt_dwin_draw_text(mWin, x, ConvY(mAreaTop + mDescent - mFullLineHeight), shown.c_str(), -1);
        xvt_dwin_set_clip(mWin, nullptr);
        return;
    }
    const RCT clip{0, mAreaLeft, mDevHeight, mDataLeft};
    xvt_dwin_set_clip(mWin, &clip);
    const int32_t tx = mDataLeft - TextW(text) - mSizeCharW;
    if (kind == EDILINE_NAMES)
        DrawHeaderText(tx, y + 1, text.c_str());
    else
        xvt_dwin_draw_text(mWin, tx, ConvY(y + 1), text.c_str(), -1);
    if (showMark)
        xvt_dwin_draw_text(mWin, mDataLeft - mSizeCharW, ConvY(y + 1), mark.c_str(), -1);
    xvt_dwin_set_clip(mWin, nullptr);
}

int CFixedDbView::DrawRowHeader(int32_t line, int kind, int32_t* xOut, int32_t* yOut)
{
    if (kind <= EDILINE_RECORD && CheckLineNo(line, __FILE__, __LINE__) < 0)
        return -1;
    int32_t x = mAreaLeft;
    int32_t y = mAreaTop - mFullLineHeight;
    std::string text;
    int inactive = 0;
    int32_t statLine = -2;
    int32_t dispLine = line;
    RowHeaderText(line, kind, text, &inactive, &statLine, &dispLine);
    if (kind == EDILINE_NAMES) {
        if (mTransposed)
            x = mAreaLeft + mSizeCharW;
        else
            y = mAreaTop + mDescent - mFullLineHeight;
    } else if (kind == EDILINE_UNITS) {
        y = mAreaTop + mDescent - 2 * mFullLineHeight;
    } else if (mTransposed) {
        x = RecClmnX(dispLine) + mSizeCharW / 2;
    } else {
        y = LineY(dispLine) + mDescent;
    }
    *xOut = x;
    *yOut = y;
    if (kind == EDILINE_UNITS && mTransposed)
        return 0;
    // In the print file the heading lines keep the mark's place, so that
    // their bars stand over those of the records.
    const std::string headMark = mOutMode == EDIOUT_PRNFILE && !mTransposed ? " " : "";
    const std::string mark = kind >= EDILINE_RECORD ? RowMark(inactive, statLine) : headMark;
    if (IsTextMode()) {
        if (mTransposed)
            mTextRow = 0;
        const int result = WriteRowHeader(kind, text, mark);
        mTextRow = -1;
        return result;
    }
    if (mOutMode == EDIOUT_SCREEN) {
        if (kind <= EDILINE_UNITS)
            FillHeaderBackground(mAreaLeft, y - mDescent, (mTransposed ? mDataLeft : ClmnX(mStartClmn)) + 1 - mAreaLeft,
                                 mFullLineHeight);
        else if (!mTransposed)
            FillCell(dispLine, -1, gOptnEdi.BgColor);
    }
    DrawRowHeaderText(kind, x, y, text, mark, !mTransposed && (inactive || kind == EDILINE_GROUP));
    return 0;
}

int CFixedDbView::FlushTextRows()
{
    const char sep = EdiColumnSep();
    std::vector<std::string> rows = std::move(mTextRows);
    mTextRows.clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0 && EdiSepLine(*this, r == 1 ? 4 : 1) != 0)
            return -1;
        if (EdiPrintf(*this, "%s%c%s", rows[r].c_str(), sep, mOutMode == EDIOUT_TEXTBUF ? "\r\n" : "\n") != 0)
            return -1;
    }
    return 0;
}

int CFixedDbView::DrawLines(int32_t first, int32_t last, const RCT* clip)
{
    if (!mView || !DB())
        return -1;
    const int32_t recLines = mView->LineCount();
    const int32_t groupLines = mView->GroupLineCount();
    if (first == -1)
        first = mStartLine;
    if (last == -1)
        last = recLines + groupLines - 1;
    if (IsGraphicMode()) {
        if (mOutMode == EDIOUT_SCREEN && mWin != NULL_WIN)
            SetStndXvtFont(mWin);
        mStartLine = first;
    }
    const bool textNormal = IsTextMode() && !mTransposed;
    for (int32_t i = first; i < recLines && i <= last; ++i) {
        if (mOutMode == EDIOUT_SCREEN) {
            if (mTransposed ? RecClmnX(i) >= mAreaRight + mSizeCharH : LineY(i) < mAreaBottom - mLineHeight)
                break;
            if (clip && !mTransposed && (ConvY(LineY(i)) < clip->top || ConvY(LineY(i) + mLineHeight) > clip->bottom))
                continue;
        }
        if (DrawLine(i, EDILINE_RECORD) < 0)
            return -1;
        if (textNormal && i < last && EdiSepLine(*this, 1) != 0)
            return -1;
    }
    if (groupLines > 0) {
        for (int32_t j = std::max(int32_t(0), first - recLines) - 1; j < groupLines - 1 && j + 1 + recLines <= last;
             ++j) {
            if (DrawLine(j, EDILINE_GROUP) < 0)
                return -1;
            if (textNormal && j + 2 + recLines <= last && EdiSepLine(*this, j == -1 ? 4 : 1) != 0)
                return -1;
        }
    }
    if (mOutMode == EDIOUT_SCREEN) {
        DB()->SetEdiRec(mStartLine);
        DB()->SetEdiFld(mStartClmn);
    }
    if (IsTextMode() && mTransposed)
        return FlushTextRows();
    return 0;
}
