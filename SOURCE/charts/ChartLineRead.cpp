// Chart lines: reading the points through the scale, absolute and mirror
// modes, sorting, the legend test, the label formats and the automatic
// scale.
#include "SOURCE/charts/ChartLine.h"

#include "SOURCE/base/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool CChartLine::IndexOk(int i) const
{
    if (i >= 0 && i < mCount)
        return true;
    AssertFailed("i >= 0 && i < mCount", __FILE__, __LINE__);
    return false;
}

int CChartLine::IsBreak(int i) const
{
    return IndexOk(i) ? mVals[size_t(i)].IsBreak : 0;
}

const char* CChartLine::Text(int i) const
{
    return IndexOk(i) ? mVals[size_t(i)].text : "";
}

uint32_t CChartLine::ArrNo(int i) const
{
    return IndexOk(i) ? mVals[size_t(i)].ArrNo : 0;
}

// The point whose x a mirrored point i shows (-1: its own x mirrored
// about the mirror point, see GetX).
int CChartLine::MirroredIndex(int i) const
{
    const int m = mDef.MirrorNo;
    if (m != 0 && mCount >= m)
        return i == m || i == m + 1 ? m - 1 : i >= m ? -1 : i;
    const int e = mCount % 2 == 0 ? 1 : 0;
    if (i < mCount / 2 || (e == 0 && i == mCount / 2))
        return i;
    return mCount - i - e;
}

float CChartLine::GetX(int i) const
{
    if (!IndexOk(i))
        return 0;
    if (!mDef.Mirror)
        return mVals[size_t(i)].x;
    const int j = MirroredIndex(i);
    if (j >= 0)
        return mVals[size_t(j)].x;
    const float pivot = mVals[size_t(mDef.MirrorNo - 1)].x;
    return 2 * pivot - mVals[size_t(i)].x;
}

float CChartLine::GetXMid(int i) const
{
    const float x = GetX(i);
    if (i >= 0 && i + 1 < mCount && mVals[size_t(i + 1)].IsBreak == 2)
        return (x + GetX(i + 1)) / 2;
    return x;
}

float CChartLine::GetY(int i, int raw) const
{
    if (!IndexOk(i))
        return 0;
    const float y = mVals[size_t(i)].y;
    if (raw)
        return y;
    const float v = float(y * CurScale());
    return mDef.Absolute ? std::fabs(v) : v;
}

float CChartLine::GetY2(int i) const
{
    if (!IndexOk(i))
        return 0;
    const float v = float(mVals[size_t(i)].y2 * CurScale());
    return mDef.Absolute ? std::fabs(v) : v;
}

float CChartLine::GetXMax() const
{
    if (!mDef.Mirror || mCount <= 1)
        return mXMax;
    const int m = mDef.MirrorNo;
    if (m != 0 && mCount >= m)
        return mVals[size_t(m - 1)].x;
    const int e = mCount % 2 == 0 ? 1 : 0;
    return mVals[size_t(mCount / 2 - e)].x;
}

float CChartLine::GetYMax() const
{
    const double s = CurScale();
    if (mDef.Absolute)
        return float(std::max(std::fabs(mYMin * s), std::fabs(mYMax * s)));
    return float(mYMax * s);
}

float CChartLine::GetYMin(int notAboveZero) const
{
    const double s = CurScale();
    if (mDef.Absolute)
        return float(std::min(std::fabs(mYMin * s), std::fabs(mYMax * s)));
    const float v = float(mYMin * s);
    return notAboveZero && v > 0 ? 0.0f : v;
}

double CChartLine::CurScale() const
{
    if (mCurScale == 0) {
        AssertFailed("mCurScale", __FILE__, __LINE__);
        return 1.0;
    }
    return mCurScale;
}

void CChartLine::SortX()
{
    std::sort(mVals.begin(), mVals.begin() + mCount,
              [](const CHARTLINETYPE& a, const CHARTLINETYPE& b) { return a.x - b.x < 0; });
}

int CChartLine::IsInLegend() const
{
    return mName[0] && mDef.Do && !mDef.NoLegend && mDef.Typ != NOCHART ? 1 : 0;
}

int CChartLine::ValPrecision() const
{
    const char* dot = std::strchr(mValFormat, '.');
    return dot ? std::atoi(dot + 1) : 0;
}

void CChartLine::SetAxisFormat(float low, float high)
{
    const int precision = ValPrecision();
    for (int i = 0; i <= precision; ++i) {
        const double v = std::pow(10.0, i);
        // A step of a hundredth of the range that shows at least one unit
        // of the last decimal.
        if (std::floor(v * (double(high) - low) / 100) >= 1) {
            std::snprintf(mAxisFormat, sizeof mAxisFormat, "%%.%dlf", i);
            return;
        }
    }
}

void CChartLine::AutoScale(float refMin, float refMax)
{
    if (mDef.FixScale != 0)
        return;
    const double top = std::max(1.5 * refMax, 0.0);
    const double bottom = std::min(double(refMin), 0.0);
    const double up = mYMax > 0 ? top / mYMax : 0;
    const double down = mYMin < 0 ? bottom / mYMin : 0;
    const double target = top - bottom;
    const double own = std::max(double(mYMax), 0.0) - std::min(double(mYMin), 0.0);
    double ratio = 1;
    if (target != 0 && own != 0)
        ratio = target / own;
    else if (up != 0)
        ratio = up;
    else if (down != 0)
        ratio = down;
    double scale = 1e20;
    while (scale > ratio && scale > 1e-20)
        scale /= 10;
    mCurScale = scale;
}
