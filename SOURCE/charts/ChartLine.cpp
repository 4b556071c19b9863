// Chart lines: the points of one series with their ranges, texts and
// scale.
#include "SOURCE/charts/ChartLine.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

CChartLine::CChartLine(int typ, int color, int width)
{
    mDef.Typ = typ;
    mDef.Color = color;
    mDef.Width = width;
    ResetRanges();
}

void CChartLine::Clear()
{
    mVals.clear();
    mVals.shrink_to_fit();
    mCount = 0;
    ResetRanges();
}

void CChartLine::ResetRanges()
{
    mXMin = mXMax = mYMax = 0;
    mYMin = 1e20f;
}

int CChartLine::AddPoint(float x, float y, int flag, float y2)
{
    if (std::fabs(x) > 1e20f || std::fabs(y) > 1e36f)
        return -1;
    CHARTLINETYPE p;
    p.x = x;
    p.y = y;
    p.y2 = y2;
    p.IsBreak = int16_t(flag);
    const size_t len = std::strlen(mValFormat);
    const bool floatFormat = len > 0 && mValFormat[len - 1] == 'f';
    char text[64] = {};
    std::snprintf(text, sizeof text, floatFormat ? mValFormat : "%f", double(y));
    // The point keeps at most 31 characters of its text.
    std::memcpy(p.text, text, sizeof p.text - 1);
    OemUmlautsToAnsi(TrimBlanks(p.text));
    try {
        mVals.push_back(p);
    } catch (const std::bad_alloc&) {
        InternalError("! _fTryRealloc((void **)&mVals, (size_t)mAlloCount * sizeof(CHARTLINETYPE))", mCount + 1,
                      __FILE__, __LINE__);
        return -1;
    }
    ++mCount;
    mXMin = std::min(mXMin, x);
    mXMax = std::max(mXMax, x);
    if (flag == 0) {
        mYMin = std::min(mYMin, y);
        mYMax = std::max(mYMax, y);
    }
    return 0;
}

int CChartLine::IsBreak(int i) const
{
    if (i < 0 || i >= mCount) {
        AssertFailed("i >= 0 && i < mCount", __FILE__, __LINE__);
        return 0;
    }
    return mVals[size_t(i)].IsBreak;
}

const char* CChartLine::Text(int i) const
{
    if (i < 0 || i >= mCount) {
        AssertFailed("i >= 0 && i < mCount", __FILE__, __LINE__);
        return "";
    }
    return mVals[size_t(i)].text;
}

float CChartLine::GetX(int i) const
{
    if (i < 0 || i >= mCount) {
        AssertFailed("i >= 0 && i < mCount", __FILE__, __LINE__);
        return 0;
    }
    return mVals[size_t(i)].x;
}

float CChartLine::GetY(int i, int raw) const
{
    if (i < 0 || i >= mCount) {
        AssertFailed("i >= 0 && i < mCount", __FILE__, __LINE__);
        return 0;
    }
    const float y = mVals[size_t(i)].y;
    return raw ? y : float(y * CurScale());
}

float CChartLine::GetYMin(int notAboveZero) const
{
    const float v = float(mYMin * CurScale());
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
