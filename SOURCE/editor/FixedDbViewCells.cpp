// The cells of one line of the fixed-layout view: their texts (field
// names, units, display texts, group titles and statistics), numbers
// shortened to fit their column, the cell colours of input, calculation
// and result fields and of scenario fields, percentage bars, and the
// writing of cells into a print file or a text buffer.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiPrint.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kUiCaptionFore = 2;

std::string TrimCell(std::string s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

COLOR Palette(int index)
{
    return COLOR(ColorOfIndex(index));
}

} // namespace

std::string CFixedDbView::CellText(int32_t line, int kind, int16_t no, int* empty, int* resolved)
{
    CKyxDbObj* db = DB();
    char text[256] = {};
    switch (kind) {
    case EDILINE_NAMES: {
        const std::string name = db->FldLabel(no);
        const std::string unit = GetFldUnitText(db, uint16_t(ObjType()), no);
        if (!mTransposed || !gOptnEdi.Dimens || unit.empty())
            return name;
        return name + (unit.find('[') != std::string::npos ? " " + unit : " (" + unit + ")");
    }
    case EDILINE_UNITS:
        return mTransposed ? std::string() : std::string(GetFldUnitText(db, uint16_t(ObjType()), no));
    case EDILINE_RECORD:
        return FormatFldDisplayText(db, no, text, ObjType(), empty, resolved);
    case EDILINE_GROUP: {
        int32_t group = 0, statLine = -1;
        mView->LineToGroup(line, &group, &statLine);
        const int32_t titleLine = mView->HasStatistics() || mView->GroupCount() == 1 ? -1 : 0;
        std::string s = statLine == titleLine && no == mView->GroupFld() && mView->GroupCount() > 1
                            ? mView->GroupTitle(group)
                            : mView->GroupStatText(line, no);
        if (gOptnEdi.ResolveTagFields && (statLine == titleLine || statLine == 2 || statLine == 3)) {
            StrCopyN(text, s.c_str(), sizeof text);
            *resolved = FldValueToText(ObjType(), -1, no, text) ? 1 : 0;
            s = text;
        }
        return s;
    }
    default:
        InternalErrorNo(kind, __FILE__, __LINE__);
        return {};
    }
}

void CFixedDbView::ShortenNumber(std::string& text, int pos, int kind)
{
    if (TextFits(text.c_str(), pos, kind))
        return;
    text = TrimCell(text);
    const size_t point = text.find_first_of(std::string(".") + gDecimalSep);
    while (point != std::string::npos && text.size() > point && !TextFits(text.c_str(), pos, kind))
        text.pop_back();
    if (TextFits(text.c_str(), pos, kind))
        return;
    const int32_t width = mTransposed ? mxClmnWidth : ClmnX(pos + 1) - ClmnX(pos);
    const int n = std::max(0, int(width / std::max(mSizeCharW, int32_t(1))) - 6);
    // Room for the longest general form a double can take.
    char general[512];
    std::snprintf(general, sizeof general, "%.*g", std::min(n, 400), std::strtod(text.c_str(), nullptr));
    text = general;
}

int CFixedDbView::WriteCell(int kind, int pos, std::string text, int16_t no, int32_t* used)
{
    const bool numeric = DB()->FldIsNum(no, 0) != 0;
    text = TrimCell(text);
    if (mOutMode == EDIOUT_TEXTBUF) {
        if (numeric && kind >= EDILINE_RECORD) {
            std::vector<char> buf(text.begin(), text.end());
            buf.push_back('\0');
            text = LocalDecimalPoint(buf.data());
        }
        if (mTransposed)
            return EdiPrintf(*this, "%s%c", text.c_str(), '\t');
        return EdiPrintf(*this, "%c%s", '\t', text.c_str());
    }
    const int32_t cw = std::max(mSizeCharW, int32_t(1));
    int32_t chars = mTransposed && kind == EDILINE_NAMES ? mDataLeft / cw - 2
                    : mTransposed                        ? mxClmnWidth / cw
                                                         : (mClmnPos[size_t(pos + 1)] - mClmnPos[size_t(pos)]) / cw;
    // The line-number column comes before the cells, so that no cell
    // passes the cut position.
    if (!mTransposed && gOptnEdi.PrnCut &&
        kPrnLineNoWidth + *used + chars > gOptnEdi.PrnCutPos - gOptnEdi.PrnStartPos - 1)
        return 1;
    *used += chars;
    return EdiPrintf(*this, "%c%-*s", EdiColumnSep(), int(std::max(chars - 1, int32_t(0))), text.c_str());
}

void CFixedDbView::CellRect(int32_t line, int pos, int* rect) const
{
    if (mTransposed) {
        rect[0] = RecClmnX(line);
        rect[2] = rect[0] + mxClmnWidth;
        rect[1] = FieldLineY(pos);
        rect[3] = rect[1] + mLineHeight;
        return;
    }
    rect[0] = pos < 0 ? 0 : ClmnX(pos);
    rect[2] = pos < 0 ? ClmnX(mStartClmn) : ClmnX(pos + 1);
    rect[1] = LineY(line);
    rect[3] = rect[1] + mLineHeight;
}

void CFixedDbView::DrawBar(int32_t line, int pos, const std::string& text)
{
    const int v = std::atoi(TrimCell(text).c_str());
    int rect[4];
    CellRect(line, pos, rect);
    rect[0] += 2;
    rect[1] += 2;
    rect[2] -= 2;
    rect[3] -= 2;
    const int width = (rect[2] - rect[0]) * std::min(std::abs(v), 100) / 100;
    if (width <= 0 || rect[3] <= rect[1] || mWin == NULL_WIN)
        return;
    CPEN pen;
    pen.color = Palette(v >= 0 ? 3 : 2);
    CBRUSH brush{PAT_SOLID, pen.color};
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_set_cbrush(mWin, &brush);
    const RCT r{ConvY(rect[3]), rect[0], ConvY(rect[1]), rect[0] + width};
    xvt_dwin_draw_rect(mWin, &r);
    brush.pat = PAT_HOLLOW;
    xvt_dwin_set_cbrush(mWin, &brush);
}

void CFixedDbView::FillGroupCell(int32_t line, int pos, int16_t no)
{
    int32_t group = 0, statLine = -1;
    mView->LineToGroup(line, &group, &statLine);
    const int32_t titleLine = mView->HasStatistics() || mView->GroupCount() == 1 ? -1 : 0;
    const int32_t dispLine = mView->LineCount() + 1 + line;
    int cell = gOptnEdi.BgColor, text = gColors.EdiTx;
    if (!mView->mGroupsCurrent) {
        cell = gColors.EdiBgInactive;
        text = gColors.EdiTxInactive;
    } else if (statLine == titleLine && no == mView->GroupFld()) {
        cell = gColors.EdiBgGroup;
        text = gColors.EdiTxGroup;
    }
    FillCell(dispLine, pos, cell);
    if (mWin != NULL_WIN)
        xvt_dwin_set_fore_color(mWin, Palette(text));
}

void CFixedDbView::DrawCellText(int32_t line, int kind, int pos, int16_t no, int32_t y, const std::string& text)
{
    if (mWin == NULL_WIN)
        return;
    const bool header = kind == EDILINE_NAMES || kind == EDILINE_UNITS;
    std::string shown = text;
    if (DB()->FldTyp(no) == 'C' && !header) {
        std::vector<char> buf(shown.begin(), shown.end());
        buf.push_back('\0');
        shown = OemUmlautsToAnsi(buf.data());
    }
    int32_t tx;
    if (!header && !mTransposed && DB()->FldIsNum(no, 0)) {
        shown = TrimCell(shown);
        tx = std::min(ClmnX(pos + 1) - mSizeCharW / 2 - TextW(shown), mAreaRight);
    } else if (mTransposed && !header) {
        shown = TrimCell(shown);
        tx = RecClmnX(line) + mSizeCharW / 2;
    } else {
        tx = std::min(ClmnX(pos) + mSizeCharW / 2, mAreaRight);
    }
    if (mTransposed && kind == EDILINE_NAMES)
        tx = mAreaLeft + mSizeCharW;
    if (kind == EDILINE_NAMES)
        DrawHeaderText(tx, y + 1, shown.c_str());
    else
        xvt_dwin_draw_text(mWin, tx, ConvY(y + 1), shown.c_str(), -1);
}

std::string CFixedDbView::ShownText(int32_t line, int kind, int pos, int16_t no, int* empty, uint32_t* flags)
{
    int resolved = 0;
    std::string text = CellText(line, kind, no, empty, &resolved);
    const OneObjFld* desc = DB()->FldDesc(no);
    *flags = desc ? desc->Flags : 0;
    const bool cells = kind == EDILINE_RECORD || kind == EDILINE_GROUP;
    if (cells && !resolved && DB()->FldIsNum(no, 0) && !(*flags & FLDDISP_TIMESTAMP))
        ShortenNumber(text, pos, kind);
    return text;
}

int CFixedDbView::DrawCell(int32_t line, int kind, int pos, int16_t no, int32_t y, int inactive)
{
    int empty = 0;
    uint32_t flags = 0;
    const std::string text = ShownText(line, kind, pos, no, &empty, &flags);
    const bool cells = kind == EDILINE_RECORD || kind == EDILINE_GROUP;
    const int32_t dispLine = kind == EDILINE_GROUP ? mView->LineCount() + 1 + line : line;
    if (mWin != NULL_WIN) {
        RCT clip{0, 0, 0, 0};
        if (!cells) {
            const int32_t top = kind == EDILINE_NAMES ? mAreaTop : mAreaTop - mFullLineHeight;
            clip = mTransposed ? RCT{ConvY(y - mDescent + mLineHeight), mAreaLeft, ConvY(y - mDescent), mDataLeft}
                               : RCT{ConvY(top), ClmnX(pos), ConvY(top - mFullLineHeight), ClmnX(pos + 1)};
            xvt_dwin_set_clip(mWin, &clip);
            if (mOutMode == EDIOUT_SCREEN)
                FillHeaderBackground(clip.left, mDevHeight - clip.bottom, clip.right - clip.left,
                                     clip.bottom - clip.top);
            xvt_dwin_set_fore_color(mWin, COLOR(GetUIColor(kUiCaptionFore)));
        } else if (!mTransposed) {
            clip = RCT{ConvY(mFirstLineY), ClmnX(pos), ConvY(mAreaBottom), ClmnX(pos + 1)};
            xvt_dwin_set_clip(mWin, &clip);
        }
    }
    if (kind == EDILINE_RECORD)
        SetCellColors(dispLine, pos, empty, inactive);
    else if (kind == EDILINE_GROUP)
        FillGroupCell(line, pos, no);
    if (cells && (flags & FLDDISP_BAR) && gOptnEdi.ResolveTagFields)
        DrawBar(dispLine, pos, text);
    else if (!(cells && TrimCell(text).empty()))
        DrawCellText(dispLine, kind, pos, no, y, text);
    if (mWin != NULL_WIN)
        xvt_dwin_set_clip(mWin, nullptr);
    return 0;
}

int CFixedDbView::DrawLine(int32_t line, int kind)
{
    int32_t x = 0, y = 0;
    if (!mView || !DB() || DrawRowHeader(line, kind, &x, &y) < 0)
        return -1;
    if (kind == EDILINE_UNITS && mTransposed)
        return 0;
    const int16_t* vals = DB()->EdiFlds().GetArrp();
    if (!vals)
        return -1;
    if (IsGraphicMode() && y + mSizeCharH < mAreaBottom)
        return -1;
    const int first = mOutMode == EDIOUT_SCREEN ? mStartClmn : (IsTextMode() ? mPrnFirstClmn : 0);
    int inactive = 0;
    if (kind == EDILINE_RECORD) {
        DB()->ReadRec(mView->LineToRecNo(line));
        inactive = DB()->GetDel() || mView->IsLineInactive(line) ? 1 : 0;
    }
    int32_t used = 0;
    for (int pos = first; pos < kMaxEdiClmns && vals[pos]; ++pos) {
        if (IsTextMode() && mPrnLastClmn >= 0 && pos > mPrnLastClmn)
            break;
        const int16_t no = vals[pos];
        if (!DB()->FldNoValid(no, 1))
            continue;
        const int32_t cy = mTransposed ? FieldLineY(pos) + mDescent : y;
        if (IsGraphicMode() && (ClmnX(pos) >= mAreaRight && !mTransposed))
            break;
        if (IsGraphicMode() && cy < mAreaBottom - mLineHeight)
            break;
        if (IsTextMode() && mTransposed) {
            mTextRow = 1 + pos;
            if (kind == EDILINE_NAMES && mOutMode == EDIOUT_PRNFILE && EdiIndent(*this) != 0) {
                mTextRow = -1;
                return -1;
            }
        }
        int result = 0;
        if (IsTextMode()) {
            int empty = 0;
            uint32_t flags = 0;
            result = WriteCell(kind, pos, ShownText(line, kind, pos, no, &empty, &flags), no, &used);
        } else {
            result = DrawCell(line, kind, pos, no, cy, inactive);
        }
        mTextRow = -1;
        if (result < 0)
            return -1;
        if (result > 0)
            break;
    }
    if (IsTextMode() && !mTransposed) {
        const char* end = mOutMode == EDIOUT_TEXTBUF ? "\r\n" : "\n";
        if (mOutMode == EDIOUT_PRNFILE && !gOptnEdi.PrnDelis) {
            if (EdiPrintf(*this, "%c%s", EdiColumnSep(), end) != 0)
                return -1;
        } else if (EdiPrintf(*this, "%s", end) != 0) {
            return -1;
        }
    }
    return 0;
}
