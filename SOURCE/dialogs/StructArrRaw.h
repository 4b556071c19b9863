// A structure-array list block held as stored, for lists whose own class
// (or whose nested lists' class) is not built yet: the record sizes, the
// records as bytes and each entry's nested list, read apart in the list
// form and written back in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CBinFile;

struct RawStructArr {
    int16_t RecSize = 0;    // record size of the entries
    int16_t NestedSize = 0; // record size of the nested lists (nested only)
    std::vector<unsigned char> Records; // Count () * RecSize bytes
    std::vector<RawStructArr> Nested;   // one per entry (nested only)

    int Count() const { return RecSize > 0 ? int(Records.size() / size_t(RecSize)) : 0; }
};

// Reads (Write 0) or writes one list block of a file of Version. Depth is
// the nesting below the list: 0 no nested lists, 1 nested lists without
// their own, and so on. GivenSize is the record size where the file does
// not store it (lists without nested lists below 5.0). Reading replaces
// List; a count or size beyond the rest of the file is damage. 0 or -1.
[[nodiscard]] int ReadWriteRawStructArr(int Write, CBinFile& File, int32_t Version, int Depth, int GivenSize,
                                        RawStructArr& List, const char* Name);

// The entry count of a list block stored by a file of Version (Depth as
// above), read from its first bytes; 0 when they are too short.
int StoredListCount(const void* Bytes, size_t Size, int32_t Version, int Depth);

// An empty list of these record sizes and depth.
RawStructArr EmptyRawStructArr(int RecSize, int NestedSize);
