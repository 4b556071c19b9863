// The program's two small array templates with checked element access:
// CAllocArr<T>, a named array in a guarded page block whose bad indices are
// reported and answered with a harmless dummy element, and CArrGw, a
// growable list of 32-bit values ended by a 0 value.
#pragma once

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/GuardedMemory.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

template <class T>
class CAllocArr {
    static_assert(std::is_trivially_copyable_v<T>, "guarded blocks hold plain records");

public:
    explicit CAllocArr(std::string name) : mName(std::move(name)) {}
    ~CAllocArr() { Free(); }
    CAllocArr(const CAllocArr&) = delete;
    CAllocArr& operator=(const CAllocArr&) = delete;

    // Allocates `count` zeroed elements (freeing what was held); 0 or -1.
    int Alloc(int32_t count)
    {
        Free();
        if (count < 0 || !FarAlloc(mData, mHandle, static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(T))))
            return -1;
        mCount = count;
        return 0;
    }
    void Free()
    {
        FarFree(mData, mHandle);
        mCount = 0;
    }

    // The element at i; a bad index is an internal error naming the array
    // and gives the dummy element.
    T& operator[](int32_t i)
    {
        if (i < 0) {
            ReportInternalError("i >= 0", i, mName.c_str(), __FILE__, __LINE__);
            return Dummy();
        }
        if (i >= mCount) {
            ReportInternalError("i < mCount", i, mName.c_str(), __FILE__, __LINE__);
            return Dummy();
        }
        return static_cast<T*>(mData)[i];
    }

    T* Data() { return static_cast<T*>(mData); }
    const std::string& Name() const { return mName; }

    int32_t mCount = 0;

private:
    static T& Dummy()
    {
        static T dummy{};
        dummy = T{};
        return dummy;
    }

    void* mData = nullptr;
    void* mHandle = nullptr;
    std::string mName;
};

// A list of 32-bit values ended by the first 0. Up to four values lie in
// the object itself; more move to an outside buffer.
class CArrGw {
public:
    int32_t Count() const
    {
        const int32_t* v = Values();
        int32_t n = 0;
        while (n < Capacity() && v[n] != 0)
            ++n;
        return n;
    }

    // The value at ndx; the count itself gives the ending 0, beyond it the
    // assertion and the first value.
    int32_t Get(int32_t ndx) const
    {
        const int32_t count = Count();
        if (ndx < 0 || ndx > count) {
            AssertFailed("ndx <= Count()", __FILE__, __LINE__);
            return Values()[0];
        }
        return ndx == count ? 0 : Values()[ndx];
    }

    // Replaces an existing value; a 0 ends the list there.
    void Set(int32_t ndx, int32_t value)
    {
        if (ndx < 0 || ndx >= Count()) {
            AssertFailed("ndx < Count()", __FILE__, __LINE__);
            return;
        }
        Values()[ndx] = value;
        if (value == 0)
            Truncate(ndx);
    }

    // Appends a value (0 is ignored: it would end the list).
    void Add(int32_t value)
    {
        if (value == 0)
            return;
        const int32_t count = Count();
        if (count >= Capacity()) {
            std::vector<int32_t> grown(Values(), Values() + count);
            grown.resize(static_cast<size_t>(count) * 2 + 4, 0);
            mOutside = std::move(grown);
        }
        Values()[count] = value;
    }

private:
    int32_t Capacity() const
    {
        return mOutside.empty() ? static_cast<int32_t>(mInline.size()) : static_cast<int32_t>(mOutside.size());
    }
    const int32_t* Values() const { return mOutside.empty() ? mInline.data() : mOutside.data(); }
    int32_t* Values() { return mOutside.empty() ? mInline.data() : mOutside.data(); }
    void Truncate(int32_t from)
    {
        for (int32_t i = from; i < Capacity(); ++i)
            Values()[i] = 0;
    }

    std::array<int32_t, 4> mInline{};
    std::vector<int32_t> mOutside;
};
