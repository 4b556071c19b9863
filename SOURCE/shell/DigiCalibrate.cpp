// Calibration of the digitizer tablet from its three reference points A
// (above O), O (the origin of both legs) and B (right of O), and the two
// buttons of the digitizer dialog that switch it on and off and take new
// reference points.
//
// The leg O->B gives the tablet's rotation against the world axes; with
// world points that are axis-parallel too, each leg gives the scale of its
// own axis, otherwise one leg gives a similarity transformation.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/StatusBar.h"

#include <cmath>

namespace {

constexpr int kTxtCalibrating = 1262;
constexpr int kTxtDegenerate = 1709;
constexpr int kTxtNotPerpendicular = 1710;
constexpr int kTxtLegsTooShort = 1711;
constexpr int kTxtScaleVanishes = 1712;
constexpr int kTxtWorldTurned = 1713;
constexpr int kTxtOn = 1700;
constexpr int kTxtOff = 1701;
constexpr int kTxtNotOn = 1705;
constexpr int kTxtSwitchedOn = 2789;

// The smallest leg lengths in tablet units along x and y.
constexpr double kMinLegX = 100.0;
constexpr double kMinLegY = 80.0;
// The largest cosine between the legs that counts as perpendicular.
constexpr double kMaxLegCos = 0.1;
// A deviation in tablet units that the trace reports.
constexpr double kTracedDeviation = 10.0;
constexpr double kVanishingScale = 1e-307;

struct Legs {
    double a, c; // O->B
    double b, d; // O->A
};

void Fail(int textNo)
{
    MessageDlogTxt(textNo);
    DigiStop();
}

void RotationFromLegs(const Legs& l)
{
    DigiData& g = gDigiData;
    g.Tan = (l.c / l.a - l.b / l.d) / 2.0;
    const double root = std::sqrt(1.0 + g.Tan * g.Tan);
    g.Cos = 1.0 / root;
    g.Sin = g.Tan / root;
    const double eY = l.c * g.Cos - l.a * g.Sin;
    if (std::fabs(eY) > kTracedDeviation)
        TraceMsg(0, "y-Differenz bei Drehung P1-P2: %f(Taste)\n", eY);
    const double eX = l.b * g.Cos + l.d * g.Sin;
    if (std::fabs(eX) > kTracedDeviation)
        TraceMsg(0, "x-Differenz bei Drehung P1-P3: %f(Taste)\n", eX);
}

// World points turned against the axes: scale and rotation from the
// longer-in-x leg alone. False when that leg or its world leg vanishes.
bool SimilarityFromLeg(const Legs& l)
{
    DigiData& g = gDigiData;
    const bool useB = std::fabs(l.b) < std::fabs(l.a);
    const double p = useB ? l.a : l.b;
    const double q = useB ? l.c : l.d;
    const double U = useB ? g.x2Wrld - g.x1Wrld : g.x0Wrld - g.x1Wrld;
    const double V = useB ? g.y2Wrld - g.y1Wrld : g.y0Wrld - g.y1Wrld;
    const double S = p * p + q * q;
    if (!(S > 0.0))
        return false;
    const double scale = std::sqrt((U * U + V * V) / S);
    // Coinciding world points would give no rotation at all.
    if (!(scale > 0.0))
        return false;
    g.ScaleX = g.ScaleY = scale;
    g.Sin = (U * q - V * p) / (S * scale);
    g.Cos = (U * p + V * q) / (S * scale);
    return true;
}

// The status text of the new state; a tablet switched on while an input
// mode waits for points is polled from now on, not only after the next
// change of mode.
void ShowOnOrNot()
{
    StatusBarTextIdKeep(gOptnDigi.Active ? kTxtOn : kTxtNotOn);
    if (gOptnDigi.Active)
        DigiFollowOpMode(gModes.CurOpMode);
}

} // namespace

void CalibrateDigitizer()
{
    StatusBarTextIdKeep(kTxtCalibrating);
    gOptnDigi.Active = 0;
    DigiData& g = gDigiData;
    const Legs l{double(g.x2) - g.x1, double(g.y2) - g.y1, double(g.x0) - g.x1, double(g.y0) - g.y1};
    const double L = std::hypot(l.a, l.c) * std::hypot(l.b, l.d);
    if (L == 0.0 || l.a == 0.0 || l.d == 0.0)
        return Fail(kTxtDegenerate);
    // Either way off the right angle is a warning.
    if (std::fabs(l.a * l.b + l.c * l.d) / L > kMaxLegCos)
        MessageDlogTxt(kTxtNotPerpendicular);
    RotationFromLegs(l);
    const double Lx = l.a * g.Cos + l.c * g.Sin;
    const double Ly = l.d * g.Cos - l.b * g.Sin;
    if (std::fabs(Lx) < kMinLegX || std::fabs(Ly) < kMinLegY)
        return Fail(kTxtLegsTooShort);
    if (g.y2Wrld == g.y1Wrld && g.x1Wrld == g.x0Wrld) {
        g.ScaleX = (g.x2Wrld - g.x1Wrld) / Lx;
        g.ScaleY = (g.y0Wrld - g.y1Wrld) / Ly;
        if (std::fabs(g.ScaleX) < kVanishingScale || std::fabs(g.ScaleY) < kVanishingScale)
            MessageDlogTxt(kTxtScaleVanishes);
    } else {
        MessageDlogTxt(kTxtWorldTurned);
        if (!SimilarityFromLeg(l))
            return Fail(kTxtDegenerate);
    }
    gOptnDigi.Active = 1;
}

void DigiToggle()
{
    if (gOptnDigi.Active) {
        DigiStop();
        StatusBarTextIdKeep(kTxtOff);
        return;
    }
    if (DigiOpen() == 0)
        CalibrateDigitizer();
    ShowOnOrNot();
    if (gOptnDigi.Active)
        MessageDlogTxt(kTxtSwitchedOn);
}

void DigiCalibrateCmd()
{
    if (!gOptnDigi.Active && DigiOpen() != 0)
        return;
    if (DigiAskRefPoints() == 0)
        CalibrateDigitizer();
    ShowOnOrNot();
}
