// Name entries and the name hash of the network's name sets: an entry ties
// a name to one object (manager index and object number), the sets are
// hash sets keyed by the name alone without regard to letter case, and the
// control rules keep their set of resolved names in the network's list file.
//
// The hash is the 32-bit FNV-1 hash of the upper-cased name, reduced with
// one step of the Park-Miller "minimal standard" generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_set>

// FNV-1 over the bytes of text: start 2166136261; for each byte multiply
// by 16777619, then exclusive-or with the byte taken as a signed value.
uint32_t Fnv1Hash32(std::string_view text);
// One step of the Park-Miller generator in Schrage's form (quotient and
// remainder of the division by 127773; 16807 * remainder - 2836 * quotient;
// plus 2147483647 when negative). The value is taken as a signed 32-bit
// number.
int32_t ParkMillerStep(int32_t value);
// The hash of a name: FNV-1 of the name with a-z upper-cased, reduced by
// one Park-Miller step.
size_t NameHash(std::string_view name);
// 1 when the names are equal without regard to the case of a-z.
int NamesEqualNoCase(std::string_view a, std::string_view b);

// One name with its object. Names of up to 22 characters are held in the
// entry itself; longer ones in a heap copy that the entry owns. An entry
// takes 32 bytes.
class AVL {
public:
    static constexpr size_t kInlineChars = 22;

    AVL() { mInline[0] = '\0'; }
    AVL(int16_t typ, int32_t recNo, std::string_view name);
    AVL(const AVL& other);
    AVL(AVL&& other) noexcept;
    AVL& operator=(const AVL& other);
    AVL& operator=(AVL&& other) noexcept;
    ~AVL() { FreeName(); }

    const char* Name() const { return mOnHeap ? mHeap : mInline; }
    // 1 when the name lives in a heap copy.
    int NameOnHeap() const { return mOnHeap ? 1 : 0; }

    int32_t RecNo = 0;
    int16_t TYP = 0;

private:
    // Stores a copy of name; a failed heap copy is an internal error and
    // leaves the name empty.
    void SetName(std::string_view name);
    void FreeName();

    bool mOnHeap = false;
    union {
        char mInline[kInlineChars + 2];
        char* mHeap;
    };
};

// Hashing and comparing entries by name, also against a bare name.
struct AVLHash {
    using is_transparent = void;
    size_t operator()(const AVL& entry) const { return NameHash(entry.Name()); }
    size_t operator()(std::string_view name) const { return NameHash(name); }
};
struct AVLEqual {
    using is_transparent = void;
    bool operator()(const AVL& a, const AVL& b) const { return NamesEqualNoCase(a.Name(), b.Name()); }
    bool operator()(std::string_view a, const AVL& b) const { return NamesEqualNoCase(a, b.Name()); }
    bool operator()(const AVL& a, std::string_view b) const { return NamesEqualNoCase(a.Name(), b); }
};

// A set of entries keyed by name: a name is in the set at most once, and
// inserting a name that compares equal to a stored one inserts nothing.
using CAVLSet = std::unordered_set<AVL, AVLHash, AVLEqual>;

// Bytes an entry counts for in the memory statistics.
inline constexpr int32_t AVL_STAT_BYTES = 32;

// Reads or writes the name set of the control rules: an int16 count, then
// per entry the int16 TYP, the int32 RecNo and the name as a string record
// (the text and its zero byte, at most 255 bytes written, 512 read).
// Reading empties the set first; writing an empty set deletes the file.
// 0, or -1 when the file cannot be opened (reported when writing), a
// transfer fails or the set holds more names than the count can store
// (32767); a failed write leaves the old file.
[[nodiscard]] int ReadWriteAVLFile(CAVLSet& set, int write, const std::filesystem::path& path);
