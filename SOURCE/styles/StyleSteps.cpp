// The step calculation of a style: the extremes of the counted values,
// automatic equal (or quadratic) steps or the bounds written in the
// labels fitted to the data, and the legend text of a bound.
#include "SOURCE/styles/Style.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/Dbf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Day numbers of dates count from 1 January 1970; the table engine's
// day numbers convert them.
int32_t Day1970()
{
    return dbfdayno("19700101");
}

// A date "DD.MM.YY" or "DD.MM.YYYY" as its day number; 0 when invalid.
float DateValue(const char* text)
{
    int d = 0, m = 0, y = 0;
    if (std::sscanf(text, "%d.%d.%d", &d, &m, &y) != 3 || m < 1 || m > 12 || d < 1 || d > 31)
        return 0;
    if (y < 100)
        y += y < 50 ? 2000 : 1900;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", y, m, d);
    return float(dbfdayno(digits) - Day1970());
}

// The text of label i before its ":".
std::string LabelHead(const std::array<char, STYLE_LABEL_LEN>& label)
{
    std::string text(label.data(), strnlen(label.data(), label.size()));
    return text.substr(0, text.find(':'));
}

} // namespace

int CStyle::CalcSteps()
{
    if (mTextValues)
        return 0;
    const float oldMax = mMaximum, oldMin = mMinimum;
    mMaximum = -1e20f;
    mMinimum = 1e20f;
    mZeroClass = 0;
    float overallMax = -1e20f, overallMin = 1e20f;
    const int32_t count = MngrCount();
    if (count >= mAlloCount)
        FatalError("MaxCount < mAlloCount", count, __FILE__, __LINE__);
    if (!HasValArr())
        FatalError("mValArr", 0, __FILE__, __LINE__);
    const CKyxObjArr* mngr = count > 0 ? gNetzMngr->Obj(uint16_t(mMngrIndex)) : nullptr;
    const bool skipHidden = IsColorKind() || !gOptnGraf.ShowHiddenObjectsGrey;
    bool zeroSeen = false;
    for (int32_t arrNo = 1; arrNo <= count; ++arrNo) {
        if (arrNo % STYLE_PROGRESS_EVERY == 0)
            StatusProgress(0, 0, arrNo / 2, count, "%s %s", GetStr1(2495), mName);
        if (IsExcluded(arrNo))
            continue;
        const CCoreGraficObj* obj = mngr->GetObj(arrNo);
        if (skipHidden && (!obj || obj->IsInactive()))
            continue;
        const float v = ValArr()[arrNo];
        overallMax = std::max(overallMax, v);
        overallMin = std::min(overallMin, v);
        if (v != 0 || (mFlags & STYLE_ZEROVALUES)) {
            mMaximum = std::max(mMaximum, v);
            mMinimum = std::min(mMinimum, v);
        } else {
            zeroSeen = true;
        }
    }
    if (mMaximum < mMinimum)
        mMaximum = mMinimum = 0;
    if (overallMax < overallMin)
        overallMax = overallMin = 0;
    mZeroClass = zeroSeen && mMinimum > 0.1f ? 1 : 0;
    if (mAutoSteps && StepCount() > 0)
        CalcAutoBounds(overallMax, overallMin);
    else if (!mAutoSteps)
        CalcManualBounds(overallMax, overallMin);
    return mMaximum != oldMax || mMinimum != oldMin ? 1 : 0;
}

void CStyle::CalcAutoBounds(float overallMax, float overallMin)
{
    const bool ascending = (mFlags & STYLE_ASCENDING) != 0;
    if (ascending)
        std::swap(mMaximum, mMinimum);
    const int steps = std::clamp(StepCount(), 2, MAX_STYLE_STEPS);
    const float width = (mMaximum - mMinimum) / float(steps - mZeroClass);
    // With a zero class the last step runs from the smallest non-zero
    // value down to 0 and holds the zero values.
    if (mZeroClass)
        mMinimum = 0;
    // Quadratic spacing squares each bound and scales it back by the
    // largest value; a largest value of 0 leaves the bounds as they are.
    const float largest = std::max(std::fabs(mMaximum), std::fabs(mMinimum));
    for (int i = 0; i <= steps; ++i) {
        if (i < MAX_STYLE_STEPS)
            ClearStepUsed(i);
        float bound = mMaximum - float(i) * width;
        if ((mFlags & STYLE_QUADRATIC) && largest > 0)
            bound = bound * bound / largest;
        mStepBounds[size_t(i)] = bound;
    }
    mStepBounds[0] = ascending ? overallMin : overallMax;
    mStepBounds[size_t(steps)] = ascending ? overallMax : overallMin;
}

void CStyle::CalcManualBounds(float overallMax, float overallMin)
{
    const int steps = std::clamp(StepCount(), 1, MAX_STYLE_STEPS);
    std::array<bool, MAX_STYLE_STEPS + 1> blank{};
    for (int i = 0; i <= steps; ++i) {
        if (i < MAX_STYLE_STEPS)
            ClearStepUsed(i);
        const std::string head = LabelHead(mLabels[size_t(i)]);
        blank[size_t(i)] = IsBlankStr(head.c_str()) != 0;
        mStepBounds[size_t(i)] = mDateValues ? DateValue(head.c_str()) : float(std::atof(head.c_str()));
    }
    const bool ascending = (mFlags & STYLE_ASCENDING) != 0;
    const size_t hi = ascending ? size_t(steps) : 0, lo = ascending ? 0 : size_t(steps);
    const size_t hiInner = ascending ? hi - 1 : 1, loInner = ascending ? 1 : lo - 1;
    if (IsShaded()) {
        if (overallMax > mStepBounds[hi])
            mStepBounds[hi] = overallMax;
        if (overallMin < mStepBounds[lo] || blank[lo])
            mStepBounds[lo] = overallMin;
    } else {
        mStepBounds[hi] = std::max(overallMax, mStepBounds[hiInner]);
        mStepBounds[lo] = std::min(overallMin, mStepBounds[loInner]);
    }
    // Blank inner labels: evenly spaced between the given neighbours.
    for (int i = 1; i < steps;) {
        if (!blank[size_t(i)]) {
            ++i;
            continue;
        }
        int end = i;
        while (end < steps && blank[size_t(end)])
            ++end;
        const float from = mStepBounds[size_t(i - 1)], to = mStepBounds[size_t(end)];
        const int gaps = end - i + 1;
        for (int j = i; j < end; ++j)
            mStepBounds[size_t(j)] = from + (to - from) * float(j - i + 1) / float(gaps);
        i = end;
    }
}

const char* CStyle::LabelText(int index, char* buf, size_t size) const
{
    const auto& label = mLabels[size_t(std::clamp(index, 0, MAX_STYLE_STEPS))];
    const std::string text(label.data(), strnlen(label.data(), label.size()));
    const size_t colon = text.find(':');
    const float bound = mStepBounds[size_t(std::clamp(index, 0, MAX_STYLE_STEPS))];
    if (!mAutoSteps && colon != std::string::npos) {
        std::snprintf(buf, size, "%s", text.c_str() + colon + 1);
    } else if (mTextValues) {
        std::snprintf(buf, size, "%s", text.c_str());
    } else if (mDateValues) {
        char date[9] = {};
        dbfdatestr(int32_t(std::lround(bound)) + Day1970(), date);
        std::snprintf(buf, size, "%.2s.%.2s.%.2s", date + 6, date + 4, date + 2);
    } else {
        std::snprintf(buf, size, mNumFormat, double(bound));
    }
    TrimBlanks(buf);
    OemUmlautsToAnsi(buf);
    return buf;
}
