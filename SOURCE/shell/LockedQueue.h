// A first-in first-out queue shared between threads under one critical
// section of the program's array, chosen at construction (the measurement
// readers use 7). The section is left also when an exception passes.
#pragma once

#include "SOURCE/base/CritSections.h"

#include <deque>

template <typename T>
class CLockedQueue {
public:
    explicit CLockedQueue(int critSection) : mCritSection(critSection) {}
    CLockedQueue(const CLockedQueue&) = delete;
    CLockedQueue& operator=(const CLockedQueue&) = delete;

    // Appends a copy of the item at the end.
    void Push(const T& item)
    {
        CCritSectLock lock(mCritSection);
        mItems.push_back(item);
    }

    // 1 when an item was taken from the front (copied out and removed), 0
    // when the queue is empty.
    int Take(T& item)
    {
        CCritSectLock lock(mCritSection);
        if (mItems.empty())
            return 0;
        item = mItems.front();
        mItems.pop_front();
        return 1;
    }

    int IsEmpty()
    {
        CCritSectLock lock(mCritSection);
        return mItems.empty() ? 1 : 0;
    }

private:
    int mCritSection;
    std::deque<T> mItems;
};
