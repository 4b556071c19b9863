// Named views on arrays that someone else owns: CArrAcc<T> over typed
// elements and CArrAccRec over records of a fixed size (a character column
// of fixed width, for example). At checks every index against the count; a
// bad index is reported as an internal error naming the array and answered
// with the address of a static dummy cell, so that the caller goes on.
// A typed view can also be bound to the cached column of a table.
#pragma once

#include "SOURCE/base/Assert.h"

#include <cstdint>

template <class T>
struct CArrAcc {
    const char* mName = "";
    T* mData = nullptr;
    int32_t mCount = 0;

    // The address of element i, or of the dummy cell after the report.
    T* At(int32_t i);

    // Views the cache array of column Col of table Db under Name, one
    // element per record. A cache whose elements are not as wide as T
    // (or no cache at all) leaves the view empty, so that every access is
    // reported instead of reading the bytes of another type. 0 when bound;
    // -1 (internal error "theDB" without a table).
    template <class Table>
    int Bind(Table* Db, int16_t Col, const char* Name)
    {
        mName = Name;
        mData = nullptr;
        mCount = 0;
        if (!Db) {
            AssertFailed("theDB", "KyxArrAc", __LINE__);
            return -1;
        }
        if (Col <= 0 || Db->CacheElemSize(Col) != int(sizeof(T)) || !Db->Arr(Col))
            return -1;
        mData = static_cast<T*>(Db->Arr(Col));
        mCount = Db->RecCount();
        return 0;
    }
};

extern template struct CArrAcc<float>;
extern template struct CArrAcc<double>;
extern template struct CArrAcc<int16_t>;
extern template struct CArrAcc<int32_t>;

struct CArrAccRec {
    const char* mName = "";
    void* mData = nullptr;
    int32_t mCount = 0;
    int32_t mElemSize = 0;

    // The address of record i (mElemSize bytes), or of a zeroed dummy
    // record after the report. Records wider than the dummy are refused
    // the same way as a bad index.
    char* At(int32_t i);
};

// Bytes of the dummy record of CArrAccRec: the widest record it serves.
inline constexpr int32_t kArrAccRecDummySize = 256;
