// The local-ID index of an object array: for element types whose
// descriptor names a local-ID field, a map from the text of that field to
// the object number, so that objects are found by local ID and new objects
// get an ID that no other object of the type has. The index is rebuilt from
// the records on every load; the object array's operations over it
// (AddLocalID, RemoveLocalID, FindLocalID, AddObjLocalID, NewLocalID) are
// members of CKyxObjArr.
#pragma once

#include "SOURCE/base/FlatNameIndex.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

class CLocalIDIndex {
public:
    // The memory statistics count an ID longer than this beside its entry.
    static constexpr size_t kInlineChars = 22;

    // Files id -> objNo unless id is present already (an entry is never
    // overwritten). Gives the number stored for id afterwards.
    int32_t Insert(std::string_view id, int32_t objNo);
    // The number stored for id; 0 when id is not in the index.
    int32_t Find(std::string_view id) const;
    // Erases id when it maps to exactly objNo; 1 when erased, else 0.
    int Erase(std::string_view id, int32_t objNo);
    // Makes room for n entries.
    void Reserve(size_t n) { mIndex.Reserve(n); }
    size_t Count() const { return mIndex.Count(); }
    bool Empty() const { return mIndex.Empty(); }
    // Bytes of the IDs longer than kInlineChars, each with its zero byte.
    int64_t LongIDBytes() const { return mLongIDBytes; }
    // Calls fn(text, objNo) for every entry until fn gives false.
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        mIndex.ForEach([&fn](const auto& entry) { return fn(entry.text(), entry.value); });
    }

private:
    struct Hash {
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The texts and entries sit in the index's own blocks: filling it with
    // a table's IDs allocates nothing per ID.
    CFlatNameIndex<int32_t, Hash, std::equal_to<std::string_view>> mIndex;
    int64_t mLongIDBytes = 0;
};
