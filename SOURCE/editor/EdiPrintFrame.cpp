// The frames and the page model of the editor's text print: the frame
// characters, frame lines with junctions on the column boundaries, the
// table head, one printed block of lines, the page capacity and the cut
// position on a column boundary.
#include "SOURCE/editor/EdiPrint.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Left end, junction, right end, fill of each row.
constexpr char kPlainFrame[5][5] = {"----", "|+|-", "----", "----", "|=|="};
constexpr unsigned char kBoxFrame[5][4] = {{0xDA, 0xC2, 0xBF, 0xC4},
                                           {0xC3, 0xC5, 0xB4, 0xC4},
                                           {0xC0, 0xC1, 0xD9, 0xC4},
                                           {0xC4, 0xC4, 0xC4, 0xC4},
                                           {0xC6, 0xD8, 0xB5, 0xCD}};

int32_t CharW(const CFixedDbView& view)
{
    return std::max(view.mSizeCharW, int32_t(1));
}

// The width in characters of column `pos` of the normal layout.
int32_t ClmnChars(const CFixedDbView& view, int pos)
{
    return (view.mClmnPos[size_t(pos + 1)] - view.mClmnPos[size_t(pos)]) / CharW(view);
}

// Appends the junction and w - 1 fill characters for every column while
// the line stays within limit.
void AppendColumns(std::string& line, int32_t pos, int32_t limit, const int32_t* widths, int count, char junction,
                   char fill)
{
    for (int c = 0; c < count; ++c) {
        const int32_t w = widths[c];
        if (w <= 0 || pos + w > limit)
            break;
        line += junction;
        line.append(size_t(w - 1), fill);
        pos += w;
    }
}

} // namespace

char PrnFrameChar(int row, int which, int graphic)
{
    row = std::clamp(row, 0, 4);
    which = std::clamp(which, 0, 3);
    return graphic ? char(kBoxFrame[row][which]) : kPlainFrame[row][which];
}

int PrnHeadFootLines()
{
    return gOptnEdi.PrnHeadLine || gOptnEdi.PrnFootLine ? 2 : 0;
}

// Whether the table head has the units line.
static bool PrintsUnits(const CFixedDbView& view)
{
    return gOptnEdi.Dimens && view.ObjType() != FREMDMNGR;
}

int PrnHeadingLines(const CFixedDbView& view)
{
    if (!PrintsUnits(view))
        return 3;
    return gOptnEdi.PrnHBars ? 5 : 4;
}

int PrnFixedLines(const CFixedDbView& view)
{
    return PrnHeadingLines(view) + PrnHeadFootLines();
}

int32_t PrnPageCapacity(CFixedDbView& view)
{
    if (view.mTransposed)
        return std::max(view.PageSize(), int32_t(1));
    return (kPrnPageLines - PrnFixedLines(view)) / (gOptnEdi.PrnHBars ? 2 : 1);
}

void CalcCutPos(CFixedDbView& view)
{
    if (!gOptnEdi.PrnCut) {
        gOptnEdi.PrnCutPos = kPrnNoCut;
        return;
    }
    const int32_t cw = CharW(view);
    if (view.mTransposed) {
        gOptnEdi.PrnCutPos = (view.PageSize() * view.mxClmnWidth + view.mDataLeft) / cw + gOptnEdi.PrnStartPos;
        return;
    }
    const int32_t w = gOptnEdi.PrnCutPos - gOptnEdi.PrnStartPos;
    const int count = view.FieldCount();
    int32_t pos = kPrnLineNoWidth;
    for (int c = 0; c < count && pos + 1 + ClmnChars(view, c) < w - 1; ++c)
        pos += ClmnChars(view, c);
    gOptnEdi.PrnCutPos = gOptnEdi.PrnStartPos + pos + 1;
}

int CFixedDbView::PrnFrameLine(int row, int /*line*/, int clmnCount)
{
    // The text buffer (cells copied as text) has no frames.
    if (mOutMode != EDIOUT_PRNFILE || !gOptnEdi.PrnHBars || gOptnEdi.PrnDelis)
        return 0;
    if (!gOptnEdi.PrnVBars)
        row = 3;
    const int graf = gOptnEdi.PrnGraf;
    const char junction = PrnFrameChar(row, 1, graf), fill = PrnFrameChar(row, 3, graf);
    const int32_t limit = gOptnEdi.PrnCut ? gOptnEdi.PrnCutPos - gOptnEdi.PrnStartPos - 1 : 512;
    std::string text(size_t(std::max(gOptnEdi.PrnStartPos, int32_t(0))), ' ');
    text += PrnFrameChar(row, 0, graf);
    std::vector<int32_t> widths;
    if (!mTransposed) {
        text.append(size_t(kPrnLineNoWidth - 1), fill);
        const int last = mPrnLastClmn >= 0 ? std::min(mPrnLastClmn, FieldCount() - 1) : FieldCount() - 1;
        for (int c = mPrnFirstClmn; c <= last; ++c)
            widths.push_back(ClmnChars(*this, c));
        AppendColumns(text, kPrnLineNoWidth, limit, widths.data(), int(widths.size()), junction, fill);
        return EdiPrintf(*this, "%s%c\n", text.c_str(), PrnFrameChar(row, 2, graf));
    }
    const int32_t nameChars = mDataLeft / CharW(*this) - 2;
    text.append(size_t(std::max(nameChars - 1, int32_t(0))), fill);
    widths.assign(size_t(std::max(clmnCount < 0 ? mPrnRecords : clmnCount, 0)), mxClmnWidth / CharW(*this));
    AppendColumns(text, nameChars, limit, widths.data(), int(widths.size()), junction, fill);
    return EdiPrintf(*this, "%s%c\n", text.c_str(), PrnFrameChar(row, 2, graf));
}

int CFixedDbView::PrnTableHead(int lineCount)
{
    const int32_t savedHBars = gOptnEdi.PrnHBars;
    if (gOptnEdi.PrnVBars && !gOptnEdi.PrnDelis)
        gOptnEdi.PrnHBars = 1;
    int result = 0;
    if (!mTransposed) {
        result = PrnFrameLine(0, 0, lineCount);
        if (result == 0)
            result = DrawLine(0, EDILINE_NAMES);
        if (result == 0 && PrintsUnits(*this))
            result = PrnFrameLine(1, 0, lineCount);
        if (result == 0 && PrintsUnits(*this))
            result = DrawLine(0, EDILINE_UNITS);
    } else {
        result = PrnFrameLine(0, -1, lineCount);
    }
    if (result == 0 && !gOptnEdi.PrnHBars && !mTransposed)
        result = EdiPrintf(*this, "\n");
    if (result == 0 && !mTransposed)
        result = PrnFrameLine(4, 1, lineCount);
    gOptnEdi.PrnHBars = savedHBars;
    return result == 0 ? 0 : -1;
}

int CFixedDbView::PrintRange(int32_t first, int32_t last, int firstClmn, int lastClmn)
{
    const int savedFirst = mPrnFirstClmn, savedLast = mPrnLastClmn;
    if (firstClmn >= 0 && lastClmn >= 0) {
        mPrnFirstClmn = firstClmn;
        mPrnLastClmn = lastClmn;
    }
    int result = 0;
    if (IsGraphicMode()) {
        mStartLine = first;
        DrawFrame(mOutMode == EDIOUT_PRINTER ? 3 : 0, last, lastClmn, nullptr);
        result = DrawLines(first, last, nullptr);
    } else if (!mTransposed) {
        const int count = (mPrnLastClmn >= 0 ? mPrnLastClmn : FieldCount() - 1) - mPrnFirstClmn + 1;
        result = PrnTableHead(count);
        if (result == 0)
            result = DrawLines(first, last, nullptr);
        if (result == 0)
            result = PrnFrameLine(2, 0, count);
    } else {
        const int records = int(last - first + 1);
        const int32_t savedStart = mStartLine;
        mStartLine = first;
        mPrnRecords = records;
        result = PrnTableHead(records);
        if (result == 0)
            result = DrawLine(0, EDILINE_NAMES);
        if (result == 0)
            result = DrawLines(first, last, nullptr);
        if (result == 0)
            result = PrnFrameLine(2, 0, records);
        if (result == 0 && mOutMode == EDIOUT_PRNFILE)
            result = EdiPrintf(*this, "\n");
        mStartLine = savedStart;
    }
    mPrnFirstClmn = savedFirst;
    mPrnLastClmn = savedLast;
    return result == 0 ? 0 : -1;
}
