// The pump-type catalogue: the least-squares fit of the characteristic
// curve, the curve as a chart line, the chart of the list dialog and the
// units of a new record.
//
// The fit solves the normal equations of H = k0 + k1 l + k2 l^2 over the
// relative flows l = Q / Qmax by their Cholesky factors; a curve that would
// rise at Q = 0 (c1 < 0) is fitted again without the linear term.
#include "SOURCE/catalogs/PumpListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTxtZero = 1594;
constexpr int kTxtNegative = 1595;
constexpr int kTxtRising = 1596;
constexpr int kTxtTooFew = 1598;
constexpr int kTxtSingular = 1599;
constexpr int kTxtNoC2 = 3103;
constexpr int kTxtNegCoeff = 3252;
constexpr int kTxtStop = 214;
constexpr int kTxtGoOn = 215;
constexpr double kEmpty = 0.0001;
constexpr double kSingular = 0.0001;
constexpr int kCurveSteps = 100;
constexpr int kColorLtBlue = 12;
constexpr int kUnitsBarM3h = 1;
constexpr int kUnitsBarLs = 3;

constexpr PumpUnits kUnits[] = {
    {"bar", 1.0, "m3/h", 1.0},
    {"bar", 1.0, "m3/h", 1.0},
    {"m", 10.193679918450561, "l/s", 0.2777777777777778},
    {"bar", 1.0, "l/s", 0.2777777777777778},
};

struct Point {
    double H;
    double Q;
};

bool IsEmpty(const Point& p)
{
    return p.H <= kEmpty && p.Q <= kEmpty;
}

// The state of one fit: the warnings passed and how they are answered.
class CFit {
public:
    CFit(int Silent) : mSilent(Silent) {}
    // A warning: false when the fit ends here.
    bool Warn(int TextNo)
    {
        mWarned = true;
        if (mSilent)
            return false;
        return Ask4Dlog(GetStr1(kTxtStop), GetStr2(kTxtGoOn), nullptr, nullptr, "%s", GetStr3(TextNo)) == 0;
    }
    // False (the fit ends) when v is 0.
    bool NonZero(double v) const
    {
        if (v != 0)
            return true;
        if (!mSilent)
            MessageDlogTxt(kTxtZero);
        return false;
    }
    bool Warned() const { return mWarned; }
    int Silent() const { return mSilent; }

private:
    int mSilent;
    bool mWarned = false;
};

// Checks the points; false when the fit ends. n and Qmax of the non-empty
// points.
bool CheckPoints(const std::vector<Point>& pts, CFit& fit, int& n, double& Qmax)
{
    n = 0;
    Qmax = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point& p = pts[i];
        if ((p.H < 0 || p.Q < 0) && !fit.Warn(kTxtNegative))
            return false;
        if (IsEmpty(p))
            continue;
        ++n;
        Qmax = std::max(Qmax, p.Q);
        for (size_t j = i + 1; j < pts.size(); ++j) {
            if (!IsEmpty(pts[j]) && pts[j].Q > p.Q && pts[j].H > p.H) {
                if (!fit.Warn(kTxtRising))
                    return false;
                break;
            }
        }
    }
    return n >= 3 || fit.Warn(kTxtTooFew);
}

struct Coeffs {
    double H0 = 0;
    double c1 = 0;
    double c2 = 0;
};

// Steps 3 to 6 of the fit; false when it ends before coefficients exist.
bool FitParabola(const std::vector<Point>& pts, int n, double Qmax, CFit& fit, Coeffs& c)
{
    if (!fit.NonZero(Qmax))
        return false;
    double S1 = 0, S2 = 0, S3 = 0, S4 = 0, T0 = 0, T1 = 0, T2 = 0;
    for (const Point& p : pts) {
        if (IsEmpty(p))
            continue;
        const double l = p.Q / Qmax;
        S1 += l;
        S2 += l * l;
        S3 += l * l * l;
        S4 += l * l * l * l;
        T0 += p.H;
        T1 += p.H * l;
        T2 += p.H * l * l;
    }
    const double r00 = std::sqrt(double(n));
    if (!fit.NonZero(r00))
        return false;
    const double a = S1 / r00, b = S2 / r00;
    if (S2 - a * a < kSingular && !fit.Warn(kTxtSingular))
        return false;
    const double r11 = std::sqrt(std::max(0.0, S2 - a * a));
    if (!fit.NonZero(r11))
        return false;
    const double v = (S3 - b * a) / r11;
    if (S4 - b * b - v * v < kSingular && !fit.Warn(kTxtSingular))
        return false;
    const double r22 = std::sqrt(std::max(0.0, S4 - b * b - v * v));
    if (!fit.NonZero(r22))
        return false;
    const double y0 = T0 / r00;
    const double y1 = (T1 - y0 * a) / r11;
    const double k2 = ((T2 - y0 * b - y1 * v) / r22) / r22;
    const double k1 = (y1 - k2 * v) / r11;
    const double k0 = (y0 - k1 * a - k2 * b) / r00;
    if (!fit.NonZero(k0) || !fit.NonZero(Qmax) || !fit.NonZero(Qmax * Qmax))
        return false;
    c = {k0, -k1 / Qmax, -k2 / (Qmax * Qmax)};
    return true;
}

// The fit without the linear term.
void RefitWithoutC1(const std::vector<Point>& pts, int n, Coeffs& c)
{
    double L = 0, I = 0, M = 0, J = 0;
    for (const Point& p : pts) {
        if (IsEmpty(p))
            continue;
        const double q2 = p.Q * p.Q;
        L += q2;
        I += q2 * q2;
        M += p.H;
        J += p.H * q2;
    }
    const double K = n;
    const double D = K * I - L * L;
    c.c1 = 0;
    if (D == 0)
        return; // all flows alike: H0 and c2 stay as the full fit gave them
    c.H0 = (I * M - L * J) / D;
    c.c2 = -(K * J - M * L) / D;
}

} // namespace

const PumpUnits& PumpUnitsOf(int Index)
{
    return Index >= 0 && Index < 4 ? kUnits[Index] : kUnits[0];
}

CPumpListDlog::CPumpListDlog() : CDbfDlog(PUMPTYPE_TABLE, DBFDLG_CHART)
{
    mEditDlgResID = PUMPTYPE_DLG_RES;
}

CPumpListDlog::~CPumpListDlog() = default;

void CPumpListDlog::InitNewRec(int32_t rec)
{
    if (!mDB || mDB->ReadRec(rec) < 0)
        return;
    const bool litres = gNetzMngr && gNetzMngr->GenData()->USELPERSEC != 0;
    mDB->PutDouble(PUMPFLD_UNITS, litres ? kUnitsBarLs : kUnitsBarM3h);
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

int CPumpListDlog::FitCurve(WINDOW win, int Silent)
{
    std::vector<Point> pts(PUMP_POINTS);
    for (int i = 0; i < PUMP_POINTS; ++i) {
        const int h = PumpHeadFld(i);
        if (win != NULL_WIN)
            pts[size_t(i)] = {mVals[size_t(h)], mVals[size_t(h + 1)]};
        else if (mDB)
            pts[size_t(i)] = {mDB->GetDouble(int16_t(h)), mDB->GetDouble(int16_t(h + 1))};
    }
    CFit fit(Silent);
    int n = 0;
    double Qmax = 0;
    Coeffs c;
    if (!CheckPoints(pts, fit, n, Qmax) || !FitParabola(pts, n, Qmax, fit, c))
        return -1;
    if (c.c1 < 0)
        RefitWithoutC1(pts, n, c);
    mVals[PUMPFLD_H0] = c.H0;
    mVals[PUMPFLD_C1] = c.c1;
    mVals[PUMPFLD_C2] = c.c2;
    if (c.c2 == 0) {
        if (!Silent)
            MessageDlogTxt(kTxtNoC2);
        return -1;
    }
    if (c.H0 < 0 || c.c1 < 0 || c.c2 < 0) {
        if (!Silent)
            MessageDlogTxt(kTxtNegCoeff);
        return -1;
    }
    return fit.Warned() ? -1 : 0;
}

void CPumpListDlog::DrawPumpCurve(WINDOW win, CChartLine* Line, double HeadFactor, double FlowFactor)
{
    const auto value = [&](int f) {
        return win != NULL_WIN ? mVals[size_t(f)] : (mDB ? mDB->GetDouble(int16_t(f)) : 0.0);
    };
    double Qmax = 0;
    for (int i = 0; i < PUMP_POINTS; ++i)
        Qmax = std::max(Qmax, value(PumpHeadFld(i) + 1));
    const double H0 = value(PUMPFLD_H0), c1 = value(PUMPFLD_C1), c2 = value(PUMPFLD_C2);
    Line->Clear();
    if (H0 == 0 && c1 == 0 && c2 == 0)
        return;
    const double step = 2 * Qmax / kCurveSteps;
    bool negative = false;
    for (int i = 0; i < kCurveSteps; ++i) {
        const double Q = i * step;
        const double H = H0 - c1 * Q - c2 * Q * Q;
        if (H < 0) {
            negative = true;
            break;
        }
        (void)Line->AddPoint(float(FlowFactor * Q), float(HeadFactor * H), 0, 0);
    }
    if (!negative || c2 == 0)
        return;
    const double root = std::sqrt(c1 * c1 + 4 * c2 * H0);
    if (c1 <= root)
        (void)Line->AddPoint(float(FlowFactor * (root - c1) / (2 * c2)), 0, 0, 0);
}

void CPumpListDlog::DrawRecChart(CCoreChart* chart)
{
    CChartLine* line = chart && chart->mChartCount > 0 ? chart->Line(0) : nullptr;
    if (!line) {
        AssertFailed("chartLine = myChart->Line(0)", __FILE__, __LINE__);
        return;
    }
    chart->mYFormat = "%0.2f";
    chart->mXFormat = "%0.f";
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    const PumpUnits& u = PumpUnitsOf(mDB->GetInt(PUMPFLD_UNITS));
    std::snprintf(chart->mYTitle, sizeof chart->mYTitle, "%s", u.Head);
    std::snprintf(chart->mXTitle, sizeof chart->mXTitle, "%s", u.Flow);
    line->mDef.Color = kColorLtBlue;
    DrawPumpCurve(NULL_WIN, line, u.HeadFactor, u.FlowFactor);
    chart->Draw();
}
