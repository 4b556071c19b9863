// The local-ID index of an object array: for element types whose
// descriptor names a local-ID field, a map from the text of that field to
// the object number, so that objects are found by local ID and new objects
// get an ID that no other object of the type has. The index is rebuilt from
// the records on every load; the object array's operations over it
// (AddLocalID, RemoveLocalID, FindLocalID, AddObjLocalID, NewLocalID) are
// members of CKyxObjArr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

class CLocalIDIndex {
public:
    // Files id -> objNo unless id is present already (an entry is never
    // overwritten). Gives the number stored for id afterwards.
    int32_t Insert(std::string_view id, int32_t objNo);
    // The number stored for id; 0 when id is not in the index.
    int32_t Find(std::string_view id) const;
    // Erases id when it maps to exactly objNo; 1 when erased, else 0.
    int Erase(std::string_view id, int32_t objNo);
    // Makes room for n entries.
    void Reserve(size_t n) { mMap.reserve(n); }
    size_t Count() const { return mMap.size(); }
    bool Empty() const { return mMap.empty(); }
    // Calls fn(text, objNo) for every entry until fn gives false.
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        for (const auto& [id, objNo] : mMap)
            if (!fn(std::string_view(id), objNo))
                break;
    }

private:
    // Heterogeneous lookup, so that a look-up needs no string copy.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The entries and their texts come from the index's own pool, a chunk
    // at a time rather than one allocation each; declared first, so that
    // it outlives the map.
    std::pmr::unsynchronized_pool_resource mPool;
    std::pmr::unordered_map<std::pmr::string, int32_t, Hash, std::equal_to<>> mMap{&mPool};
};
