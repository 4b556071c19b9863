// The scale bar and the coordinate rulers (see ScaleBar.h). The bar's
// step is a power-of-ten world length chosen from a reference length on
// paper (50 mm for the bar, 100 mm for rulers); every tenth of a step gets
// a minor tick, every half step a major one, and labels stand at whole
// steps (and half steps when they fit).
#include "SOURCE/draw/ScaleBar.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kBarRefMm = 50.0;
constexpr double kRulerRefMm = 100.0;
constexpr int kBarMinSteps = 5;    // shortest bar step in character heights
constexpr int kRulerMinSteps = 12; // the same for rulers
constexpr int kMaxTicks = 100000;
constexpr double kCrossMm = 20.0;
constexpr int kTxtMetres = 708;
constexpr int kTxtKilometres = 709;

// One bar: its axis, its side and the positions along and across it.
struct Bar {
    bool Vertical = false;
    int Flip = 0;
    int Ruler = 0;
    float Side = 1.0f; // +1, or -1 with flip
    float C = 0;       // character height and width of the small size
    float W = 0;
    float Pos = 0;     // y of a horizontal bar, x of a vertical one
    float First = 0;   // the bar's ends along its axis
    float Last = 0;
    float LabelLine = 0;
    double Scale = 0;  // device units per world unit
    double Step = 0;   // major step in device units
    double Start = 0;  // world value of the first point
    int Decimals = 0;
    int K = kBarMinSteps;
};

bool LengthInMetres()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres;
}

bool BelowTop(double y)
{
    return y < gApplWin.GrafRect.Top();
}

// The value-text font in a legend size, not turned upright, so that a
// flipped vertical bar's labels read downwards.
void SetFont(int size, float dirX, float dirY, int align)
{
    DrwTxSetFont(gApplWin.GrafWin, gOptnGraf.FachTrueType ? &gApplSetup.FachLogFont : nullptr, gApplSetup.VfFach,
                 float(size), dirX, dirY, 0, align, gColors.PictFg, 0, 0, 0);
}

// The label direction of a bar.
void SetLabelFont(const Bar& b, int align)
{
    if (!b.Vertical)
        SetFont(gSize.LegTextS, 1.0f, 0.0f, align);
    else
        SetFont(gSize.LegTextS, 0.0f, b.Flip ? -1.0f : 1.0f, align);
}

// A point at `along` on the bar's axis and `across` on the other.
void Line(const Bar& b, double along1, double across1, double along2, double across2)
{
    if (b.Vertical)
        (void)DrawDevLineF(float(across1), float(along1), float(across2), float(along2));
    else
        (void)DrawDevLineF(float(along1), float(across1), float(along2), float(across2));
}

void Text(const Bar& b, double along, double across, const char* text)
{
    if (b.Vertical)
        (void)DrwTxDrawText(DevInt(across), DevInt(along), text);
    else
        (void)DrwTxDrawText(DevInt(along), DevInt(across), text);
}

// Ticks and labels of a horizontal bar are drawn when its bar, tick ends
// and label line lie below the graphic area's upper edge; those of a
// vertical bar tick by tick.
bool TickVisible(const Bar& b, double along)
{
    if (b.Vertical)
        return BelowTop(along);
    const double reach = b.Pos + b.Side * b.C;
    return BelowTop(b.Pos) && BelowTop(reach) && BelowTop(b.LabelLine);
}

// Ruler labels keep inside the bar: the first one starts at its tick, one
// near the last point ends there; a flipped vertical ruler reads
// downwards, so its ends swap.
int LabelAlign(const Bar& b, int i, double along)
{
    if (!b.Ruler)
        return 2;
    const bool turned = b.Vertical && b.Flip;
    if (i == 0)
        return turned ? 4 : 1;
    if (b.Last - along < b.Step / 10.0)
        return turned ? 1 : 4;
    return 2;
}

void DrawTick(const Bar& b, int i, double d)
{
    const double along = b.First + d;
    if (!TickVisible(b, along))
        return;
    const double reach = (i % 5 == 0 ? b.C : b.C / 2.0) * b.Side;
    Line(b, along, b.Pos, along, b.Pos + reach);
    if (gTraceLevel >= 2)
        TraceMsg(2, "i = %d, f = %lf, f / gWorldView.Scalx + StartAdd = %lf\n", i, d, d / b.Scale + b.Start);
    std::string label;
    if (i == 0 && !b.Ruler) {
        label = "0";
    } else if (i % 10 == 0 || (i % 5 == 0 && double(b.K) * b.W < b.Step / 2.0)) {
        char text[64];
        std::snprintf(text, sizeof text, "%1.*f", b.Decimals, d / b.Scale + b.Start);
        label = text;
    }
    if (label.empty())
        return;
    SetLabelFont(b, LabelAlign(b, i, along));
    Text(b, along, b.LabelLine, label.c_str());
}

void DrawTicks(const Bar& b)
{
    const double length = b.Last - b.First;
    for (int i = 0; i < kMaxTicks; ++i) {
        const double d = i * b.Step / 10.0;
        if (d > length + 0.5)
            break;
        DrawTick(b, i, d);
    }
}

// The scale the plan is drawn at: millimetres of world length per
// millimetre of paper; the set print scale while the view gives none.
double DrawnScale(const Bar& b)
{
    const double unit = LengthInMetres() ? 1000.0 : 1.0e6;
    if (b.Scale > 0 && gSize.PixPerMm > 0)
        return unit * gSize.PixPerMm / b.Scale;
    return gOptnPrn.UserWrldScale;
}

// The plot scale above a horizontal, unflipped bar, and the bar line.
void DrawCaptionAndLine(const Bar& b, float xStart, float xEnd)
{
    if (!b.Vertical && !b.Flip && BelowTop(b.Pos)) {
        SetFont(gSize.LegTextM, 1.0f, 0.0f, 2);
        (void)DrwTxPrintf(DevInt((xStart + xEnd) / 2.0), DevInt(b.Pos + 2.5 * b.C), "1:%1.0lf", DrawnScale(b));
    }
    if (!b.Ruler && (b.Vertical || BelowTop(b.Pos)))
        Line(b, b.First, b.Pos, b.Last, b.Pos);
}

// "(m)" or "(km)" beyond the last point, at the height of the minor tick ends.
void DrawUnit(const Bar& b)
{
    const double along = b.Last + gSize.LineUnitY;
    if (!TickVisible(b, along))
        return;
    SetLabelFont(b, b.Vertical && b.Flip ? 4 : 1);
    const std::string unit = std::string("(") + GetStr1(LengthInMetres() ? kTxtMetres : kTxtKilometres) + ")";
    Text(b, along, b.Pos + b.Side * b.C / 2.0, unit.c_str());
}

// The legend cursor below a horizontal bar: below its caption line with
// flip (one large character height below the labels), else below the bar.
void MoveLegendCursor(const Bar& b)
{
    float line = b.Pos;
    if (b.Flip) {
        SetFont(gSize.LegTextL, 1.0f, 0.0f, 2);
        line = b.LabelLine - gKyxDrwTx.LineH;
    }
    gLegendY = DevInt(double(line) - b.C);
}

void Cross(float x, float y)
{
    const float r = float(kCrossMm * gSize.PixPerMm);
    (void)DrawDevLineF(x - r, y, x + r, y);
    (void)DrawDevLineF(x, y - r, x, y + r);
}

void TraceBar(const Bar& b, float xStart, float yStart, float xEnd, float yEnd)
{
    Cross(xStart, yStart);
    Cross(xEnd, yEnd);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    DevToWorld(xStart, yStart, &x1, &y1, 0);
    DevToWorld(xEnd, yEnd, &x2, &y2, 0);
    TraceMsg(2, "xStart= %f, yStart= %f\n", double(xStart), double(yStart));
    TraceMsg(2, "xEnd  = %f, yEnd  = %f\n", double(xEnd), double(yEnd));
    TraceMsg(2, "xdat  = %f, ydat  = %f\n", x1, y1);
    TraceMsg(2, "xdat2 = %f, ydat2 = %f\n", x2, y2);
    TraceMsg(2, "fx    = %f, fy    = %f\n", gWorldView.Scalx, gWorldView.Scaly);
    if (b.Ruler)
        TraceMsg(2, "fx2   = %f, fy2   = %f, StartAdd = %f, width = %f\n", double(b.First), double(b.Last), b.Start,
                 double(b.Last - b.First));
    TraceMsg(2, "True PlottScale = %lf; Numeric Val = %lf\n", DrawnScale(b), gOptnPrn.UserWrldScale);
    const double width = b.Last - b.First;
    TraceMsg(2, "StepOff = %f, width / StepOff = %f, (width / StepOff)* StepOff = %f\n", b.Step, width / b.Step,
             std::floor(width / b.Step) * b.Step);
}

Bar Layout(float xStart, float yStart, float xEnd, float yEnd, int flip, int ruler)
{
    Bar b;
    b.Vertical = xStart == xEnd;
    b.Flip = flip;
    b.Ruler = ruler;
    b.Side = flip ? -1.0f : 1.0f;
    b.C = gKyxDrwTx.LineH;
    b.W = gKyxDrwTx.CharW;
    b.Scale = gWorldView.Scalx;
    b.K = ruler ? kRulerMinSteps : kBarMinSteps;
    const float from = b.Vertical ? yStart : xStart;
    const float to = b.Vertical ? yEnd : xEnd;
    b.Pos = b.Vertical ? xStart : yStart;
    b.First = ruler ? from : from + b.W;
    b.Last = ruler ? to : to - 4.0f * b.W;
    if (b.Vertical)
        b.LabelLine = b.Pos + b.C * (flip ? -2.0f : 2.0f);
    else
        b.LabelLine = b.Pos + b.C * (flip ? -2.0f : 1.5f);
    const double t = (ruler ? kRulerRefMm : kBarRefMm) * gSize.PixPerMm;
    b.Step = ScaleBarStep(b.Scale, t, double(b.K) * b.C);
    b.Decimals = ScaleBarDecimals(b.Step, b.Scale, ruler, LengthInMetres());
    if (ruler) {
        double wx = 0, wy = 0;
        DevToWorld(xStart, yStart, &wx, &wy, 0);
        b.Start = b.Vertical ? wy : wx;
    }
    return b;
}

} // namespace

double ScaleBarStep(double scale, double t, double minStep)
{
    const double length = std::fabs(t / scale);
    // The world step 10^e, from 1e-7 upward, that leaves at most ten steps.
    int e = -7;
    while (length / std::pow(10.0, e) > 10.0 && e < 300)
        ++e;
    double step = std::fabs(scale) * std::pow(10.0, e);
    if (step > t / 2.0)
        step /= 2.0;
    else if (step < minStep)
        step *= 2.0;
    return step;
}

int ScaleBarDecimals(double step, double scale, int ruler, int metres)
{
    if (ruler)
        return metres ? 0 : 3;
    const double h = step / std::fabs(scale) / 2.0;
    if (h < 0.1)
        return 3;
    if (h < 1.0)
        return 2;
    if (h < 10.0)
        return 1;
    return 0;
}

void DrawScaleBar(float xStart, float yStart, float xEnd, float yEnd, int flip, int ruler)
{
    if (gWorldView.Scalx == 0.0)
        return;
    SetFont(gSize.LegTextS, 1.0f, 0.0f, 2);
    const Bar b = Layout(xStart, yStart, xEnd, yEnd, flip, ruler);
    if (gTraceLevel >= 2)
        TraceBar(b, xStart, yStart, xEnd, yEnd);
    DrawCaptionAndLine(b, xStart, xEnd);
    DrawTicks(b);
    if (!ruler)
        DrawUnit(b);
    if (!b.Vertical)
        MoveLegendCursor(b);
    DrwTxSetFontGrafWin(gApplSetup.VfFach, float(gSize.LegTextS), 1.0f, 0.0f, 0, gColors.PictFg, 0, 0);
}
