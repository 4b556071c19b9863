// Drawable graphic objects: selection, drawing with marks and highlight,
// the drawing tools and the colour rules.
#include "SOURCE/objects/DrawGraficObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/ConsumerNode.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"

namespace {

constexpr const char* kSrc = "KYXOBDRW";
constexpr int kHitInRect = 219;

} // namespace

void CDrawGraficObj::Select()
{
    if (mSelected & OBJSEL_SELECTED) {
        InternalError("! mSelected", 0, kSrc, __LINE__);
        return;
    }
    mSelected |= OBJSEL_SELECTED;
    if (Manager())
        Manager()->IncSelectCount();
}

void CDrawGraficObj::Deselect()
{
    if (!(mSelected & OBJSEL_SELECTED)) {
        InternalError("mSelected", 0, kSrc, __LINE__);
        return;
    }
    mSelected &= ~OBJSEL_SELECTED;
    if (Manager())
        Manager()->DecSelectCount();
}

int CDrawGraficObj::SetSelected(int on)
{
    const int selected = int(mSelected & OBJSEL_SELECTED);
    if (IsShown()) {
        if (on && !selected) {
            MarkSelected();
            return IsShown();
        }
        if (!on && selected) {
            UnmarkSelected(1);
            return IsShown();
        }
    } else if (on && !selected) {
        Select();
    } else if (!on && selected) {
        Deselect();
    }
    return IsShown();
}

int CDrawGraficObj::ToggleSelected()
{
    return SetSelected(!(mSelected & OBJSEL_SELECTED));
}

int CDrawGraficObj::HitCode(const CWorldPoint* p)
{
    return IsPointInRect(p) ? kHitInRect : 0;
}

int CDrawGraficObj::Draw(int erase, int withSelection)
{
    if (!IsShown())
        return 0;
    SetupDrawTools();
    if (erase) {
        if (gGraphxState.HiLiteObj.Mngr == MngrIndex() && gGraphxState.HiLiteObj.ObjNo == ArrNo())
            UndoHighLight(0);
        if (withSelection && Selected())
            UnmarkSelected(0);
        SetAllDrawColors(1, gColors.PictBg);
        SetDrawBrush(2, ColorOfIndex(gColors.PictBg));
    }
    const int r = DrawShape(erase);
    if (!erase && withSelection && Selected() && IsScreenDrawing() && !gRecordingPicture) {
        MarkSelected();
        return 0;
    }
    return r;
}

void CDrawGraficObj::ShowRubberRect()
{
    EraseRubberRect();
    int r[4];
    DevRect(r);
    DrawRubberRect(r[0] - 2 * gSize.UnitX, r[1] - 2 * gSize.UnitY, r[2] + 2 * gSize.UnitX, r[3] + 2 * gSize.UnitY, 0,
                   1);
}

void CDrawGraficObj::HideRubberRect()
{
    EraseRubberRect();
}

void CDrawGraficObj::MarkRect(int* r)
{
    DevRect(r);
    InflateRectUnits(r, 3, 0);
}

void CDrawGraficObj::MarkSelected()
{
    int r[4];
    MarkRect(r);
    // No mark goes into a recorded picture or onto a printer or file.
    if (IsShown() && IsScreenDrawing() && !gRecordingPicture)
        DrawSelectionMark(r[0], r[1], r[2], r[3]);
    if (!(mSelected & OBJSEL_SELECTED))
        Select();
}

void CDrawGraficObj::UnmarkSelected(int deselect)
{
    if (!Selected()) {
        InternalError("Selected()", 0, kSrc, __LINE__);
        return;
    }
    int r[4];
    MarkRect(r);
    if (IsShown() && IsScreenDrawing() && !gRecordingPicture)
        DrawSelectionMark(r[0], r[1], r[2], r[3]);
    if (deselect && (mSelected & OBJSEL_SELECTED))
        Deselect();
}

int CDrawGraficObj::HighLight()
{
    UndoHighLight(0);
    if (Typ() == CONSUMER_TYPECODE) {
        if (CDrawGraficObj* node = ConsumerHighlightNode(this))
            return node->HighLight();
    }
    int c[2];
    Center(c);
    BuildHiLightCircle(c[0], c[1], 40 * gSize.UnitX, 2, 1);
    gGraphxState.HiLiteOn = 1;
    gGraphxState.HiLiteObj.Mngr = MngrIndex();
    gGraphxState.HiLiteObj.ObjNo = ArrNo();
    return ArrNo();
}

CDrawAttribs* CDrawGraficObj::DrawAttribs()
{
    return &gDefDrawAttribs;
}

void CDrawGraficObj::SetupDrawTools()
{
    const CDrawAttribs* a = DrawAttribs();
    DrwTxSetStyle(a->TextStyle() & 7);
    if (const int v = a->TextSizeValue()) {
        if (a->TextIsScale())
            DrwTxSetScale(float(v) / 50.0f);
        else
            DrwTxSetSize(float(v));
    } else if (DrwTxIsScaled()) {
        DrwTxResetScale();
    }
    const int32_t c = ColorValue();
    SetDrawBrush(1, c);
    SetDrawPen(1, 0, c);
    gDrawState.ColorIndex = ColorIndex();
    gDrawState.ColorValue = c;
    gDrawState.LineWidth = LineWidth();
}

int CDrawGraficObj::FillPattern()
{
    return DrawAttribs()->FillPattern();
}

int CDrawGraficObj::IsGreyDxfChild() const
{
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    return gPicMngrOptions.PictsGreyOnWhite && desc && desc->IsDxfChild() ? 1 : 0;
}

int16_t CDrawGraficObj::ColorIndex()
{
    if (!IsActive() || IsGreyDxfChild())
        return int16_t(GetGreyIndex());
    if (CGraficObjwDB* source = ColorSource())
        return static_cast<CDrawGraficObj*>(source)->ColorIndex();
    const CDrawAttribs* a = DrawAttribs();
    if (!gOptnGraf.LayerColorsPriorAttribLegends && a->HasColor())
        return a->ColorIndex();
    if (mLayerWord & LAYER_FIXEDCOLOR)
        return int16_t(mLayerWord & LAYER_COLORBITS);
    return a->ColorIndex();
}

int32_t CDrawGraficObj::ColorValue()
{
    if (!IsActive())
        return GetGreyColor();
    if (IsGreyDxfChild())
        return GreyColorValue();
    if (CGraficObjwDB* source = ColorSource())
        return static_cast<CDrawGraficObj*>(source)->ColorValue();
    const CDrawAttribs* a = DrawAttribs();
    if (!gOptnGraf.LayerColorsPriorAttribLegends && a->HasColor())
        return a->ColorValue();
    if (mLayerWord & LAYER_FIXEDCOLOR)
        return ColorOfIndex(int(mLayerWord & LAYER_COLORBITS));
    return a->ColorValue();
}

int CDrawGraficObj::HasOwnColor()
{
    return IsActive() && !IsGreyDxfChild() && DrawAttribs()->HasColor() ? 1 : 0;
}

int CDrawGraficObj::LineWidth()
{
    return ScaleLineWidth(DrawAttribs()->LineWidthCode());
}

int CDrawGraficObj::DrawLine(const PNT* points, float a, float b)
{
    const CDrawAttribs* attr = DrawAttribs();
    if (!attr->HasOwnLine())
        return HcDevDrawPolyline(NULL_WIN, 2, points);
    const int r = DrawLineWithLineType(NULL_WIN, points, attr->LineType(), gDrawState.LineWidth, a, b);
    HcDevSetPenWidth(NULL_WIN, gDrawState.LineWidth);
    return r;
}

int CDrawGraficObj::DrawPolyline(const PNT* points, int count)
{
    const CDrawAttribs* attr = DrawAttribs();
    if (!attr->HasOwnLine())
        return HcDevDrawPolyline(NULL_WIN, count, points);
    return DrawPolylineWithLineType(NULL_WIN, points, count, attr->LineType(), gDrawState.LineWidth);
}

void CDrawGraficObj::PutSnapshot(char* dst) const
{
    CGraficObjwRect::PutSnapshot(dst);
    PutLE32(dst + CGraficObjwRect::SnapshotSize(), mSelected & ~OBJSEL_SELECTED);
}

void CDrawGraficObj::GetSnapshot(const char* src)
{
    CGraficObjwRect::GetSnapshot(src);
    // The object keeps its own selection; the moved mark comes back.
    const uint32_t moved = GetLE32(src + CGraficObjwRect::SnapshotSize()) & OBJSEL_MOVED;
    mSelected = (mSelected & OBJSEL_SELECTED) | moved;
}
