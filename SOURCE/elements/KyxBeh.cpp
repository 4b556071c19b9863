// Tanks and wells at a node: their drawing, the tank volumes from the tank
// type or the area, the tank dialog 507, placing a tank on a free node and
// the node reset when a tank is deleted.
#include "SOURCE/elements/KnoDepGeom.h"
#include "SOURCE/elements/TankSymbol.h"
#include "SOURCE/elements/TankValues.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kTxtOccupied = 1221;
constexpr int kTankDlg = 507;
constexpr int kInactivePen = 9;
constexpr int kBrushFallback = 3;

bool GasNet()
{
    return gNetzMngr && IsGasMedium(gNetzMngr->Medium());
}

bool StormNet()
{
    return gNetzMngr && gNetzMngr->Medium() == 'S';
}

// The drawing tools of a tank or well; the pen colour index.
int SetTankTools(CKyxDrawObj* obj, int erase)
{
    int brush = gColors.PictBg;
    int pen = gColors.PictBg;
    if (!erase) {
        brush = obj->ColorIndex();
        if (brush == gColors.PictFg)
            brush = kBrushFallback;
        pen = obj->IsActive() ? gColors.PictFg : kInactivePen;
    }
    SetDrawBrush(2, ColorOfIndex(brush));
    gDrawColors.Brush = brush;
    SetDrawPen(gSize.LineWidth, 1, ColorOfIndex(pen));
    HcDevSetTextColor(NULL_WIN, pen);
    return pen;
}

// 1 when the symbol lies wholly right of or above the window.
bool BeyondWindow(const KnoDepGeom& g)
{
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    return g.mCX - g.mSymW / 2 > std::max(win.x1, win.x2) || g.mCY - g.mSymH / 2 > std::max(win.y1, win.y2);
}

const TankColumns& Columns()
{
    static const TankColumns cols{BEHFLDBEHTYP, BEHFLDFLAECHE, BEHFLDHMAX,   BEHFLDHSTART,
                                  BEHFLDHIST,   BEHFLDVOLUMIST, BEHFLDVOLUMAX};
    return cols;
}

} // namespace

int CBehObj::DrawShape(int erase)
{
    if (CalcSymbolGeom() != 0)
        return 0;
    const KnoDepGeom& g = SharedKnoDepGeom();
    SetTankTools(this, erase);
    DrawDevRect(g.mX0, g.mY0, g.mLine.mX2d, g.mCY - g.mSymH / 2);
    if (BeyondWindow(g))
        return 0;
    const float hmax = GetFloat(BEHFLDHMAX);
    float level = hmax != 0 ? GetFloat(BEHFLDHIST) / hmax : 0.0f;
    const float mark = hmax != 0 ? GetFloat(BEHFLDHMIN) / hmax : 0.0f;
    if (erase && level >= 0 && level <= 1)
        level = 1;
    const int w = int(g.mSymW);
    const int h = int(g.mSymH);
    if (GasNet()) {
        DrawGasHolderSymbol(erase, g.mCX, g.mCY, w, level, mark, nullptr);
        return 0;
    }
    DrawTankSymbol(erase, IsActive(), g.mCX, g.mCY, w, h, level, mark);
    if (gOptnGraf.FachData && (!KnoObj() || KnoDisplayClass() >= 3))
        PlotObjectTextsAt(this, g.mCX, g.mCY - h / 2 - gSize.LineHeight, 0, 0, 0);
    return 0;
}

void CBehObj::RecordChanged(int mode)
{
    if (HasDB() && GoToRec() == 0 && UpdateTankVolumes(*this, Columns()) != 0) {
        char text[256] = {};
        CurLogPrintf(LOG_ERROR, "%s: the volumes could not be written.\n", Describe(text));
    }
    CBigKnoDepObj::RecordChanged(mode);
}

int CBehObj::Delete()
{
    if (CBigKnoDepObj::Delete() != 0)
        return -1;
    CKnoObj* node = mKnoLink.mKnoNo > 0 ? KnoObj() : nullptr;
    if (!node)
        return 0;
    node->ClearNodeMode(0);
    node->SetInt(KNOFLDZUFLUSS, 0);
    node->SetDouble(KNOFLDMESSDRUCK, 0);
    node->SetStr(KNOFLDFSTATUS, "");
    node->SetStr(KNOFLDDSTATUS, "");
    const int flushed = node->FlushRec();
    node->RecordChanged(0);
    return flushed < 0 ? -1 : 0;
}

int CBehObj::EditDlgNo(int)
{
    return StormNet() ? 0 : kTankDlg;
}

int CBehObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        char title[512] = {};
        SetCtlText(win, Describe(title));
        for (const TankValueCtl& c : TankValueCtls(Columns())) {
            char text[256] = {};
            GetStr(*c.Fld, text);
            TrimBlanks(text);
            if (WINDOW ctl = xvt_win_get_ctl(win, c.Id))
                SetCtlText(ctl, text);
        }
        const int r = CBigKnoDepObj::EditDlgEvent(win, ev);
        EnableTankAreaAndHeight(win);
        return r;
    }
    if (ev->type == E_CONTROL && ev->v.ctl.id == DLG_OK) {
        // An invalid value keeps the dialog open with nothing stored.
        if (StoreTankValues(*this, win, Columns()) != 0)
            return -1;
        EnableTankAreaAndHeight(win);
    }
    return CBigKnoDepObj::EditDlgEvent(win, ev);
}

int CBehObj::LinkToKno(CKnoObj* node, const CWorldPoint* point)
{
    if (mKnoLink.SetKno(node) != 0)
        return -1;
    // A node carries one tank, consumer, generator or regulator end.
    if (node && node->CountConnectedObjs(0, 0, 1, 1, 1, 1, 1, 0, 0, 0) >= 2) {
        ShowTextWithNodeName(kTxtOccupied, node);
        return RefusePlacing();
    }
    return CBigKnoDepObj::LinkToKno(node, point);
}

int CBrunnenObj::DrawShape(int erase)
{
    if (CalcSymbolGeom() != 0)
        return 0;
    const KnoDepGeom& g = SharedKnoDepGeom();
    SetTankTools(this, erase);
    const int r[4] = {DevInt(g.mCX - g.mSymW / 2), DevInt(g.mCY - g.mSymH / 4), DevInt(g.mCX + g.mSymW / 2),
                      DevInt(g.mCY + g.mSymH / 4)};
    HcDevDrawRect(NULL_WIN, r);
    DrawConnectLine(g.mLine);
    if (gOptnGraf.FachData && IsActive())
        PlotObjectTextsAt(this, g.mCX, DevInt(g.mCY - g.mSymH / 2 - gSize.LineHeight), 0, 0, 0);
    return 0;
}
