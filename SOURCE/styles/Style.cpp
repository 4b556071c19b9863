// The display style base: value array, stored values, steps of values and
// applying a step's attribute to one object.
#include "SOURCE/styles/Style.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cmath>
#include <new>

namespace {

// Floats in the 8 extra bytes behind the values.
constexpr int32_t kExtraFloats = 2;

int32_t MngrCount(int16_t mngrIndex)
{
    if (!gNetzMngr)
        return 0;
    const CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(mngrIndex));
    return mngr ? mngr->mCount : 0;
}

} // namespace

int CStyle::IsUsable(int /*quiet*/)
{
    return mUsable;
}

int CStyle::IsExcluded(int32_t /*arrNo*/)
{
    return 0;
}

int CStyle::AllocValArr()
{
    const int32_t count = MngrCount(mMngrIndex) + 50;
    try {
        mValArr.resize(size_t(count + kExtraFloats));
    } catch (const std::bad_alloc&) {
        mAlloCount = 0;
        return 1;
    }
    mAlloCount = count;
    return 0;
}

void CStyle::SetVal(int32_t arrNo, float value)
{
    if (arrNo < 0 || arrNo >= mAlloCount)
        FatalError("ArrNo < mAlloCount", arrNo, __FILE__, __LINE__);
    if (value == 0 && mZeroDefaultSet)
        value = mZeroDefault;
    if ((mFlags & STYLE_ABSVALUES) && value < 0)
        value = std::fabs(value);
    mValArr[size_t(arrNo)] = value;
}

int CStyle::StepOfValue(float value) const
{
    const bool ascending = (mFlags & STYLE_ASCENDING) != 0;
    for (int i = 0; i < mStepCount; ++i) {
        const float bound = mStepBounds[size_t(i + 1)];
        if (ascending ? value <= bound : bound <= value)
            return i;
    }
    return mStepCount - 1;
}

int CStyle::StepOfObj(int32_t arrNo) const
{
    if (mValArr.empty())
        FatalError("mValArr", 0, __FILE__, __LINE__);
    if (arrNo < 0 || arrNo >= mAlloCount)
        FatalError("ArrNo < mAlloCount", arrNo, __FILE__, __LINE__);
    return StepOfValue(mValArr[size_t(arrNo)]);
}

int CStyle::ApplyObj(CCoreGraficObj* obj, int32_t arrNo)
{
    if (const int excluded = IsExcluded(arrNo))
        return excluded;
    const int step = StepOfObj(arrNo);
    mStepUsed[size_t(step)].store(1, std::memory_order_relaxed);
    ApplyValue(obj, mStepAttribs[size_t(step)]);
    return 0;
}
