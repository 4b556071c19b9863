// Heat generators and superheaters of thermal networks. A heat generator
// leads from a return-line node into a supply-line node and is drawn as a
// square with a half circle towards the supply, marked when it keeps the
// pressure or its heat is not given; a superheater is the link with a
// zigzag in its gap.
#include "SOURCE/elements/LinkSymbolDraw.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

using devvec::Vec;
using namespace linksym;

constexpr uint32_t kDlgOpened = 1;
constexpr int kTriangleColor = 3;

// The angle of direction d in tenths of a degree, counter-clockwise.
int AngleTenths(Vec d)
{
    return int(std::atan2(d.y, d.x) * 1800 / 3.1415926);
}

// The square of half side r around the middle of A = M - r u, B = M + r u.
void Square(const Frame& f, double r)
{
    const Vec a = f.M - r * f.u;
    const Vec b = f.M + r * f.u;
    PlainLine({a + r * f.n, b + r * f.n, b - r * f.n, a - r * f.n, a + r * f.n});
}

// The width and height of the mark text in the current plot font.
std::pair<int, int> TextSize(const char* text)
{
    const int w = gDrawWin != NULL_WIN ? xvt_dwin_get_text_width(gDrawWin, text, -1) : 0;
    return {w > 0 ? w : int(gSize.CharWidth * 2), int(gSize.LineHeight)};
}

// "!" keeps the pressure, "?" heat not given; beside the symbol's middle.
void DrawMark(const Frame& f, bool keeps, bool unknown)
{
    DrwTxResetScale();
    const auto [W, H] = TextSize("!?");
    const int h = H / 2;
    double x = f.M.x;
    double y = f.M.y;
    if (f.u.x >= 0 && f.u.y != -1) {
        x += std::lround(f.u.y * h);
        y -= std::lround(f.u.x * h);
    } else {
        x -= std::lround(f.u.y * h - f.u.x * W);
        y += std::lround(f.u.x * h + f.u.y * W);
    }
    const char* mark = keeps && unknown ? "!?" : keeps ? "!" : unknown ? "?" : nullptr;
    if (!mark)
        return;
    PlotTextSetup(DevInt(x), DevInt(y), 0, 0, float(f.u.x), float(f.u.y), 0, 0, 0);
    PlotTextDraw(mark);
}

// The triangle A + r n, B, A - r n filled in colour 3 (erasing: in the
// picture background); the brush is hollow again afterwards.
void DrawTriangle(const Frame& f, double r, int erase)
{
    const Vec a = f.M - r * f.u;
    const PNT tri[3] = {devvec::Pt(a + r * f.n), devvec::Pt(f.M + r * f.u), devvec::Pt(a - r * f.n)};
    const int index = erase ? int(gColors.PictBg) : kTriangleColor;
    const int32_t colour = ColorOfIndex(index);
    HcDevSetPenColor(NULL_WIN, index);
    SetDrawBrush(kSolid, colour);
    HcDevDrawPolygon(NULL_WIN, 3, tri);
    SetDrawBrush(kHollow, colour);
}

} // namespace

const char* CHeatGenObj::ExtraText(char* out)
{
    if (!out)
        return nullptr;
    *out = 0;
    if (HasDB() && GoToRec() == 0)
        TrimBlanks(GetStr(HGNFLDNAME, out));
    return out;
}

int CHeatGenObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt,
                        const CWorldPoint* endPt, int flag)
{
    auto* from = dynamic_cast<CKnoObj*>(start);
    // Drawn from the supply line, stored from the return line.
    if (from && end && from->GetLogical(KNOFLDSUPPLY)) {
        std::swap(start, end);
        std::swap(startPt, endPt);
    }
    return CStrObj::Create(start, end, startPt, endPt, flag);
}

int CHeatGenObj::Delete()
{
    if (CStrObj::Delete() != 0)
        return -1;
    for (CKnoLink* link : {&mStart, &mEnd})
        if (link->mKnoNo > 0)
            if (auto* node = dynamic_cast<CKnoObj*>(link->TargetObj()))
                node->ClearNodeMode(0);
    return 0;
}

int CHeatGenObj::OpenEditDlg()
{
    const int r = CStrObj::OpenEditDlg();
    mElemState |= kDlgOpened;
    Draw(0, 0);
    return r;
}

int CHeatGenObj::DrawShape(int erase)
{
    Frame f = BindFrame(this, false);
    Brush(this, kHollow, erase);
    DrawOverlays(erase);
    f = BindFrame(this, false);
    double r = double(0.7f * float(f.s));
    const double q = double(0.6f * float(r));
    const int w = LineUnit();
    TypedLine(this, {f.Start, f.M - r * f.u});
    TypedLine(this, {f.M + (r + q) * f.u, f.End});
    Square(f, r);
    const Vec b = f.M + r * f.u;
    HcDevDrawArc(NULL_WIN, DevInt(b.x), DevInt(b.y), DevInt(q), AngleTenths(f.n), AngleTenths(-1.0 * f.n));
    const bool keeps = GetLogical(HGNFLDPMAINTEN) != 0;
    const bool unknown = GetLogical(HGNFLDUNKNOWHEAT) != 0;
    if (keeps || unknown) {
        r -= 2 * w;
        Square(f, r);
    }
    if ((mElemState & kDlgOpened) && !FlowState()) {
        DrawTriangle(f, r - 2 * w, erase);
        SetupDrawTools();
        if (erase)
            SetAllDrawColors(1, gColors.PictBg);
    }
    DrawMark(f, keeps, unknown);
    return 0;
}

int CSuperHeaterObj::DrawShape(int /*erase*/)
{
    const Frame f = BindFrame(this, false);
    const StrPartGeom& rec = SharedStrPartGeom();
    const Vec p1{double(rec.mGapX1), double(rec.mGapY1)};
    const Vec p2{double(rec.mGapX2), double(rec.mGapY2)};
    const double h = f.s / 2;
    LineHalves(this, f, p1, p2);
    return PlainLine({p1, f.M + h * f.n, f.M - h * f.n, p2});
}
