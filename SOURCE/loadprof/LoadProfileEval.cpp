// The load-profile evaluation context and the guarded arrays of the
// balancing run.
#include "SOURCE/loadprof/LoadProfileEval.h"

#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/loadprof/ConsumptionAreaRun.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/netmodel/MediaPredicates.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTxtAllocFailed = 1218;

} // namespace

CAbverArr::~CAbverArr()
{
    AbverFree(*this);
}

CAbverArr::CAbverArr(const CAbverArr& Other)
{
    *this = Other;
}

CAbverArr& CAbverArr::operator=(const CAbverArr& Other)
{
    if (this == &Other)
        return *this;
    AbverFree(*this);
    if (Other.mData && _fTryAllocGuarded(&mData, Other.mBytes)) {
        std::memcpy(mData, Other.mData, Other.mBytes);
        mBytes = Other.mBytes;
    }
    return *this;
}

int AbverAlloc(CAbverArr& Slot, long Count, size_t Size, int Caller)
{
    AbverFree(Slot);
    const size_t bytes = size_t(Count < 0 ? 0 : Count + 1) * Size;
    if (bytes == 0 || !_fTryAllocGuarded(&Slot.mData, bytes)) {
        Slot.mData = nullptr;
        TraceMsg(0, "Abver Alloc Failed!\n");
        BaseMessage(GetStr1(kTxtAllocFailed), Caller);
        return -1;
    }
    std::memset(Slot.mData, 0, bytes);
    Slot.mBytes = bytes;
    TraceMsg(2, "Allocating %ld bytes to %p\n", long(bytes), Slot.mData);
    return 0;
}

void AbverFree(CAbverArr& Slot)
{
    if (Slot.mData)
        _fTryFreeGuarded(Slot.mData);
    Slot.mData = nullptr;
    Slot.mBytes = 0;
}

CLoadProfileEval::CLoadProfileEval(char Medium, const CTTime* Time, const char* LoadCase) : mMedium(Medium)
{
    std::snprintf(mLoadCase, sizeof mLoadCase, "%s", LoadCase ? LoadCase : "");
    SetTime(Time);
}

bool CLoadProfileEval::IsThermal() const
{
    return IsThermalMedium(mMedium) != 0;
}

bool CLoadProfileEval::IsElectrical() const
{
    return IsElectricMedium(mMedium) != 0;
}

void CLoadProfileEval::SetTime(const CTTime* Time)
{
    if (Time)
        mTime = *Time;
    else
        mTime.Clear();
    SelectProfiles();
}

int CLoadProfileEval::SetLoadCase(const char* Name)
{
    return LoadAreasOfLoadCase(*this, Name);
}
