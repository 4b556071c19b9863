// The value texts of objects: the text state of the graphic window, the
// plot-text state and the texts of an object's plot-field list.
#include "SOURCE/draw/PlotTexts.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/netmodel/MediaUnits.h"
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
#include <cstdio>
#include <cstring>
#include <string>

KyxDrwTx gKyxDrwTx;
int gTextStyle = 0;
PlotTx gPlotTx;

namespace {

constexpr const char* kSrc = "KYXPLTX";
constexpr size_t kTextSize = 256;

bool IsNumericFld(CDbObj* table, int fld)
{
    const char t = table->FldTyp(int16_t(fld));
    return t == 'N' || t == 'F';
}

// The width of a text in the plot font: measured on the drawing window,
// else counted in plot character widths.
int TextWidth(const char* text)
{
    if (gDrawWin != NULL_WIN)
        return xvt_dwin_get_text_width(gDrawWin, text, -1);
    return int(std::strlen(text)) * gSize.CharWidth;
}

// Device units as typographic points of the kit's fonts.
double DeviceToPoints(int units)
{
    const double perMm = gSize.PixPerMm > 0 ? gSize.PixPerMm : 1.0;
    return units / perMm / 25.4 * 72.0;
}

} // namespace

void DrwTxSetFontGrafWinEx(WINDOW win, int height, int upright, float dirX, float dirY, int align, int colorIdx,
                           int bold, int italic, int underline)
{
    gKyxDrwTx.Height = height;
    gKyxDrwTx.Cos = dirX;
    gKyxDrwTx.Sin = dirY;
    gKyxDrwTx.Align = align;
    gKyxDrwTx.ColorIdx = colorIdx;
    gKyxDrwTx.Color = ColorOfIndex(colorIdx);
    gKyxDrwTx.Bold = bold;
    gKyxDrwTx.Italic = italic;
    gKyxDrwTx.Underline = underline;
    char line[160];
    std::snprintf(line, sizeof line, "DrwTxSetFontGrafWinEx %d %d %g %g %d %d %d %d %d", height, upright, dirX, dirY,
                  align, colorIdx, bold, italic, underline);
    RecordDrawCall(line);
    win = win != NULL_WIN ? win : gDrawWin;
    if (win == NULL_WIN)
        return;
    xvt_dwin_set_font_size(win, std::max(1L, long(DeviceToPoints(height) + 0.5)));
    xvt_dwin_set_font_style(win, (bold ? XVT_FS_BOLD : XVT_FS_NONE) | (italic ? XVT_FS_ITALIC : XVT_FS_NONE));
    xvt_dwin_set_fore_color(win, COLOR(gKyxDrwTx.Color));
}

void PlotTextSetup(int x, int y, int stepX, int stepY, float cos, float sin, float gap, float maxWidth, int boxFlag)
{
    gPlotTx = {x, y, stepX, stepY, cos, sin, gap, maxWidth, boxFlag};
    int colorIdx = gDrawState.ColorIndex;
    if (gOptnGraf.FachOnlyBlack && colorIdx != gColors.PictBg)
        colorIdx = gColors.PictFg;
    gKyxDrwTx.ColorIdx = colorIdx;
    gKyxDrwTx.Color = gOptnGraf.FachOnlyBlack ? ColorOfIndex(gColors.PictFg) : gDrawState.ColorValue;
    gKyxDrwTx.Cos = cos;
    gKyxDrwTx.Sin = sin;
    char line[160];
    std::snprintf(line, sizeof line, "PlotTextSetup %d %d %d %d %g %g %g %g %d", x, y, stepX, stepY, cos, sin, gap,
                  maxWidth, boxFlag);
    RecordDrawCall(line);
    if (gDrawWin == NULL_WIN)
        return;
    // The plot font: the value-text size of the print preview or the
    // screen, in the window's text style.
    const float points = gModes.OptnPreview ? gUserSizes.ScalPrint / 100.0f * gUserSizes.PltFach : gUserSizes.SigFach;
    xvt_dwin_set_font_size(gDrawWin, std::max(1L, long(points + 0.5f)));
    xvt_dwin_set_font_style(gDrawWin,
                            ((gTextStyle & 1) ? XVT_FS_BOLD : XVT_FS_NONE) | ((gTextStyle & 2) ? XVT_FS_ITALIC : XVT_FS_NONE));
    xvt_dwin_set_fore_color(gDrawWin, COLOR(gKyxDrwTx.Color));
}

char* FormatPlotValue(char* out, CDbObj* table, int mngrType, int fld)
{
    char value[kTextSize] = {};
    FormatFldDisplayText(table, int16_t(fld), value);
    TrimBlanks(value);
    OneObjFld desc;
    const bool described = table->FillFldDesc(int16_t(fld), &desc) == 0;
    std::string text = value;
    if (gOptnGraf.FachGroes && described && desc.Unit[0] && desc.Unit[0] != '[') {
        const char* unit = GetFldUnitText(table, uint16_t(mngrType), int16_t(fld));
        if (unit && *unit)
            text += std::string(gOptnGraf.SpaceBeforeFachGroes ? " " : "") + unit;
    }
    if (gOptnGraf.FachNam && described && desc.PlotText[0]) {
        const std::string label(desc.PlotText, strnlen(desc.PlotText, sizeof desc.PlotText));
        text = label + "=" + text;
    }
    std::snprintf(out, kTextSize, "%s", text.c_str());
    return out;
}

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
    if (gOptnGraf.FachFillBg && gPlotTx.BoxFlag && gOptnGraf.FachFillBlock && !gExport)
        TraceMsg(2, "PlotObjectTexts: no text block is drawn behind the texts yet\n");
    const int savedAlign = gKyxDrwTx.Align;
    CFldArr& list = db->GrafFlds();
    for (int i = 0; i < list.Count(); ++i) {
        const int fld = list.Get(i);
        if (fld <= 0)
            continue;
        char text[kTextSize];
        FormatPlotValue(text, db, obj->MngrIndex(), fld);
        gKyxDrwTx.Align = IsNumericFld(db, fld) && gOptnGraf.FachCPos ? 3 : 2;
        PlotTextDraw(text);
    }
    gKyxDrwTx.Align = savedAlign;
    gTextStyle = 0;
    return 0;
}

int PlotObjectTextsAt(CKyxDrawObj* obj, int x, int y, int vertical, float maxWidth, int boxFlag)
{
    const int h = gSize.LineHeight;
    PlotTextSetup(x, y, vertical ? h : 0, vertical ? 0 : h, vertical ? 0.0f : 1.0f, vertical ? 1.0f : 0.0f, 0.0f,
                  maxWidth, boxFlag);
    return PlotObjectTexts(obj);
}

int MeasurePlotTexts(int mngrType, int* width, int* height, int centred, int /*maxIntDigits*/, int recNo,
                     int* axisOffset)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(mngrType)) : nullptr;
    CKyxDbObj* db = mngr ? mngr->mDB : nullptr;
    if (axisOffset)
        *axisOffset = 0;
    if (!db) {
        AssertFailed("theDB", kSrc, __LINE__);
        return -1;
    }
    if (!db->HasFile()) {
        *width = *height = 10;
        return 0;
    }
    if (recNo <= 0) {
        TraceMsg(1, "MeasurePlotTexts: the size of any record of manager %d is not measured yet\n", mngrType);
        *width = *height = 0;
        return -1;
    }
    db->ReadRec(recNo - 1);
    CFldArr& list = db->GrafFlds();
    int w = 0;
    int left = 0;
    int right = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const int fld = list.Get(i);
        if (fld <= 0)
            continue;
        char text[kTextSize];
        FormatPlotValue(text, db, mngrType, fld);
        const int tw = TextWidth(text);
        w = std::max(w, tw);
        if (char* sep = std::strchr(text, '.')) {
            *sep = '\0';
            const int before = TextWidth(text);
            left = std::max(left, before);
            right = std::max(right, tw - before);
        } else {
            left = std::max(left, w / 2);
            right = std::max(right, w / 2);
        }
    }
    *width = centred ? DevInt(double(gSize.CharWidth) + 2.0 * std::max(left, right)) : w;
    *height = DevInt(double(gSize.LineHeight) * list.Count());
    if (centred && axisOffset)
        *axisOffset = left >= *width / 2 ? *width / 2 - right : left - *width / 2;
    return 0;
}

int IsFachBlockMode(CKyxDrawObj* link)
{
    constexpr int16_t kPipeCode = 1002;
    return (!link || link->Typ() == kPipeCode) && gOptnGraf.FachData && gOptnGraf.FachFillBg &&
                   gOptnGraf.FachFillBlock && gOptnGraf.FachFillFg
               ? 1
               : 0;
}
