// The job base classes: copying, class names and the rule of when a job
// over an element manager's objects is split over threads.
#include "SOURCE/base/ZOLVEXThread.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

CZOLVEXThread::CZOLVEXThread(const CZOLVEXThread& other)
    : mOwner(other.mOwner), mState(other.mState.load())
{
}

std::string CZOLVEXThread::ClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

namespace {

int MngrObjCount(int16_t mngrIndex)
{
    return BaseMngrCount(mngrIndex);
}

} // namespace

CZOLVEXDividedGrafObjThread::CZOLVEXDividedGrafObjThread(int16_t mngrIndex)
    : mMngrIndex(mngrIndex), mLast(MngrObjCount(mngrIndex))
{
}

int CZOLVEXDividedGrafObjThread::WorkCount()
{
    return MngrObjCount(mMngrIndex);
}

int IsUndividedMngr(int mngrIndex)
{
    return mngrIndex == ABNMNGR || mngrIndex == LBLMNGR || mngrIndex == EVENTMNGR || mngrIndex == MEASUREPOINTSMNGR;
}

// A type with a negative search level keeps its objects in one order that
// only one thread may walk.
int CZOLVEXDividedGrafObjThread::RunThreaded()
{
    if (CurNetworkHooks().TypeSearchLevel(mMngrIndex) < 0)
        return 0;
    return !IsUndividedMngr(mMngrIndex) && WorkCount() >= MIN_DIVIDED_WORK ? 1 : 0;
}
