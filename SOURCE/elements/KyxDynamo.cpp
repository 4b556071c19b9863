// Generators, asynchronous motors and inflows of electrical networks: a
// symbol beside their node joined to it by a line that carries the mark of
// their SWITCH1 column; the inflow is edited in the small field dialog.
#include "SOURCE/elements/KnoDepGeom.h"
#include "SOURCE/elements/LinkSymbolDraw.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/conflists/SmallFieldDlg.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <cctype>

namespace {

constexpr int kHollow = 1;
constexpr int kSolid = 2;
constexpr int kTextSize = 256;

// The tools' colour of obj, the picture background while erasing.
int32_t ToolColor(CKnoDependentObj* obj, int erase)
{
    return erase ? ColorOfIndex(gColors.PictBg) : obj->ColorValue();
}

CFldRef* Switch1Ref(CKnoDependentObj* obj)
{
    CKyxObjArr* mngr = obj->Manager();
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[CFldMap::kSwitch1] : nullptr;
}

// The line from the node to the symbol centre and the SWITCH1 mark in the
// middle of the connecting line: none when the table lacks the column or
// its text begins with a lower-case letter.
int DrawConnectionAndSwitch(CKnoDependentObj* obj, const KnoDepGeom& g, int erase)
{
    DrawDevRect(g.mX0, g.mY0, g.mX1, g.mY1);
    CFldRef* sw = Switch1Ref(obj);
    if (!sw || !obj->HasDB() || obj->GoToRec() != 0 || obj->DB()->CheckFldRef(*sw) <= 0)
        return 0;
    char text[kTextSize] = {};
    obj->GetStr(*sw, text);
    if (std::islower(static_cast<unsigned char>(text[0])))
        return 0;
    const CWorldPoint k(double(g.mLine.mMidX), double(g.mLine.mMidY));
    return DrawSwitchBar(k, &g.mLine, obj->mAttribs.SizeFactor(), obj->ColorValue(), obj->GetLogical(*sw), erase);
}

// The value texts around the symbol at distance r when they are shown and
// the object is active.
int DrawValueTexts(CKnoDependentObj* obj, const KnoDepGeom& g, int r)
{
    PlotTextPlace(g.mCX, g.mCY, 1.0f, 0.0f, r, 0, 0, 0.0f);
    return PlotObjectTexts(obj);
}

// Generator and motor: two circles, the letter, the connection and the
// switch mark, and the value texts.
int DrawMachine(CKnoDependentObj* obj, const char* letter, int erase)
{
    if (obj->CalcSymbolGeom() != 0)
        return -1;
    const KnoDepGeom& g = SharedKnoDepGeom();
    const int r = int(g.mSymH) / 4;
    SetDrawBrush(kHollow, ToolColor(obj, erase));
    HcDevDrawCircle(NULL_WIN, g.mCX, g.mCY, r);
    HcDevDrawCircle(NULL_WIN, g.mCX, g.mCY, r - 3 * linksym::LineUnit());
    PlotTextSetup(g.mCX, g.mCY - gSize.LineHeight / 2, 0, 0, 1.0f, 0.0f, 0, 0, 0);
    PlotTextDraw(letter);
    const int mark = DrawConnectionAndSwitch(obj, g, erase);
    if (!gOptnGraf.FachData)
        return mark;
    if (!obj->IsActive())
        return 0;
    return DrawValueTexts(obj, g, r);
}

} // namespace

int CDynamoObj::DrawShape(int erase)
{
    return DrawMachine(this, "G", erase);
}

int CDynamoObj::LinkToKno(CKnoObj* node, const CWorldPoint* point)
{
    if (mKnoLink.SetKno(node) != 0)
        return -1;
    return CBigEltKnoDepObj::LinkToKno(node, point);
}

int CAsyncMotorObj::DrawShape(int erase)
{
    return DrawMachine(this, "AS", erase);
}

int CInflowObj::DrawShape(int erase)
{
    if (CalcSymbolGeom() != 0)
        return 0;
    const KnoDepGeom& g = SharedKnoDepGeom();
    const int b = int(g.mSymH) / 4;
    SetDrawBrush(kSolid, ToolColor(this, erase));
    const int square[4] = {g.mCX - b, g.mCY - b, g.mCX + b, g.mCY + b};
    HcDevDrawRect(NULL_WIN, square);
    SetDrawBrush(kHollow, ToolColor(this, erase));
    DrawConnectionAndSwitch(this, g, erase);
    if (gOptnGraf.FachData && IsActive())
        return DrawValueTexts(this, g, b);
    // Otherwise the name stands just above the square.
    char name[kTextSize] = {};
    TrimBlanks(GetStr(INFFLDNAME, name));
    PlotTextSetup(g.mCX, g.mCY + b + gSize.TextGap + 1, 0, 0, 1.0f, 0.0f, 0, 0, 0);
    return PlotTextDraw(name);
}

int CInflowObj::OpenEditDlg()
{
    CFldRef* sw = Switch1Ref(this);
    static CFldRef none;
    EditObjFields(this, {&INFFLDUN, sw ? sw : &none, &INFFLDSK, &INFFLDR1, &INFFLDSPE, &INFFLDX0, &INFFLDR0});
    return 0;
}
