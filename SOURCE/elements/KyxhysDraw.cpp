// The symbols of fittings, hydrants and defect points on their pipe: the
// symbol placed beside the pipe for hydrants, its radius, the symbol of
// every kind, the hydrant branch, the texts beside a symbol, the arrow
// line the symbols use, and a fitting's sample on a straight stub for the
// plot's symbol legend.
#include "SOURCE/elements/OnStr.h"

#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/LegendSymbols.h"
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

constexpr int16_t kHydrantCode = 1032;
constexpr int kHollow = 1;
constexpr int kSolid = 2;

// An integer device point; halves and one-and-a-halves per coordinate.
struct IPt {
    int x = 0;
    int y = 0;
};
IPt operator+(IPt a, IPt b)
{
    return {a.x + b.x, a.y + b.y};
}
IPt operator-(IPt a, IPt b)
{
    return {a.x - b.x, a.y - b.y};
}
IPt operator*(int k, IPt a)
{
    return {k * a.x, k * a.y};
}
IPt Half(IPt a)
{
    return {a.x / 2, a.y / 2};
}
IPt OneAndHalf(IPt a)
{
    return {a.x + a.x / 2, a.y + a.y / 2};
}
// (int(k x), int(k y)) of a float vector.
IPt Times(double k, double x, double y)
{
    return {DevInt(k * x), DevInt(k * y)};
}
PNT Pn(IPt p)
{
    return PNT{DevInt(p.y), DevInt(p.x)};
}

int Polyline(std::initializer_list<IPt> pts)
{
    std::vector<PNT> dev;
    for (IPt p : pts)
        dev.push_back(Pn(p));
    return HcDevDrawPolyline(NULL_WIN, int(dev.size()), dev.data());
}
int Line(IPt a, IPt b)
{
    return Polyline({a, b});
}
int Circle(IPt c, int r)
{
    return HcDevDrawCircle(NULL_WIN, c.x, c.y, r);
}
void Brush(int pattern)
{
    SetDrawBrush(pattern, gDrawState.ColorValue);
}

bool OnScreen()
{
    return gModes.OutDev == 1 && !gModes.OptnPreview;
}

// The device pixel unit.
int PixUnit()
{
    return std::max(1, int(gSize.UnitX));
}

// The mark size of the view in pixels.
int MarkSize()
{
    return 3 * PixUnit();
}

// The angle of (ux, uy) in tenths of a degree, turned into the right
// half-plane.
int DirAngleTenths(float ux, float uy)
{
    if (ux < 0 || (ux == 0 && uy < 0)) {
        ux = -ux;
        uy = -uy;
    }
    return int(std::lround(std::atan2(double(uy), double(ux)) * 1800.0 / std::numbers::pi));
}

// What one symbol is drawn from: the centre C (C0 on the pipe), the half
// symbol S along the pipe and N across it, the direction, the radius r,
// the pipe's pen width pw and the part's second symbol size s2.
struct Sym {
    IPt C, C0, S, N;
    float ux = 1, uy = 0;
    int r = 0;
    int pw = 1;
    int s2 = 0;
};

void TakeHalves(Sym& s, const CHysObj& obj)
{
    s.C = {obj.mDrawX, obj.mDrawY};
    s.S = {obj.mHalfDX, obj.mHalfDY};
    s.N = {obj.mHalfDY, -obj.mHalfDX};
}

// Kinds 3 and 19: the bar beside the gap, the pipe line up to it.
void DrawGateBar(const Sym& s)
{
    const IPt A = s.C + s.N;
    const IPt B = s.C - s.N;
    double w = OnScreen() ? 3.0 * PixUnit() : 0.8 * gSize.PixPerMm;
    if (s.pw > 1)
        w += s.pw;
    const IPt shift = Times(w, s.ux, s.uy);
    Line(A + shift, B + shift);
    const int ownWidth = OnScreen() ? gOptnGraf.SigOwnStrWidth : gOptnPrn.OwnStrWidth;
    const IPt g = s.pw >= 2 && !ownWidth ? IPt{DevInt(s.pw * s.ux) / 2, DevInt(s.pw * s.uy) / 2} : IPt{};
    Line(s.C - s.S, s.C - g);
    Line(s.C + shift + g, s.C + s.S);
}

// Kind 5 (and the defect's crosses): the diameters at +45 and -45 degrees.
void DrawCross(IPt c, int r, float ux, float uy)
{
    const float q = std::sqrt(float(r) * float(r) / 2.0f);
    const IPt a = Times(q, ux - uy, ux + uy);
    const IPt b = Times(q, ux + uy, uy - ux);
    Line(c + a, c - a);
    Line(c + b, c - b);
}

// Kinds 10, 11 and 17: the valve symbol between C - S and C + S.
void DrawValveKind(const Sym& s, int kind, const StrPartGeom& part)
{
    StrPartGeom g = part;
    g.mX1d = s.C.x - s.S.x;
    g.mY1d = s.C.y - s.S.y;
    g.mX2d = s.C.x + s.S.x;
    g.mY2d = s.C.y + s.S.y;
    StrPartCalcGeom(&g);
    g.mGapX1 = s.C.x - s.S.x;
    g.mGapY1 = s.C.y - s.S.y;
    g.mGapX2 = s.C.x + s.S.x;
    g.mGapY2 = s.C.y + s.S.y;
    g.mMidX = s.C.x;
    g.mMidY = s.C.y;
    g.mSymHalf = 2 * s.r;
    DrawValveSymbol(&g, kind == 11 ? 0 : 1);
    if (kind != 17)
        return;
    const int q = s.s2 / 4;
    const int p = s.s2;
    const auto n = [&](double k) { return Times(k, -s.uy, s.ux); };
    const IPt u = Times(q, s.ux, s.uy);
    Polyline({s.C, s.C + n(p) - u, s.C + n(p) + u, s.C + n(p + q), s.C + n(p + 2 * q)});
}

// Kinds 15 and 16: the square, the stem and the motor circle with "M".
void DrawMotorKind(Sym& s, int kind, CHysObj& obj)
{
    const IPt sq[5] = {s.C - s.S - s.N, s.C + s.S - s.N, s.C + s.S + s.N, s.C - s.S + s.N, s.C - s.S - s.N};
    if (kind == 16) {
        Brush(kSolid);
        const PNT fill[4] = {Pn(sq[0]), Pn(sq[1]), Pn(sq[2]), Pn(sq[3])};
        HcDevDrawPolygon(NULL_WIN, 4, fill);
        Brush(kHollow);
    }
    Polyline({sq[0], sq[1], sq[2], sq[3], sq[4]});
    Line(s.C - s.S, s.C + s.S);
    if (s.ux < 0) {
        obj.mHalfDX = -obj.mHalfDX;
        obj.mHalfDY = -obj.mHalfDY;
        s.ux = -s.ux;
        s.uy = -s.uy;
        TakeHalves(s, obj);
    }
    Line(s.C - s.N, s.C - OneAndHalf(s.N));
    const IPt M = s.C - 2 * s.N;
    Circle(M, s.r / 2);
    const IPt at = M + Times(s.r / 4, s.uy, -s.ux);
    DrwTxSetFontGrafWinEx(NULL_WIN, s.r / 2, 0, s.ux, s.uy, 0, gDrawState.ColorIndex, 0, 0, 0);
    HcDevDrawText(NULL_WIN, at.x, at.y, 0, "M");
}

// Kinds 20, 21 and 26 to 31: the switch blade, tick, frame or box.
void DrawSwitchKind(Sym& s, int kind, CHysObj& obj)
{
    if (obj.mOffset < 50.0f) {
        obj.mHalfDX = -obj.mHalfDX;
        obj.mHalfDY = -obj.mHalfDY;
        TakeHalves(s, obj);
    }
    IPt P = s.C - s.S;
    IPt Q = s.C + s.S;
    if (kind % 2 == 1)
        Q = s.C + s.S - s.N;
    else if (kind == 20)
        Q = {obj.mDrawX + DevInt(1.3 * obj.mHalfDX) - DevInt(0.8 * obj.mHalfDY),
             obj.mDrawY + DevInt(1.3 * obj.mHalfDY) + DevInt(0.8 * obj.mHalfDX)};
    Line(P, Q);
    if (kind == 20 || kind == 21 || kind == 28 || kind == 29)
        Line(s.C + s.S - Half(s.N), s.C + s.S + Half(s.N));
    if (kind == 30 || kind == 31) {
        const double L = std::hypot(double(Q.x - P.x), double(Q.y - P.y));
        if (L >= 1) {
            const double dx = (Q.x - P.x) / L, dy = (Q.y - P.y) / L;
            const IPt M{int((P.x + Q.x) / 2.0 + 0.5), int((P.y + Q.y) / 2.0 + 0.5)};
            const IPt a = Times(0.3 * L, dx, dy);
            const IPt b = Times(L / 5, dy, -dx);
            Polyline({M + a + b, M + a - b, M - a - b, M - a + b, M + a + b});
        }
    }
    if (kind >= 26 && kind <= 29) {
        const IPt sp = OneAndHalf(s.S + s.N);
        const IPt sm = OneAndHalf(s.S - s.N);
        Polyline({s.C + sp, s.C + sm, s.C - sp, s.C - sm, s.C + sp});
    }
}

// Kind 18's two lines ending at the bar's end; the plain bar otherwise.
void DrawBarKind(const Sym& s, int kind)
{
    const IPt A = s.C + s.N;
    const IPt B = s.C - s.N;
    Line(A, B);
    if (kind != 18)
        return;
    IPt E = B;
    int Q = DevInt(s.ux * s.s2 / 2.0f);
    int R = DevInt(s.uy * s.s2 / 2.0f);
    if (s.ux < 0 || (s.ux == 0 && s.uy < 0)) {
        E = A;
        Q = -Q;
        R = -R;
    }
    Line(E + IPt{-Q - R, Q - R}, E);
    Line(E + IPt{Q - R, Q + R}, E);
}

// The symbol of kind k (the fittings' table).
void DrawKind(Sym& s, int k, CHysObj& obj, const StrPartGeom& part, int erase)
{
    const IPt A = s.C + s.N;
    const IPt B = s.C - s.N;
    Brush(kHollow);
    switch (k) {
    case 1:
        Circle(s.C, MarkSize());
        Circle(s.C, DevInt(float((3 * s.s2) / 4) * obj.mAttribs.SizeFactor()));
        break;
    case 3:
    case 19:
        DrawGateBar(s);
        break;
    case 4:
        Circle(s.C, s.r);
        Line(A, B);
        Line(s.C - s.S, s.C + s.S);
        break;
    case 5:
        Circle(s.C, s.r);
        DrawCross(s.C, s.r, s.ux, s.uy);
        break;
    case 6:
        Brush(kSolid);
        Circle(s.C, s.r);
        Brush(kHollow);
        break;
    case 7:
        Circle(s.C, s.r);
        Line(A, B);
        break;
    case 8: {
        const int a = DirAngleTenths(s.ux, s.uy);
        HcDevSetPenWidth(NULL_WIN, s.pw);
        HcDevDrawArc(NULL_WIN, s.C.x, s.C.y, s.r, a, a + 1800);
        HcDevSetPenWidth(NULL_WIN, 1);
        break;
    }
    case 10:
    case 11:
    case 17:
        DrawValveKind(s, k, part);
        break;
    case 12:
        Polyline({s.C - s.S, s.C - s.S - 2 * s.N, s.C + s.S - 2 * s.N, s.C + s.S});
        break;
    case 13:
    case 14: {
        Line(s.C0, s.C);
        DrawArrowLine(Pn(s.C), Pn(s.C - 3 * s.N));
        const IPt c = s.C - 2 * s.N;
        obj.mDrawX = c.x;
        obj.mDrawY = c.y;
        if (k == 14)
            Line(c + OneAndHalf(s.N) - s.S, c + OneAndHalf(s.N) + s.S);
        s.C = c;
        break;
    }
    case 15:
    case 16:
        DrawMotorKind(s, k, obj);
        break;
    case 20:
    case 21:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
        DrawSwitchKind(s, k, obj);
        break;
    case 22:
    case 23:
        if (!erase)
            SetDrawBrush(kSolid, k == 22 ? obj.ColorValue() : ColorOfIndex(gColors.PictBg));
        else
            Brush(kSolid);
        Circle(s.C, s.r / 2);
        Brush(kHollow);
        break;
    case 24:
    case 25:
        DrawSwitchBar(CWorldPoint(s.C.x, s.C.y), &part, 1.0f, obj.ColorValue(), k == 24 ? 1 : 0, erase);
        break;
    default:
        DrawBarKind(s, k);
        break;
    }
}

// Hydrants of kinds 10 to 17: the filled circle beside the pipe, the
// leader to it, the arrow and the cross line.
void DrawHydrantKind(Sym& s, int k, CHysObj& obj)
{
    const int R = DevInt(float(s.s2) * obj.mAttribs.SizeFactor());
    Brush(kSolid);
    Circle(s.C, R);
    Brush(kHollow);
    if (k == 12 || k >= 15)
        Line(s.C0, s.C);
    if (k == 16 || k == 17)
        Line(s.C + OneAndHalf(s.N) - s.S, s.C + OneAndHalf(s.N) + s.S);
    if (k == 13 || k == 14 || k == 15 || k == 17) {
        DrawArrowLine(Pn(s.C), Pn(s.C - 3 * s.N));
        const IPt c = obj.HydSide() == 1 ? s.C - 5 * s.N - Half(s.N) : s.C - 2 * s.N;
        obj.mDrawX = c.x;
        obj.mDrawY = c.y;
        s.C = c;
    }
}

// The texts beside a fitting's symbol: value texts or the SCHIEBNO text.
void DrawFittingTexts(Sym& s, int k, CHysObj& obj, CStrObj* pipe, const StrPartGeom& part)
{
    HcDevSetPenWidth(NULL_WIN, 1);
    if (!((gOptnGraf.SchNums && k != 8) || gOptnGraf.FachData))
        return;
    if (!obj.HasDB() || obj.RecNo() < 0 || obj.RecNo() >= obj.DB()->RecCount())
        return;
    float room = pipe && !gOptnGraf.DontCutHysText ? float(pipe->TextSpace()) : 0.0f;
    if (!gOptnGraf.DontCutHysText && float(gOptn.PlotValSpace * gSize.CharWidth) > room)
        return;
    const int fill = gOptnGraf.FachFillBlock;
    gOptnGraf.FachFillBlock = 0;
    int r = s.r;
    if (k == 12)
        r *= 2;
    if (k >= 13 && k <= 15) {
        PlotTextPlace(s.C.x, s.C.y, s.ux, s.uy, 0, 0, r, room);
        s.C = s.C + Times(2 * r, s.ux, s.uy);
        r *= 3;
    }
    if (obj.IsActive()) {
        if (gOptnGraf.FachData) {
            PlotTextPlace(s.C.x, s.C.y, s.ux, s.uy, 0, 0, r, room);
            PlotObjectTexts(&obj);
        } else if (const int16_t col = ObjCol(&obj, "SCHIEBNO"); col > 0) {
            char no[256] = {};
            obj.GetStr(col, no);
            size_t len = std::strlen(no);
            while (len > 0 && no[len - 1] == ' ')
                no[--len] = '\0';
            if (len > 0 && 2.0f * float(len) * float(gSize.CharWidth) < part.mLen) {
                PlotTextPlace(s.C.x, s.C.y, s.ux, s.uy, 0, 0, k == 1 ? 2 * r : r, room);
                PlotTextDraw(no);
            }
        }
    }
    gOptnGraf.FachFillBlock = fill;
}

} // namespace

void DrawArrowLine(const PNT& p0, const PNT& p1)
{
    const PNT line[2] = {p0, p1};
    HcDevDrawPolyline(NULL_WIN, 2, line);
    DrawArrowHead(p0, p1, int(std::hypot(double(p1.h) - p0.h, double(p1.v) - p0.v) / 2));
}

void DrawArrowHead(const PNT& p0, const PNT& p1, int a)
{
    const double dx = double(p1.h) - p0.h;
    const double dy = double(p1.v) - p0.v;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return;
    const double ux = dx / len, uy = dy / len;
    const double nx = uy, ny = -ux;
    const auto barb = [&](double sign) {
        const int ox = int(a * ux + sign * (a / 2) * nx);
        const int oy = int(a * uy + sign * (a / 2) * ny);
        const PNT b[2] = {PNT{p1.v - oy, p1.h - ox}, p1};
        HcDevDrawPolyline(NULL_WIN, 2, b);
    };
    barb(1);
    barb(-1);
}

void CHysObj::CalcDrawGeom(StrPartGeom* rec)
{
    CInLineStrDepObj::CalcDrawGeom(rec);
    if (!rec || !InLinePipe(this) || !(Typ() == kHydrantCode || HysTyp() == 1))
        return;
    const float s2 = float(rec->mSymSize2);
    mHalfDY = DevInt(rec->mUy * s2);
    mHalfDX = DevInt(rec->mUx * s2);
    const int side = HydSide();
    if (side == 2 || (side == 0 && (rec->mUx < 0 || (rec->mUx == 0 && rec->mUy < 0)))) {
        mHalfDX = -mHalfDX;
        mHalfDY = -mHalfDY;
    }
    const int k = HysTyp();
    const int times = k == 10 || k == 13 ? 0 : (k == 12 || k > 14 ? 2 : 1);
    // Beside the pipe: N = (mHalfDY, -mHalfDX) across it.
    mDrawX -= times * mHalfDY;
    mDrawY += times * mHalfDX;
}

float CHysObj::SymbolRadius()
{
    const int k = HysTyp();
    if (!InLinePipe(this))
        return k == 1 ? StrHydrantSymbolSize() : StrFittingSymbolSize();
    StrPartGeom& rec = SharedStrPartGeom();
    if (k == 1)
        return float(rec.mSymSize2);
    const float h = SymbolHalfLen(&rec);
    if (k == 8)
        return h;
    return std::min(std::max(h, 5.0f * float(PixUnit())), float(rec.mSymSize));
}

int CHysObj::DrawShape(int erase)
{
    gInLineDragging = 0;
    StrPartGeom& rec = SharedStrPartGeom();
    CInLineStrDepObj::CalcDrawGeom(&rec);
    Sym s;
    s.C0 = {mDrawX, mDrawY};
    CalcDrawGeom(&rec);
    TakeHalves(s, *this);
    s.ux = rec.mUx;
    s.uy = rec.mUy;
    s.s2 = rec.mSymSize2;
    DrawIfDetached(erase);
    CStrObj* pipe = InLinePipe(this);
    s.pw = pipe ? pipe->LineWidth() : LineWidth();
    s.r = int(SymbolRadius() + (OnScreen() ? float(PixUnit()) : 0.0f));
    HcDevSetPenWidth(NULL_WIN, s.pw);
    const int k = HysTyp();
    if (Typ() == kHydrantCode && k >= 10 && k <= 17)
        DrawHydrantKind(s, k, *this);
    else
        DrawKind(s, k, *this, rec, erase);
    DrawFittingTexts(s, k, *this, pipe, rec);
    return 0;
}

int DrawFittingOnSampleLine(CHysObj& fitting, int pipeWidth)
{
    const StrPartGeom& rec = SharedStrPartGeom();
    fitting.mDrawX = rec.mMidX;
    fitting.mDrawY = rec.mMidY;
    fitting.mHalfDX = DevInt(rec.mSymHalf * rec.mUx);
    fitting.mHalfDY = DevInt(rec.mSymHalf * rec.mUy);
    Sym s;
    TakeHalves(s, fitting);
    s.C0 = s.C;
    s.ux = rec.mUx;
    s.uy = rec.mUy;
    s.s2 = rec.mSymSize2;
    s.pw = pipeWidth;
    s.r = rec.mSymHalf;
    HcDevSetPenWidth(NULL_WIN, s.pw);
    DrawKind(s, fitting.HysTyp(), fitting, rec, 0);
    return 0;
}

int CDrumaxDefektObj::DrawShape(int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    CalcDrawGeom(&rec);
    const int fill = gOptnGraf.FachFillBlock;
    gOptnGraf.FachFillBlock = 0;
    const bool fixedColour = (mAttribs.mWord[1] & 0x1f000u) != 0 || (mAttribs.mWord[0] & 1u) != 0;
    if (!fixedColour && !erase) {
        SetDrawPen(gDrawState.LineWidth, 0, ColorOfIndex(2));
        SetDrawBrush(kHollow, ColorOfIndex(2));
    }
    const int widthCode = mAttribs.LineWidthCode();
    HcDevSetPenWidth(NULL_WIN, widthCode != 0 ? ScaleLineWidth(widthCode) : 2 * PixUnit());
    int R = DevInt(SymbolRadius() * mAttribs.SizeFactor()) + (OnScreen() ? PixUnit() : 0);
    if (mStoer)
        R = 4 * DevInt(StrFittingSymbolSize());
    const IPt C{mDrawX, mDrawY};
    const int k = mHysTyp;
    const int32_t back = ColorOfIndex(gColors.PictBg);
    const auto solid = [&](bool inBack) {
        SetDrawBrush(kSolid, inBack && !erase ? back : gDrawState.ColorValue);
    };
    const int d = DevInt(0.7 * R);
    if (k == 3) {
        solid(true);
        Circle(C, R);
        Polyline({C + IPt{0, d}, C + IPt{d, 0}, C - IPt{0, d}, C - IPt{d, 0}, C + IPt{0, d}});
    } else if (k == 4 || k == 7) {
        solid(k == 4);
        Circle(C, R);
    } else if (k == 5 || k == 8) {
        solid(k == 5);
        const PNT tri[3] = {Pn(C + IPt{-R, R}), Pn(C + IPt{R, R}), Pn(C + IPt{0, -R})};
        HcDevDrawPolygon(NULL_WIN, 3, tri);
    } else if (k == 6 || k == 9) {
        solid(k == 6);
        const PNT box[4] = {Pn(C + IPt{-R, -R}), Pn(C + IPt{R, -R}), Pn(C + IPt{R, R}), Pn(C + IPt{-R, R})};
        HcDevDrawPolygon(NULL_WIN, 4, box);
    } else {
        DrawCross(C, R, rec.mUx, rec.mUy);
        if (k == 0)
            HcDevSetPenWidth(NULL_WIN, 1);
        if (mStoer || k == 2) {
            Brush(kHollow);
            Circle(C, R);
        }
    }
    Brush(kHollow);
    if (gOptnGraf.FachData && HasDB() && RecNo() >= 0 && RecNo() < DB()->RecCount() && IsActive()) {
        PlotTextPlace(C.x, C.y, rec.mUx, rec.mUy, 0, 0, R, 0);
        PlotObjectTexts(this);
    }
    gOptnGraf.FachFillBlock = fill;
    return 0;
}
