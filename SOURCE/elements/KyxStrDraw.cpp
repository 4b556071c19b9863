// What every link draws besides its own line and symbol: the connector
// lines of parallel links, the data texts, the flow arrow, the switch marks
// of electric lines and the marks at open ends; the line around a symbol
// gap, the regulator-type symbols, the pen width, and the selection band
// drawn and removed in the inverting mode.
#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/elements/TankSymbol.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/loadprof/TwoPlateSymbol.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr const char* kSrc = "KYXSTSEL";
constexpr int16_t kPipeCode = 1002;
constexpr int kOpenEndBitmap = 750;
constexpr int kHollow = 1;
constexpr int kSolid = 2;
// Pixels the selection band leaves free at each end of the part.
constexpr double kSelectInset = 5;

using devvec::Pt;
using devvec::Vec;

bool OnScreen()
{
    return gModes.OutDev == 1 && !gModes.OptnPreview;
}

int32_t BackColor()
{
    return ColorOfIndex(gColors.PictBg);
}

int Polyline(std::initializer_list<Vec> pts)
{
    PNT p[8];
    int n = 0;
    for (Vec v : pts)
        p[n++] = Pt(v);
    return HcDevDrawPolyline(NULL_WIN, n, p);
}

// A polygon with the solid brush of colour; the brush is set hollow
// again unless keepSolid.
int Filled(std::initializer_list<Vec> pts, int32_t colour, bool keepSolid)
{
    PNT p[8];
    int n = 0;
    for (Vec v : pts)
        p[n++] = Pt(v);
    SetDrawBrush(kSolid, colour);
    const int r = HcDevDrawPolygon(NULL_WIN, n, p);
    if (!keepSolid)
        SetDrawBrush(kHollow, colour);
    return r;
}

} // namespace

int gRegSymbolEntry[4] = {};
int gTextAcross = 0;

int CStrObj::DrawOverlays(int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    if (ParallelNo() != 0 && !mStart.KnoIsBar() && !mEnd.KnoIsBar()) {
        StrPartSetStr(&rec, this, 0);
        const int lineType = mAttribs.LineType();
        mAttribs.SetLineType(0);
        if (!erase)
            SetupDrawTools();
        Polyline({{rec.mOrgX1, rec.mOrgY1}, {rec.mX1d, rec.mY1d}});
        Polyline({{rec.mOrgX2, rec.mOrgY2}, {rec.mX2d, rec.mY2d}});
        mAttribs.SetLineType(lineType);
        if (!erase)
            SetupDrawTools();
    }
    gLastArrowLen = 0;
    if (gOptnGraf.FachData)
        DrawTexts(erase);
    if (FlowState() != 0)
        DrawFlowArrow(erase);
    DrawSwitches(erase);
    return Typ() == kPipeCode ? kPipeCode : DrawOpenEndMarks(erase);
}

int CStrObj::ShowsText(float* space)
{
    if (!IsActive() || TextHidden() == 1 || !gOptnGraf.FachData)
        return 0;
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    const int a = TextSpace();
    if (!HasFlag() && a < gOptn.PlotValSpace * gSize.CharWidth)
        return 0;
    if (space)
        *space = HasFlag() ? 0.0f : float(a);
    if (rec.mLen == 0)
        return 0;
    return HasDB() && RecNo() < DB()->RecCount() ? 1 : 0;
}

int CStrObj::DrawTexts(int erase)
{
    float space = 0;
    if (!ShowsText(&space))
        return 0;
    StrPartGeom& rec = SharedStrPartGeom();
    const StrPartGeom saved = rec;
    if (HasFlag())
        DrawFlag(erase);
    int b = rec.mSymHalf;
    if (HasKnis() && !HasSymbol()) {
        b = 0;
        if (gOptnGraf.StrArrowCenter && !IsFachBlockMode(this) && FlagMoved() == 0)
            b = gSize.Arrow / 3;
    }
    gTextAcross = TextAcross();
    PlotTextPlace(rec.mMidX, rec.mMidY, rec.mUx, rec.mUy, b, ParallelNo(), LineWidth(), space);
    gTextAcross = 0;
    PlotObjectTexts(this);
    if (HasFlag())
        rec = saved;
    return 1;
}

int CStrObj::DrawFlowArrow(int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    const int part = rec.mPart;
    if (gOptnGraf.StrArrowCenter && IsFachBlockMode(this))
        return 1;
    if (mAttribs.LineWidthCode() != 0)
        ResetStrPartCache();
    const int state = FlowState();
    if (state != 1 && state != 2)
        return state;
    const bool atStart = state == 2;
    CCoreGraficObj* endObj = atStart ? StartKno() : EndKno();
    if (!endObj || !endObj->IsShown())
        return 0;
    StrPartSetStr(&SharedStrPartGeom(), this, 0);
    auto* node = dynamic_cast<CKnoObj*>(endObj);
    int c = node ? node->DisplayClass() : 3;
    if (gOptnGraf.StrArrowCenter && Typ() == kPipeCode && rec.mTotalLen >= 4) {
        (atStart ? rec.mX1 : rec.mX2) = rec.mMidX;
        (atStart ? rec.mY1 : rec.mY2) = rec.mMidY;
        rec.mTotalLen /= 2;
        c = 3;
    }
    if (!erase)
        SetupDrawTools();
    if (Typ() == kPipeCode)
        StrPartArrowSizes(&rec, rec.mTotalLen / 2);
    DrawArrow(&rec, LineWidth(), atStart ? 0 : 2, c);
    if (!gOptnGraf.StrArrowCenter)
        return 0;
    if (Typ() != kPipeCode)
        return Typ();
    // The centred arrow moved the ends: the record is bound anew.
    ResetStrPartCache();
    StrPartSetStr(&SharedStrPartGeom(), this, part);
    return 0;
}

void CStrObj::DrawArrow(StrPartGeom* rec, int w, int atEnd, int nodeClass)
{
    DrawFlowArrowHead(rec, w, atEnd, nodeClass, ColorValue());
}

void DrawFlowArrowHead(StrPartGeom* rec, int w, int atEnd, int nodeClass, int32_t colour)
{
    if (rec->mTotalLen < 5 || gUserSizes.Arrow == 0)
        return;
    rec->mX1Copy = rec->mX1;
    rec->mY1Copy = rec->mY1;
    double p = nodeClass > 2 ? rec->mArrowLen : rec->mArrowLenSmall;
    double h = int(0.35 * p);
    if (w > 0) {
        h = std::max(double(w), h);
        const double q = std::min(1.2 * h, 0.8 * rec->mLen);
        if (q >= p)
            p = q;
    }
    const Vec t = atEnd ? Vec{double(rec->mX2), double(rec->mY2)} : Vec{double(rec->mX1), double(rec->mY1)};
    const Vec o = atEnd ? Vec{double(rec->mX1), double(rec->mY1)} : Vec{double(rec->mX2), double(rec->mY2)};
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    if (t.x - p >= std::max(win.x1, win.x2) || t.y > std::max(win.y1, win.y2) + p)
        return;
    const Vec a{std::fabs(rec->mUx) * (t.x - o.x > 0 ? 1 : -1), std::fabs(rec->mUy) * (t.y - o.y > 0 ? 1 : -1)};
    const Vec n{a.y, -a.x};
    // Half up, also below zero, so that the head keeps h to either side.
    const auto round = [](Vec v) { return Vec{std::floor(v.x + 0.5), std::floor(v.y + 0.5)}; };
    const Vec q1 = round(t - p * a + h * n);
    const Vec q2 = round(t - p * a - h * n);
    const bool fill = OnScreen() || gOptnPrn.PolyFill;
    if (w > 0) {
        const double d = gExport ? 0 : w / 2;
        Filled({t + d * n, q1, q2, t - d * n}, colour, false);
    } else if (fill) {
        Filled({q1, t, q2}, colour, false);
    } else {
        Polyline({q1, t, q2});
    }
    HcDevSetPenWidth(NULL_WIN, w);
    gLastArrowLen = int(p);
}

void CStrObj::DrawSwitches(int erase)
{
    if (!gNetzMngr || !IsElectricMedium(gNetzMngr->Medium()) || !gOptnGraf.ShowEltSwitches)
        return;
    const double l = PixLength();
    const double s = gSize.PixPerMm;
    double d = 10;
    if (l > 0) {
        double e = 5 * s;
        if (Typ() != kPipeCode)
            e = std::min(e, std::max(l - 3 * SharedStrPartGeom().mSymHalf, 2 * s));
        d = e / l * 100;
    }
    if (2 * s > l)
        return;
    d = std::min(d, 40.0);
    CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr;
    if (!map)
        return;
    DrawSwitchAtPercent(float(d), &(*map)[CFldMap::kSwitch1], erase);
    DrawSwitchAtPercent(float(100 - d), &(*map)[CFldMap::kSwitch2], erase);
}

int CStrObj::DrawSwitchAtPercent(float percent, CFldRef* field, int erase)
{
    const CWorldPoint* a = StartPos(0);
    const CWorldPoint* b = EndPos(0);
    if (!a || !b)
        return -1;
    const double f = percent / 100.0;
    const CWorldPoint p(a->x + f * (b->x - a->x), a->y + f * (b->y - a->y));
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    return DrawSwitchFromField(p, &rec, field, erase);
}

int CStrObj::DrawSwitchFromField(const CWorldPoint& p, StrPartGeom* rec, CFldRef* field, int erase)
{
    if (!field || !HasDB() || GoToRec() != 0 || DB()->CheckFldRef(*field) <= 0)
        return 0;
    char text[256] = {};
    GetStr(*field, text);
    if (std::islower(static_cast<unsigned char>(text[0])))
        return 0;
    DrawSwitchBar(p, rec, mAttribs.SizeFactor(), ColorValue(), GetLogical(*field), erase);
    return 0;
}

int DrawSwitchBar(const CWorldPoint& p, const StrPartGeom* rec, float f, int32_t colour, int closed, int erase)
{
    const double extra = OnScreen() ? 1 : 0;
    const double k = DevInt(extra + f * StrFittingSymbolSize() / 2);
    const Vec c{p.x, p.y};
    const Vec u{rec->mUx, rec->mUy};
    const Vec v{-rec->mUy, rec->mUx};
    const int32_t fill = !closed || erase ? BackColor() : colour;
    SetDrawPen(1, 0, erase ? BackColor() : colour);
    SetDrawBrush(kSolid, fill);
    PNT pts[5] = {Pt(c - k * u + k * v), Pt(c - k * u - k * v), Pt(c + k * u - k * v), Pt(c + k * u + k * v),
                  Pt(c - k * u + k * v)};
    return HcDevDrawPolygon(NULL_WIN, 5, pts);
}

int CStrObj::DrawOpenEndMarks(int erase)
{
    const CWorldPoint* a = StartPos(0);
    const CWorldPoint* b = EndPos(0);
    const auto atOrigin = [](const CWorldPoint* p) { return p && p->WorldX() == 0 && p->WorldY() == 0; };
    const int startLinked = mStart.IsLinked();
    const int endLinked = mEnd.IsLinked();
    if (atOrigin(a) || atOrigin(b)) {
        if (startLinked && !endLinked && a)
            DrawOpenEndIcon(*a, erase);
        if (endLinked && !startLinked && b)
            DrawOpenEndIcon(*b, erase);
        return gOptnGraf.ShowPipesToxy00 ? 0 : -1;
    }
    if (!startLinked && a)
        DrawOpenEndIcon(*a, erase);
    if (!endLinked && b)
        DrawOpenEndIcon(*b, erase);
    return 0;
}

void DrawOpenEndIcon(const CWorldPoint& p, int erase)
{
    if (gOptnGraf.DrawInvalidConnectIcon)
        DrawResBitmap(p, kOpenEndBitmap, erase);
}

void DrawResBitmap(const CWorldPoint& p, int id, int erase)
{
    int bw = 0;
    int bh = 0;
    if (HcDevBitmapSize(id, &bw, &bh) != 0) {
        AssertFailed("hBitmap != NULL", kSrc, __LINE__);
        return;
    }
    const int w = int(bw * gUserSizes.ScalIcons);
    const int h = int(bh * gUserSizes.ScalIcons);
    const int left = p.IntX() - w / 2;
    const int top = p.IntY() + h;
    if (erase) {
        const int rect[4] = {left, top - 2 * h, left + w + 1, top};
        SetDrawBrush(kSolid, BackColor());
        SetDrawPen(1, 0, BackColor());
        PNT pts[4] = {{short(rect[1]), short(rect[0])}, {short(rect[1]), short(rect[2])},
                      {short(rect[3]), short(rect[2])}, {short(rect[3]), short(rect[0])}};
        HcDevDrawPolygon(NULL_WIN, 4, pts);
        SetDrawBrush(kHollow, BackColor());
        InvalidateGrafWinRect(rect);
        return;
    }
    HcDevDrawBitmap(NULL_WIN, left, top, id, w, h);
}

int CStrObj::DrawGapLine()
{
    const StrPartGeom& rec = SharedStrPartGeom();
    Polyline({{double(rec.mX1), double(rec.mY1)}, {double(rec.mGapX1), double(rec.mGapY1)}});
    return Polyline({{double(rec.mGapX2), double(rec.mGapY2)}, {double(rec.mX2), double(rec.mY2)}});
}

int CStrObj::LineWidth()
{
    const int w = ScaleLineWidth(mAttribs.LineWidthCode());
    if (!OnScreen() || w <= 1)
        return w;
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    return std::min(w, int(rec.mLen) / 2);
}

int CStrObj::DrawRegSymbol(int kind, int erase)
{
    const StrPartGeom& rec = SharedStrPartGeom();
    const double s = rec.mSymHalf;
    const Vec m{double(rec.mMidX), double(rec.mMidY)};
    const Vec u{rec.mUx, rec.mUy};
    const Vec n{rec.mUy, -rec.mUx};
    const Vec p1{double(rec.mGapX1), double(rec.mGapY1)};
    const Vec p2{double(rec.mGapX2), double(rec.mGapY2)};
    const int32_t colour = ColorValue();
    SetDrawBrush(kHollow, colour);
    Vec entry = p1;
    Vec exit = p2;
    int r = 0;
    const double k = (kind == 3 || kind == 6) ? 0.8 * s : 0.4 * s;
    const Vec a = m - k * u;
    const Vec b = m + k * u;
    if (kind == 1 || kind == 2 || kind == 3 || kind == 6) {
        r = Polyline({a + s * n, a - s * n, b - s * n, b + s * n, a + s * n});
        entry = a;
        exit = b;
    }
    switch (kind) {
    case 1:
        Polyline({a + s * n, b});
        r = Polyline({a - s * n, b});
        break;
    case 2:
        r = Filled({a + s * n, a - s * n, b - s * n}, colour, true);
        break;
    case 3:
        Polyline({a + s * n, m});
        Polyline({a - s * n, m});
        Filled({m - s * n, b - s * n, b + s * n}, colour, false);
        r = Polyline({m + s * n, m - s * n});
        break;
    case 4:
        r = Filled({p1 + 0.5 * s * n, p1 - 0.5 * s * n, p2 + 0.5 * s * n, p2 - 0.5 * s * n}, colour, true);
        r = Polyline({m, m - 0.75 * s * n, m - 0.75 * s * n + 0.75 * s * u});
        break;
    case 5: {
        HcDevDrawCircle(NULL_WIN, DevInt(m.x), DevInt(m.y), DevInt(s));
        const Vec c = m - 0.5 * s * u;
        const double p = 0.866 * s;
        r = Polyline({c - p * n, m + s * u, c + p * n});
        entry = m - s * u;
        exit = m + s * u;
        break;
    }
    case 6:
        Polyline({b, m + s * n});
        Polyline({b, m - s * n});
        Filled({a - s * n, m + s * n, m - s * n}, colour, false);
        r = Polyline({m + s * n, m - s * n});
        break;
    case 7:
        // The two-plate symbol and the empty tank vessel between its plates.
        (void)DrawTwoPlateSymbol(this);
        DrawTankSymbolOnPart(erase, IsActive(), rec, 0.0f, 0.0f);
        break;
    default: {
        r = Polyline({p2 + 0.7 * s * n, p2 - 0.7 * s * n, p1 + 0.3 * s * n, p1 - 0.3 * s * n, p2 + 0.7 * s * n});
        auto* reg = dynamic_cast<CRegObj*>(this);
        if (reg && (reg->mElemState & 8))
            r = Polyline({p2, p1});
        else
            r = Filled({p1 + 0.55 * s * u, p1 + 0.3 * s * n, p1 - 0.3 * s * n}, colour, false);
        break;
    }
    }
    gRegSymbolEntry[0] = DevInt(entry.x);
    gRegSymbolEntry[1] = DevInt(entry.y);
    gRegSymbolEntry[2] = DevInt(exit.x);
    gRegSymbolEntry[3] = DevInt(exit.y);
    return r;
}

void CStrObj::DrawSelectBand()
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    const Vec a{double(DevInt(rec.mX1 + kSelectInset * rec.mUx)), double(DevInt(rec.mY1 + kSelectInset * rec.mUy))};
    const Vec b{double(DevInt(rec.mX2 - kSelectInset * rec.mUx)), double(DevInt(rec.mY2 - kSelectInset * rec.mUy))};
    const double o = mAttribs.LineWidthCode() + 4;
    const Vec off = std::fabs(rec.mUx) > 0.5 ? Vec{0, o} : Vec{o, 0};
    const PNT pts[5] = {Pt(a + off), Pt(b + off), Pt(b - off), Pt(a - off), Pt(a + off)};
    HcDevDrawXorPolyline(NULL_WIN, 5, pts);
}

void CStrObj::MarkSelected()
{
    if (IsShown())
        DrawSelectBand();
    if (!(mSelected & OBJSEL_SELECTED))
        Select();
}

void CStrObj::UnmarkSelected(int deselect)
{
    if (mSelected & OBJSEL_SELECTED) {
        if (IsShown())
            DrawSelectBand();
        if (deselect)
            Deselect();
        return;
    }
    AssertFailed("Fehler in UndrawSelect", kSrc, __LINE__);
    TraceMsg(1, "UnDrawSelect eines nicht selektierten Elements\n");
    TraceMsg(1, "Fehler bei Strecke mit Feldnummer:%d\n", int(ArrNo()));
}

CCoreGraficObj* CStrObj::DragAnchor()
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    auto* start = mStart.IsLinked() ? dynamic_cast<CDrawGraficObj*>(StartKno()) : nullptr;
    auto* end = mEnd.IsLinked() ? dynamic_cast<CDrawGraficObj*>(EndKno()) : nullptr;
    const bool s = start && (start->mSelected & OBJSEL_SELECTED);
    const bool e = end && (end->mSelected & OBJSEL_SELECTED);
    if (e && !s)
        return end;
    if (s && !e)
        return start;
    if (!s && !e) {
        if (end)
            end->Select();
        if (start)
            start->Select();
        SetScreenDragState(3);
    }
    return rec.mX1 < rec.mX2 ? static_cast<CCoreGraficObj*>(start) : end;
}

int CStrObj::HitCode(const CWorldPoint* p)
{
    constexpr int kSeveralObjects = 100;
    return ScreenDragState() == kSeveralObjects ? CKyxDrawObj::HitCode(p) : 0;
}

void CStrObj::DrawMoveLine(const CWorldPoint& off)
{
    const StrPartGeom& rec = SharedStrPartGeom();
    const Vec d{off.x, off.y};
    const PNT pts[2] = {Pt(Vec{double(rec.mX1), double(rec.mY1)} + d), Pt(Vec{double(rec.mX2), double(rec.mY2)} + d)};
    HcDevDrawXorPolyline(NULL_WIN, 2, pts);
}

void CStrObj::DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff)
{
    StrPartSetStr(&SharedStrPartGeom(), this, 0);
    if (!Selected())
        return;
    if (eraseOld)
        DrawMoveLine(oldOff);
    DrawMoveLine(newOff);
}

void CStrObj::DrawMoveRect(const CWorldPoint& off)
{
    DrawMoveRects(0, off, off);
}
