// The critical-section array: recursive mutexes by index, with a per-thread
// count of holds so that an unmatched leave is reported instead of
// releasing a mutex this thread does not own.
#include "SOURCE/base/CritSections.h"

#include "SOURCE/base/Assert.h"

#include <array>
#include <mutex>

namespace {

std::array<std::recursive_mutex, CRITICAL_SECTIONS_COUNT> gCritSections;

// How often the calling thread holds each section.
thread_local std::array<int, CRITICAL_SECTIONS_COUNT> tHoldCount{};

constexpr const char* kReenterSrc = "KyxThrds";
constexpr int kReenterLine = 513;

bool IndexValid(int i)
{
    if (i < 0) {
        AssertFailed("i >= 0", __FILE__, __LINE__);
        return false;
    }
    if (i >= CRITICAL_SECTIONS_COUNT) {
        AssertFailed("i < CRITICAL_SECTIONS_COUNT", __FILE__, __LINE__);
        return false;
    }
    return true;
}

} // namespace

void InitCritSections()
{
    // The mutexes are constructed with the program; nothing to set up.
}

void DeleteCritSections()
{
    for (int i = 0; i < CRITICAL_SECTIONS_COUNT; ++i) {
        if (tHoldCount[i] != 0)
            InternalError("critical section still held at exit", i, __FILE__, __LINE__);
    }
}

void EnterCritSection(int i)
{
    if (!IndexValid(i))
        return;
    gCritSections[i].lock();
    ++tHoldCount[i];
}

void LeaveCritSection(int i)
{
    if (!IndexValid(i))
        return;
    if (tHoldCount[i] == 0) {
        AssertFailed("section held by this thread", __FILE__, __LINE__);
        return;
    }
    --tHoldCount[i];
    gCritSections[i].unlock();
}

CCritSectLock::CCritSectLock(int index, int flags) : mIndex(index), mFlags(flags)
{
    if (mFlags & CRIT_SECT_DEFERRED)
        mReleased = 1;
    else
        EnterCritSection(mIndex);
}

CCritSectLock::~CCritSectLock()
{
    Unlock();
}

void CCritSectLock::Lock()
{
    if (!mReleased) {
        // Reported under the name and line the support team knows it by.
        AssertFailed("mReleased", kReenterSrc, kReenterLine);
        return;
    }
    EnterCritSection(mIndex);
    mReleased = 0;
}

void CCritSectLock::Unlock()
{
    if (!mReleased)
        LeaveCritSection(mIndex);
    mReleased = 1;
}
