// The legend block of one style: the title line, then one row per step
// with the step's sample, a comparison sign and the value, the range of
// values or the label of the step. The block is laid out in device units
// with y growing upwards, either in the legend window (pixels, turned
// over at the window's height) or in the print legend through the output
// device.
#include "SOURCE/styles/StyleLegend.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/LegendMetrics.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Colour-map index of the sample frames.
constexpr int kFrameColor = 9;
constexpr int kLineTypeKind = 3;
// Largest width and decimals a legend format keeps.
constexpr int kMaxFormatDigits = 99;

// The kinds whose samples take a third of the block's width.
bool HasWideSample(int kind)
{
    return kind == 2 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 11;
}

// Gives the style its number format back when the block is drawn: while
// it is drawn, LabelText formats the bounds with the narrowed format.
class SavedFormat {
public:
    explicit SavedFormat(CStyle& style) : mStyle(style) { std::memcpy(mSaved, style.mNumFormat, sizeof mSaved); }
    ~SavedFormat() { std::memcpy(mStyle.mNumFormat, mSaved, sizeof mSaved); }
    SavedFormat(const SavedFormat&) = delete;
    SavedFormat& operator=(const SavedFormat&) = delete;

private:
    CStyle& mStyle;
    char mSaved[sizeof CStyle::mNumFormat];
};

class CLegendBlock {
public:
    CLegendBlock(CStyle& style, WINDOW win, int printing);
    // The block's bottom (printing: the print position below it).
    int DrawLegend(const RCT& block, int measureOnly);
    void DrawLegendTitle();
    // Part 0 everything, 1 the text, 2 sign and sample frame, 3 sample
    // frame and sample.
    void DrawLegendRow(int row, int part);

private:
    // 0, or -1 when the format must be narrowed without a character width.
    int Lay(const RCT& block);
    int NumberColumn();
    std::string Bound(int i) const;
    std::string RowText(int row) const;
    bool LabelHasColon(int i) const;
    int TextColor(int row) const;
    bool RowInside(int y) const;
    int Baseline(int row) const { return mTop - (row + 1) * mH; }
    // The sample box of a row (y up); false for rows without sample.
    bool SampleBox(int row, RCT& box) const;
    void DrawFrameAndSample(int row, bool sample);
    void DrawSign(int row);
    void DrawRowText(int row);

    // Drawing in y-up device units.
    void Text(int x, int y, int align, const std::string& text, COLOR color);
    void Fill(const RCT& box, COLOR color);
    void Outline(const RCT& box, int colorIndex);
    void Line(int x1, int x2, int y, int colorIndex);
    RCT ToKit(const RCT& box) const;

    CStyle& mStyle;
    WINDOW mWin;
    int mPrinting;
    int mWinW = 0;
    int mWinH = 0;
    int mLw = 1;
    int mRows = 0;
    bool mRanges = false;
    bool mSingle = false;
    bool mSign = false;
    int mTop = 0;
    int mLeft = 0;
    int mRight = 0;
    int mH = 0;
    int mC = 0;
    int mS = 0;
    int mV = 0;
    int mL = 0;
    int mBottom = 0;
    int mSampleOff = 0;
    char mFormat[sizeof CStyle::mNumFormat] = {};
};

CLegendBlock::CLegendBlock(CStyle& style, WINDOW win, int printing) : mStyle(style), mWin(win), mPrinting(printing)
{
    RCT client{};
    if (win != NULL_WIN)
        xvt_vobj_get_client_rect(win, &client);
    mWinW = client.right - client.left;
    mWinH = client.bottom - client.top;
    mLw = std::max(1, int(gSize.LineWidth));
    std::snprintf(mFormat, sizeof mFormat, "%s", style.mNumFormat);
}

std::string CLegendBlock::Bound(int i) const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, mFormat, double(mStyle.mStepBounds[size_t(std::clamp(i, 0, MAX_STYLE_STEPS))]));
    return TrimBlanks(buf);
}

int CLegendBlock::NumberColumn()
{
    if (mStyle.mTextLabels || mStyle.mDateValues)
        return mV;
    size_t n = 0;
    for (int i = 0; i <= mRows; ++i)
        n = std::max(n, Bound(i).size());
    int width = int(n);
    if (mRanges)
        width = 2 * width + 1 + (gOptnGraf.StyleLegSign ? 2 : 0) + (mPrinting ? 1 : 0);
    int l = mV + width * mC;
    if (l >= mRight) {
        if (mC == 0) {
            AssertFailed("CharW != 0", __FILE__, __LINE__);
            return -1;
        }
        int r = (l - mRight) / mC;
        if (mRanges)
            r /= 2;
        NarrowLegendFormat(mFormat, r, mFormat, sizeof mFormat);
        l = mV + (width - r) * mC;
    }
    return mRanges ? mV : l;
}

int CLegendBlock::Lay(const RCT& block)
{
    mRows = std::clamp(mStyle.LegendRowCount(), 0, MAX_STYLE_STEPS);
    mRanges = mStyle.LegendShowsRanges() != 0;
    mSingle = mStyle.LegendHasSingleValues() != 0;
    if (mPrinting) {
        const PrintLegend& p = gPrintLegend;
        mTop = block.top - p.TopOff;
        mLeft = block.left + p.SideOff;
        mRight = block.right - p.SideOff;
        mH = p.Size / 10;
        mC = std::max(1, int(p.CharW));
    } else {
        int leading = 0, ascent = 0, descent = 0;
        xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
        mH = leading + ascent + descent;
        mTop = block.top - mH - 3;
        mLeft = block.left + 6;
        mRight = block.right - 6;
        mC = gSize.CharWidth;
    }
    const int kind = mStyle.Typ();
    if (kind == kLineTypeKind && mPrinting)
        mS = mLeft + (mRight - mLeft) / 2;
    else if (HasWideSample(kind))
        mS = mLeft + (mRight - mLeft) / 3;
    else
        mS = mLeft + mH + 4;
    mSign = !mStyle.mTextLabels && !mRanges && gOptnGraf.StyleLegSign;
    mV = mS + mC + (mSign ? mC : 0) - (mPrinting ? mLw : 0);
    mL = NumberColumn();
    if (mL < 0)
        return -1;
    mBottom = mTop - (mRows * mH + mH / 2) - 2;
    if (mSingle)
        mBottom -= mH - 2;
    if (mRanges || kind == kLineTypeKind || mStyle.mTextLabels)
        mSampleOff = 0;
    else
        mSampleOff = mPrinting ? mH / 2 - 3 * mLw : mH / 2 - 1;
    return 0;
}

bool CLegendBlock::LabelHasColon(int i) const
{
    const auto& label = mStyle.mLabels[size_t(std::clamp(i, 0, MAX_STYLE_STEPS))];
    return std::memchr(label.data(), ':', strnlen(label.data(), label.size())) != nullptr;
}

std::string CLegendBlock::RowText(int row) const
{
    if (row == 0 && !mSingle)
        return {};
    const int index = mStyle.mTextValues ? row - 1 : row;
    if (index < 0)
        return {};
    char a[64], b[64];
    if (mStyle.IsShaded())
        return mStyle.LegendRowText(row, a, sizeof a);
    if (!mRanges || mStyle.mTextLabels || LabelHasColon(index))
        return mStyle.LabelText(index, a, sizeof a);
    const std::string lower = mStyle.LabelText(row - 1, a, sizeof a);
    const std::string upper = mStyle.LabelText(row, b, sizeof b);
    const bool ascending = (mStyle.mFlags & STYLE_ASCENDING) != 0;
    const std::string& first = ascending ? lower : upper;
    const std::string& second = ascending ? upper : lower;
    if (first == second)
        return first;
    if (row == mRows && mStyle.mZeroClass)
        return "= 0";
    const char* bracket = !gOptnGraf.StyleLegSign ? "" : ascending ? "]" : "[";
    char text[160];
    std::snprintf(text, sizeof text, "%s%s%s%s%s", bracket, first.c_str(), mPrinting ? " - " : "-", second.c_str(),
                  bracket);
    return text;
}

int CLegendBlock::TextColor(int row) const
{
    const int text = GetUIColorIndex(0), inactive = GetUIColorIndex(1);
    if (!mStyle.ShowsObjects())
        return inactive;
    if (mStyle.IsShaded())
        return mPrinting ? gColors.PictFg : text;
    if (mPrinting)
        return row < MAX_STYLE_STEPS && mStyle.StepUsed(row) ? gColors.PictFg : inactive;
    return row == 0 || mStyle.StepUsed(row - 1) ? text : inactive;
}

bool CLegendBlock::RowInside(int y) const
{
    return y <= gPrintLegend.Top && y >= gPrintLegend.Bottom;
}

bool CLegendBlock::SampleBox(int row, RCT& box) const
{
    if (row >= mRows || row >= MAX_STYLE_STEPS)
        return false;
    box.left = mLeft;
    box.right = mS;
    box.bottom = mTop - (row + 2) * mH + mSampleOff;
    box.top = box.bottom + mH;
    return true;
}

void CLegendBlock::DrawFrameAndSample(int row, bool sample)
{
    RCT box{};
    if (!SampleBox(row, box))
        return;
    if (mStyle.Typ() == kLineTypeKind && !mPrinting) {
        Line(mLeft, mRight, box.bottom - 2, kFrameColor);
    } else if (mPrinting) {
        if (box.right - box.left > 4) {
            box.left += 2;
            box.right -= 2;
        }
        if (box.top - box.bottom > 4) {
            box.top -= 2;
            box.bottom += 2;
        }
    } else {
        box = {box.top - 4 - 2, box.left - 2 + 2, box.bottom - 5 + 2, box.right - 2 - 2};
        Outline(box, kFrameColor);
        box.left += 1;
        box.top -= 1;
    }
    if (sample && box.right > box.left && box.top > box.bottom) {
        const RCT kit = ToKit(box);
        mStyle.DrawSample(mWin, kit, mPrinting, row);
    }
}

void CLegendBlock::DrawSign(int row)
{
    RCT box{};
    if (!mSign || !mStyle.ShowsObjects() || !SampleBox(row, box))
        return;
    const bool ascending = (mStyle.mFlags & STYLE_ASCENDING) != 0;
    const char* sign = row == mRows - 1 && mStyle.mZeroClass ? "=" : ascending ? "<=" : ">=";
    const COLOR color = COLOR(ColorOfIndex(GetUIColorIndex(0)));
    if (mPrinting)
        Text(mS + mLw, box.bottom, 1, sign, color);
    else
        Text(mS + 1, box.bottom - 4, 1, sign, color);
}

void CLegendBlock::DrawRowText(int row)
{
    const std::string text = RowText(row);
    if (text.empty())
        return;
    const COLOR color = COLOR(ColorOfIndex(TextColor(row)));
    const int y = Baseline(row);
    if (mPrinting) {
        Text(mL, mSampleOff ? y - 3 * mLw : y, 1, text, color);
        return;
    }
    if (row % 2 == 1)
        Fill({y + 3 * mH / 4, 0, y - mH / 4, mWinW}, COLOR(GetUIColor(4)));
    const int index = mStyle.mTextValues ? row - 1 : row;
    const bool colon = index >= 0 && LabelHasColon(index);
    const bool plainNumber = !mStyle.mTextLabels && !mStyle.mDateValues && !mRanges && !colon;
    if (plainNumber)
        Text(mL, y, 4, text, color);
    else
        Text(colon ? mV : mL, y, 1, text, color);
}

void CLegendBlock::DrawLegendRow(int row, int part)
{
    if (part == 0 || part == 1)
        DrawRowText(row);
    if (part == 0 || part == 2) {
        DrawSign(row);
        DrawFrameAndSample(row, false);
    }
    if (part == 0 || part == 3)
        DrawFrameAndSample(row, true);
}

void CLegendBlock::DrawLegendTitle()
{
    char title[160];
    mStyle.GetTitle(title, sizeof title);
    OemUmlautsToAnsi(title);
    const bool shows = mStyle.ShowsObjects() != 0;
    if (mPrinting) {
        if (RowInside(mTop))
            Text(mLeft, mTop, 1, title, COLOR(ColorOfIndex(shows ? gColors.PictFg : GetUIColorIndex(1))));
        return;
    }
    Fill({mTop + mH, 0, mTop, mWinW}, COLOR(GetCaptionColor()));
    xvt_dwin_set_font_style(mWin, XVT_FS_BOLD);
    Text(mLeft + 2, mTop + mH / 4, 1, title, COLOR(shows ? GetCaptionTextColor() : GetUIColor(1)));
    xvt_dwin_set_font_style(mWin, XVT_FS_NONE);
}

int CLegendBlock::DrawLegend(const RCT& block, int measureOnly)
{
    const SavedFormat keep(mStyle);
    if (Lay(block) != 0)
        return block.top;
    std::memcpy(mStyle.mNumFormat, mFormat, sizeof mFormat);
    if (mPrinting) {
        mV -= mLw;
        mS -= mLw;
        // The title and the rows in the sheet's legend text size.
        const long size = xvt_dwin_get_font_size(mWin);
        xvt_dwin_set_font_size(mWin, long(std::lround(gPrintLegend.TextPoints)));
        DrawLegendTitle();
        for (int r = 0; r <= mRows; ++r)
            if (RowInside(Baseline(r)))
                DrawLegendRow(r, 1);
        for (int r = 0; r <= mRows; ++r) {
            if (RowInside(Baseline(r)))
                DrawLegendRow(r, 2);
            DrawLegendRow(r, 3);
        }
        xvt_dwin_set_font_size(mWin, size);
        gPrintLegend.PosY -= (mRows + 1) * mH + gPrintLegend.Gap;
        return gPrintLegend.PosY;
    }
    if (measureOnly)
        return mBottom;
    mV -= 1;
    mS -= 1;
    DrawLegendTitle();
    if (!mSingle)
        mTop += mH - 2;
    for (int r = 0; r <= mRows; ++r) {
        DrawLegendRow(r, 1);
        DrawLegendRow(r, 2);
    }
    for (int r = 0; r <= mRows; ++r)
        DrawLegendRow(r, 3);
    return mBottom;
}

RCT CLegendBlock::ToKit(const RCT& box) const
{
    if (mPrinting) {
        const int rect[4] = {box.left, box.bottom, box.right, box.top};
        RCT kit{};
        RctToXvt(mWin, rect, &kit);
        return kit;
    }
    return {mWinH - box.top, box.left, mWinH - box.bottom, box.right};
}

void CLegendBlock::Text(int x, int y, int align, const std::string& text, COLOR color)
{
    xvt_dwin_set_fore_color(mWin, color);
    if (mPrinting) {
        (void)HcDevDrawText(mWin, x, y, align, text.c_str());
        return;
    }
    RecordLegendText(x, y, align, color, text);
    const int width = xvt_dwin_get_text_width(mWin, text.c_str(), -1);
    xvt_dwin_draw_text(mWin, align == 4 ? x - width : x, mWinH - y, text.c_str(), -1);
}

void CLegendBlock::Fill(const RCT& box, COLOR color)
{
    CBRUSH brush;
    brush.pat = PAT_SOLID;
    brush.color = color;
    CPEN pen;
    pen.pat = PAT_HOLLOW;
    xvt_dwin_set_cbrush(mWin, &brush);
    xvt_dwin_set_cpen(mWin, &pen);
    const RCT kit = ToKit(box);
    xvt_dwin_draw_rect(mWin, &kit);
}

void CLegendBlock::Outline(const RCT& box, int colorIndex)
{
    CBRUSH brush;
    brush.pat = PAT_HOLLOW;
    CPEN pen;
    pen.width = 1;
    pen.color = COLOR(ColorOfIndex(colorIndex));
    xvt_dwin_set_cbrush(mWin, &brush);
    xvt_dwin_set_cpen(mWin, &pen);
    const RCT kit = ToKit(box);
    xvt_dwin_draw_rect(mWin, &kit);
}

void CLegendBlock::Line(int x1, int x2, int y, int colorIndex)
{
    CPEN pen;
    pen.width = 1;
    pen.color = COLOR(ColorOfIndex(colorIndex));
    xvt_dwin_set_cpen(mWin, &pen);
    const PNT line[2] = {{mWinH - y, x1}, {mWinH - y, x2}};
    xvt_dwin_draw_polyline(mWin, line, 2);
}

} // namespace

void NarrowLegendFormat(const char* format, int r, char* out, size_t size)
{
    const char* percent = std::strchr(format, '%');
    const char* point = percent ? std::strchr(percent, '.') : nullptr;
    const int width = percent ? std::atoi(percent + 1) : 0;
    const int decimals = point ? std::atoi(point + 1) : 0;
    const int w = std::min(width - r, kMaxFormatDigits);
    const int d = std::clamp(decimals - r, 0, kMaxFormatDigits);
    if (w < 1)
        std::snprintf(out, size, "%%g");
    else
        std::snprintf(out, size, "%%%d.%dlf", w, d);
}

void RecordLegendText(int x, int y, int align, COLOR color, const std::string& text)
{
    RecordDrawCall("LegendText " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(align) + " " +
                   std::to_string(uint32_t(color) & 0xFFFFFFu) + " " + text);
}

int CStyle::DrawLegend(WINDOW win, const RCT& block, int printing, int measureOnly)
{
    CLegendBlock painter(*this, win, printing);
    return painter.DrawLegend(block, printing ? 0 : measureOnly);
}

int CStyle::DrawLegendAt(WINDOW win, int printing)
{
    if (printing) {
        const PrintLegend& p = gPrintLegend;
        return DrawLegend(win, RCT{p.PosY, p.PosX, p.PosY - p.Size, p.PosX + p.Size}, 1, 0);
    }
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    const int h = client.bottom - client.top;
    return DrawLegend(win, RCT{h, 0, 0, client.right - client.left}, 0, 0);
}
