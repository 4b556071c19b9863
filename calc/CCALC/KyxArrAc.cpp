// The checked element access of the array views.
#include "calc/CCALC/KyxArrAc.h"

#include "calc/CCALC/SolverCommon.h"

#include "SOURCE/base/Assert.h"

#include <cstring>

namespace {

// The reports name this header and the lines of its two checks.
constexpr const char* kSrc = "KyxArrAc";
constexpr int kLineTypedNeg = 59;
constexpr int kLineTypedHigh = 60;
constexpr int kLineRecNeg = 77;
constexpr int kLineRecHigh = 78;

} // namespace

template <class T>
T* CArrAcc<T>::At(int32_t i)
{
    static T dummy{};
    // A bad index would let the run finish on scratch values; the kernel's
    // failure flag makes the completion file report the error.
    if (i < 0 || i >= mCount || !mData)
        gBerCom.errorFlag = 1;
    if (i < 0) {
        ReportInternalError("i >= 0", i, mName, kSrc, kLineTypedNeg);
        dummy = T{};
        return &dummy;
    }
    if (i >= mCount || !mData) {
        ReportInternalError("i < mCount", i, mName, kSrc, kLineTypedHigh);
        dummy = T{};
        return &dummy;
    }
    return mData + i;
}

template struct CArrAcc<float>;
template struct CArrAcc<double>;
template struct CArrAcc<int16_t>;
template struct CArrAcc<int32_t>;

char* CArrAccRec::At(int32_t i)
{
    static char dummy[kArrAccRecDummySize];
    std::memset(dummy, 0, sizeof dummy);
    if (i < 0 || i >= mCount || !mData || mElemSize <= 0 || mElemSize > kArrAccRecDummySize)
        gBerCom.errorFlag = 1;
    if (i < 0) {
        ReportInternalError("i >= 0", i, mName, kSrc, kLineRecNeg);
        return dummy;
    }
    if (i >= mCount || !mData || mElemSize <= 0 || mElemSize > kArrAccRecDummySize) {
        ReportInternalError("i < mCount", i, mName, kSrc, kLineRecHigh);
        return dummy;
    }
    return static_cast<char*>(mData) + int64_t(i) * mElemSize;
}
