// The style jobs over a manager's objects: field values from the cache
// arrays, and applying a style's attributes.
#include "SOURCE/tables/CachedFldThreads.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace {

CKyxObjArr* Mngr(int16_t mngrIndex)
{
    if (!gNetzMngr || mngrIndex < 1 || mngrIndex > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[size_t(mngrIndex)];
}

template <typename T>
constexpr bool ElemTypFits(int typ)
{
    if constexpr (std::is_same_v<T, int16_t>)
        return typ == TYPSHORT;
    else if constexpr (std::is_same_v<T, int32_t>)
        return typ == TYPLONG;
    else if constexpr (std::is_same_v<T, float>)
        return typ == TYPFLOAT;
    else
        return typ == TYPDOUBLE || typ == TYPLDOUBLE;
}

// Printed with the field's format and read back.
constexpr size_t kValueText = 256;

} // namespace

template <typename T>
CUpdateAllDBVirStylesThread<T>::CUpdateAllDBVirStylesThread(int16_t mngrIndex, const CFldRef& fldRef, CStyle* style)
    : CZOLVEXDividedGrafObjThread(mngrIndex), mFldRef(fldRef), mStyle(style)
{
}

template <typename T>
CZOLVEXThread* CUpdateAllDBVirStylesThread<T>::Clone() const
{
    return new (std::nothrow) CUpdateAllDBVirStylesThread<T>(*this);
}

template <typename T>
int CUpdateAllDBVirStylesThread<T>::CanRun()
{
    CKyxObjArr* mngr = Mngr(mMngrIndex);
    mDb = mngr ? mngr->DB() : nullptr;
    mArr = nullptr;
    if (!mDb || !mStyle)
        return 0;
    const int typ = mDb->SizeTyp(mFldRef.FldNo());
    void* arr = mDb->CacheArr(mFldRef, typ, 0);
    if (!arr) {
        TraceMsg(0, "Style values of field %s: the field has no cached values\n", mFldRef.Name());
        return 0;
    }
    if (!ElemTypFits<T>(typ)) {
        InternalError("SizeTyp fits the job's element type", typ, __FILE__, __LINE__);
        return 0;
    }
    mArr = static_cast<const T*>(arr);
    mArrCount = mDb->ArrRecCount();
    if (mngr->mCount > mArrCount)
        TraceMsg(0, "Style values of field %s: only %d of %d objects have cached values\n", mFldRef.Name(),
                 mArrCount, mngr->mCount);
    return 1;
}

template <typename T>
void CUpdateAllDBVirStylesThread<T>::Run()
{
    if (!mArr && !CanRun())
        return;
    const CKyxObjArr* mngr = Mngr(mMngrIndex);
    if (!mngr)
        return;
    const int16_t no = mFldRef.FldNo();
    const int32_t last = std::min({mLast, mngr->mCount, mArrCount});
    for (int32_t n = std::max(mFirst, 1); n <= last; ++n) {
        char text[kValueText] = "";
        const double value = std::atof(mDb->FormatFldVal(no, static_cast<double>(mArr[n - 1]), text));
        mStyle->SetVal(n, CStyle::ObjHasNoValue(mngr->GetObj(n)) ? 0.0f : static_cast<float>(value));
    }
}

template class CUpdateAllDBVirStylesThread<int16_t>;
template class CUpdateAllDBVirStylesThread<int32_t>;
template class CUpdateAllDBVirStylesThread<float>;
template class CUpdateAllDBVirStylesThread<double>;

std::unique_ptr<CZOLVEXDividedGrafObjThread> NewUpdateAllDBVirStylesThread(int sizeTyp, int16_t mngrIndex,
                                                                           const CFldRef& fldRef, CStyle* style)
{
    switch (sizeTyp) {
    case TYPSHORT: return std::make_unique<CUpdateAllDBVirStylesThread<int16_t>>(mngrIndex, fldRef, style);
    case TYPLONG: return std::make_unique<CUpdateAllDBVirStylesThread<int32_t>>(mngrIndex, fldRef, style);
    case TYPFLOAT: return std::make_unique<CUpdateAllDBVirStylesThread<float>>(mngrIndex, fldRef, style);
    case TYPDOUBLE:
    case TYPLDOUBLE: return std::make_unique<CUpdateAllDBVirStylesThread<double>>(mngrIndex, fldRef, style);
    default: return nullptr;
    }
}

CSetAllAttribsThread::CSetAllAttribsThread(int16_t mngrIndex, CStyle* style)
    : CZOLVEXDividedGrafObjThread(mngrIndex), mStyle(style)
{
}

CZOLVEXThread* CSetAllAttribsThread::Clone() const
{
    return new (std::nothrow) CSetAllAttribsThread(*this);
}

void CSetAllAttribsThread::Run()
{
    const CKyxObjArr* mngr = Mngr(mMngrIndex);
    if (!mngr || !mStyle)
        return;
    const int32_t last = std::min(mLast, mngr->mCount);
    for (int32_t n = std::max(mFirst, 1); n <= last; ++n)
        if (CCoreGraficObj* obj = mngr->GetObj(n))
            mStyle->ApplyObj(obj, n);
}
