// Texts and lines of the legend column.
#include "SOURCE/draw/PlotLegendText.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace plotlegend {

CKyxObjArr* Manager(uint16_t mngr)
{
    if (!gNetzMngr || mngr == 0 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(mngr);
}

CKyxDbObj* OpenTable(uint16_t mngr)
{
    CKyxObjArr* a = Manager(mngr);
    return a && a->mDB && a->mDB->HasFile() ? a->mDB : nullptr;
}

Column GetColumn()
{
    return {gApplWin.LegendLeft, gSize.LegendWidth, gSize.PrintPixPerMm, float(gApplWin.SheetRect.x2)};
}

void SetSize(int size)
{
    DrwTxSetFontGrafWin(gApplSetup.VfFach, float(size), 1.0f, 0.0f, 1, gColors.PictFg, 0, 0);
}

float C()
{
    return gKyxDrwTx.LineH;
}

float CharW()
{
    return gKyxDrwTx.CharW;
}

bool Visible(double y)
{
    return y < gApplWin.GrafRect.y2 && y > -32768.0;
}

void Text(float x, float y, std::string_view text, int align)
{
    if (!Visible(y) || text.empty())
        return;
    const int kept = gKyxDrwTx.Align;
    gKyxDrwTx.Align = align;
    const std::string s(text);
    (void)DrwTxDrawText(DevInt(double(x)), DevInt(double(y)), s.c_str());
    gKyxDrwTx.Align = kept;
}

void AcrossColumn(float y)
{
    if (Visible(y))
        (void)DrawDevLineF(gApplWin.LegendLeft, y, float(gApplWin.SheetRect.x2), y);
}

std::string Fmt(int textNo, int value)
{
    char out[512];
    std::snprintf(out, sizeof out, GetStr1(textNo), value);
    return out;
}

std::string FmtText(int textNo, const char* value)
{
    char out[512];
    std::snprintf(out, sizeof out, GetStr1(textNo), value ? value : "");
    return out;
}

std::string FromOem(const char* text)
{
    std::vector<char> buf(text, text + std::strlen(text) + 1);
    OemUmlautsToAnsi(buf.data());
    return buf.data();
}

} // namespace plotlegend
