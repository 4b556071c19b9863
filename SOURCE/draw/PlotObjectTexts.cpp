// The value texts of one object: every field of its plot-field list drawn
// from its record, in block mode measured first and drawn on a filled and
// optionally framed block; and the size of the text block of one record or
// of any record, measured or counted from the field descriptions.
#include "SOURCE/draw/PlotTexts.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTextsInternal.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "KYXPLOTT";
using plottx::kTextSize;
using plottx::TextWidth;

bool IsNumericFld(CDbObj* table, int fld)
{
    const char t = table->FldTyp(int16_t(fld));
    return t == 'N' || t == 'F';
}

bool IsBlank(const char* text)
{
    return std::strspn(text, " ") == std::strlen(text);
}

// What one object's texts are drawn with.
struct ObjectPass {
    CKyxDrawObj* Obj;
    CKyxDbObj* Db;
    bool InLine;      // a pipe's values joined into two lines
    bool GreyResults; // result fields drawn grey: the results are invalid
};

// One pass over the plot-field list; true when any text is not blank.
bool DrawFieldTexts(const ObjectPass& p)
{
    char inLine[plottx::kInLineSize + 1] = {};
    const KyxDrwTx textColor = gKyxDrwTx;
    CFldArr& list = p.Db->GrafFlds();
    bool hasText = false;
    for (int i = 0; i < list.Count(); ++i) {
        const int fld = list.Get(i);
        if (fld <= 0)
            continue;
        char text[kTextSize];
        FormatPlotValue(text, p.Db, p.Obj->MngrIndex(), fld, p.Obj);
        hasText = hasText || !IsBlank(text);
        OneObjFld desc;
        const bool result = p.Db->FillFldDesc(int16_t(fld), &desc) == 0 && desc.CalcMode >= 2;
        if (p.GreyResults && result) {
            gKyxDrwTx.ColorIdx = 8;
            gKyxDrwTx.Color = xColorMap[8];
        }
        if (p.InLine) {
            PlotInLineText(inLine, plottx::kInLineSize, text, i, p.Db);
        } else {
            if (gGraphxState.TextAlign == 0)
                gKyxDrwTx.Align = IsNumericFld(p.Db, fld) && gOptnGraf.FachCPos ? 3 : 2;
            PlotTextDraw(text);
        }
        gKyxDrwTx.ColorIdx = textColor.ColorIdx;
        gKyxDrwTx.Color = textColor.Color;
    }
    return hasText;
}

// The point at u along the baseline and v across it (upwards) from the
// reference point.
PNT FramePoint(float u, float v)
{
    const float c = gPlotTx.Cos;
    const float s = gPlotTx.Sin;
    return PNT{DevInt(gPlotTx.Y + u * s + v * c), DevInt(gPlotTx.X + u * c - v * s)};
}

int BlockMargin()
{
    return (2 * gOptnGraf.FachFillFrame + 2) * gSize.UnitX;
}

// The block's colours: its fill, and the outline.
struct BlockColors {
    int FillIdx;
    int32_t Fill;
    int OutlineIdx;
    int32_t Outline;
};

// The block behind the measured texts, drawn as one polygon; its corners
// become the frame.
void DrawBlock(int entries, const BlockColors& colors)
{
    const int m = BlockMargin();
    gPlotTx.ExtLeft += m;
    gPlotTx.ExtRight += m;
    if (gPlotTx.MaxWidth != 0.0f) {
        const int half = int(gPlotTx.MaxWidth / 2);
        gPlotTx.ExtLeft = std::min(gPlotTx.ExtLeft, half);
        gPlotTx.ExtRight = std::min(gPlotTx.ExtRight, half);
    }
    const int both = gPlotTx.ExtLeft + gPlotTx.ExtRight;
    float u0 = -float(gPlotTx.ExtLeft);
    float u1 = float(gPlotTx.ExtRight);
    if (gGraphxState.TextAlign == 1) {
        u0 = -float(m);
        u1 = float(both - m);
    } else if (gGraphxState.TextAlign == 4) {
        u0 = -float(both - m);
        u1 = float(m);
    }
    const float step = std::hypot(float(gPlotTx.StepX), float(gPlotTx.StepY));
    const float top = step + m;
    float bottom = -((entries - 1) * step + m);
    if (entries > 1 && gPlotTx.Gap != 0.0f)
        bottom -= 2 * gPlotTx.Gap;
    const PNT corners[4] = {FramePoint(u0, top), FramePoint(u1, top), FramePoint(u1, bottom),
                            FramePoint(u0, bottom)};
    SetDrawBrush(0, colors.Fill);
    gGraphxState.ColorIdx = colors.OutlineIdx;
    gGraphxState.Color = colors.Outline;
    SetDrawPen(1, 0, colors.Outline);
    (void)HcDevDrawPolygon(NULL_WIN, 4, corners); // nothing to draw on without a window
    SetDrawBrush(1, gKyxDrwTx.Color);
    SetDrawPen(1, 0, gKyxDrwTx.Color);
    std::copy(std::begin(corners), std::end(corners), gPlotTx.Frame);
}

// The frame after a pass without a block, from the current reference point
// (one line step below the last text).
void FrameAfterTexts()
{
    const int m = BlockMargin();
    const float c = gPlotTx.Cos;
    const float s = gPlotTx.Sin;
    const int a = DevInt(c * gPlotTx.ExtLeft);
    const int b = DevInt(s * gPlotTx.ExtLeft);
    const int cc = DevInt(c * gPlotTx.ExtRight);
    const int d = DevInt(s * gPlotTx.ExtRight);
    const int x = gPlotTx.X;
    const int y = gPlotTx.Y;
    const int sm = DevInt(s * m);
    const int cm = DevInt(c * m);
    gPlotTx.Frame[0] = PNT{y - b + gPlotTx.StepY + cm, x - a - gPlotTx.StepX - sm};
    gPlotTx.Frame[1] = PNT{y + d + gPlotTx.StepY + cm, x + cc - gPlotTx.StepX - sm};
    gPlotTx.Frame[2] = PNT{y + b + d, x + a + cc};
    gPlotTx.Frame[3] = PNT{y, x};
}

bool ResultsInvalid(CKyxDbObj* db)
{
    const int16_t bad = db->FldNo("CALCBAD");
    return bad > 0 && db->GetInt(bad) != 0;
}

bool IsLinkOtherThanPipe(CKyxDrawObj* obj)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(obj->MngrIndex())) : nullptr;
    return mngr && mngr->IsStrek() && obj->Typ() != plottx::kPipeTyp;
}

} // namespace

int PlotObjectTexts(CKyxDrawObj* obj)
{
    CKyxDbObj* db = obj ? obj->DB() : nullptr;
    if (!db) {
        AssertFailed("theDB = theObj->DB()", kSrc, __LINE__);
        return -1;
    }
    if (!db->HasFile()) {
        AssertFailed("theDB->HasFile()", kSrc, __LINE__);
        return -1;
    }
    db->ReadRec(obj->RecNo());
    gPlotTx.ExtLeft = gPlotTx.ExtRight = 0;
    const bool pipe = obj->Typ() == plottx::kPipeTyp;
    const ObjectPass pass{obj, db, pipe && gOptnGraf.StrFachDataInLine != 0,
                          ResultsInvalid(db) && gOptnGraf.UsePictCalcDirtyColor != 0};
    const bool block = gOptnGraf.FachFillBg && gPlotTx.BoxFlag && gOptnGraf.FachFillBlock && gPlotTx.Mode == 0 &&
                       !gExport && !IsLinkOtherThanPipe(obj);
    const int savedX = gPlotTx.X;
    const int savedY = gPlotTx.Y;
    const float savedGap = float(int(gPlotTx.Gap));
    const CPEN savedPen = CurrentPen();
    const int savedColorIdx = gGraphxState.ColorIdx;
    const int textIdx = gKyxDrwTx.ColorIdx;
    const bool marked = block && gOptnGraf.FachFillColored && obj->IsMarked();
    BlockColors colors{gColors.PictBg, ColorOfIndex(gColors.PictBg), textIdx, gKyxDrwTx.Color};
    if (marked) {
        colors.FillIdx = textIdx;
        colors.Fill = gKyxDrwTx.Color;
        if (textIdx != gColors.PictBg && textIdx >= 0 && textIdx < 16) {
            gKyxDrwTx.ColorIdx = xContrastMap[size_t(textIdx)];
            gKyxDrwTx.Color = xColorMap[size_t(gKyxDrwTx.ColorIdx)];
        }
        const int outline = gKyxDrwTx.ColorIdx == gColors.PictBg ? gColors.PictBg : gColors.PictFg;
        colors.OutlineIdx = outline;
        colors.Outline = ColorOfIndex(outline);
    }
    if (!gOptnGraf.FachFillFrame) {
        colors.OutlineIdx = colors.FillIdx;
        colors.Outline = colors.Fill;
    }
    if (block) {
        gPlotTx.BoxFlag = 0;
        gPlotTx.Mode = 2;
        const bool hasText = DrawFieldTexts(pass);
        gPlotTx.Mode = 0;
        if (hasText) {
            gPlotTx.X = savedX;
            gPlotTx.Y = savedY;
            gPlotTx.Gap = savedGap;
            const int count = db->GrafFlds().Count();
            const int entries = pass.InLine ? std::min(count, 2) : count;
            if (pipe && IsPipeTextBlock(obj) && !pass.InLine) {
                gPlotTx.X -= (entries - 1) * gPlotTx.StepX / 2;
                gPlotTx.Y += (entries - 1) * gPlotTx.StepY / 2;
            }
            DrawBlock(entries, colors);
        }
        DrawFieldTexts(pass);
    } else {
        DrawFieldTexts(pass);
    }
    FrameAfterTexts();
    gTextStyle = 0;
    gGraphxState.ColorIdx = savedColorIdx;
    gGraphxState.Color = int32_t(savedPen.color);
    if (gDrawWin != NULL_WIN)
        xvt_dwin_set_cpen(gDrawWin, &savedPen);
    return 0;
}

int PlotObjectTextsAt(CKyxDrawObj* obj, int x, int y, int vertical, float maxWidth, int boxFlag)
{
    const int h = gSize.PlotLineH;
    PlotTextSetup(x, y, vertical ? h : 0, vertical ? 0 : h, vertical ? 0.0f : 1.0f, vertical ? 1.0f : 0.0f, 0.0f,
                  maxWidth, boxFlag);
    return PlotObjectTexts(obj);
}

namespace {

// The widths left and right of the alignment axis, in device units.
struct Extent {
    int Left = 0;
    int Right = 0;
    int Widest = 0;
};

// The texts of the current record, measured.
Extent MeasureRecord(CKyxDbObj* db, int mngrType)
{
    Extent e;
    CFldArr& list = db->GrafFlds();
    const int count = std::min<int>(list.Count(), plottx::kMaxListEntries);
    for (int i = 0; i < count; ++i) {
        const int fld = list.Get(i);
        if (fld <= 0)
            continue;
        char buf[kTextSize];
        const std::string text = FormatPlotValue(buf, db, mngrType, fld, nullptr);
        const int width = TextWidth(text);
        e.Widest = std::max(e.Widest, width);
        const size_t sep = text.find(gDecimalSep);
        if (sep != std::string::npos) {
            const int before = TextWidth(text.substr(0, sep));
            e.Left = std::max(e.Left, before);
            e.Right = std::max(e.Right, width - before);
        } else {
            e.Left = std::max(e.Left, e.Widest / 2);
            e.Right = std::max(e.Right, e.Widest / 2);
        }
    }
    return e;
}

// The characters left and right of the axis and in all of any record's
// texts, from the field descriptions of the listed fields.
struct CharExtent {
    int Left = 0;
    int Right = 0;
    int Total = 0;
};

CharExtent CountAnyRecord(CKyxDbObj* db, int maxIntDigits)
{
    CharExtent e;
    CFldArr& list = db->GrafFlds();
    const int count = std::min<int>(list.Count(), plottx::kMaxListEntries);
    for (int i = 0; i < count; ++i) {
        const int fld = list.Get(i);
        OneObjFld desc;
        if (fld <= 0 || db->FillFldDesc(int16_t(fld), &desc) != 0)
            continue;
        const int labelLen = int(strnlen(desc.PlotText, sizeof desc.PlotText));
        const int unitLen = int(strnlen(desc.Unit, sizeof desc.Unit));
        const int label = gOptnGraf.FachNam ? labelLen + (labelLen ? 1 : 0) : 0;
        const int unit = gOptnGraf.FachGroes ? unitLen + (unitLen && gOptnGraf.SpaceBeforeFachGroes ? 1 : 0) : 0;
        int left = 0;
        int right = 0;
        int total = 0;
        if (IsNumericFld(db, fld)) {
            int decimals = desc.DispDec != 0 ? std::max<int>(desc.DispDec, 0) : db->FldDec(int16_t(fld));
            const int digits = std::min(maxIntDigits, db->FldLen(int16_t(fld), 0) - decimals - 1);
            decimals = std::min(decimals, int(gUserSizes.MaxFachDecimal));
            left = digits + label;
            right = decimals + unit;
            total = digits + decimals + (decimals ? 1 : 0);
        } else {
            total = db->FldLen(int16_t(fld), 1);
            left = (total + label + unit) / 2;
            right = (total + unit) / 2;
        }
        e.Left = std::max(e.Left, left);
        e.Right = std::max(e.Right, right);
        e.Total = std::max(e.Total, total + label + unit);
    }
    return e;
}

int AxisOffset(int width, int left, int right)
{
    return left >= width / 2 ? width / 2 - right : left - width / 2;
}

} // namespace

int MeasurePlotTexts(int mngrType, int* width, int* height, int centred, int maxIntDigits, int recNo,
                     int* axisOffset)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(mngrType)) : nullptr;
    CKyxDbObj* db = mngr ? mngr->mDB : nullptr;
    if (axisOffset)
        *axisOffset = 0;
    if (!db) {
        AssertFailed("theDB", kSrc, __LINE__);
        *width = *height = 10;
        return -1;
    }
    if (!db->HasFile()) {
        *width = *height = 10;
        return 0;
    }
    const float charW = plottx::CharWidthF();
    int left = 0;
    int right = 0;
    if (recNo > 0) {
        db->ReadRec(recNo - 1);
        // The block is measured whole: a maximum width that the drawing of
        // another text left in the plot-text state does not shorten it.
        const float drawnMax = gPlotTx.MaxWidth;
        gPlotTx.MaxWidth = 0.0f;
        const Extent e = MeasureRecord(db, mngrType);
        gPlotTx.MaxWidth = drawnMax;
        *width = centred ? DevInt(charW + 2.0 * std::max(e.Left, e.Right)) : e.Widest;
        left = e.Left;
        right = e.Right;
    } else {
        const CharExtent e = CountAnyRecord(db, maxIntDigits < 0 ? 100 : maxIntDigits);
        const int chars = centred ? 2 * std::max(e.Left, e.Right) + (e.Right > 0 ? 1 : 0) : e.Total;
        *width = DevInt(charW * (chars + 2.0));
        left = DevInt(e.Left * charW);
        right = DevInt(e.Right * charW);
    }
    const int entries = std::min<int>(db->GrafFlds().Count(), plottx::kMaxListEntries);
    *height = DevInt(double(plottx::LineHeightF()) * entries);
    if (centred && axisOffset)
        *axisOffset = AxisOffset(*width, left, right);
    return 0;
}
