// Formatted and list-directed input of the formatted I/O run time.
//
// Formatted READ: a statement is started on a unit with a format
// (f_seqreadinit, f_dirreadinit, or f_intread for a caller's text), which
// reads the first record; readfmt then fills the items. List-directed READ
// (f_ldread, f_ldreadstr) reads free-form values separated by commas or
// white space, with repeat counts, quoted texts and a slash ending the input.
//
// Items are described by an item-type text as for output ("%ld %f"), but
// every item is passed by pointer; "%A" takes an element count before the
// pointer. The items are typed (FcrtReadItem), so a pointer of the wrong
// width or a missing item is a fatal error instead of a write into the
// wrong bytes. Texts carry the capacity of the caller's buffer: a text read
// never writes beyond it. A char array passed as an item is a text of its
// own size; a buffer behind a plain pointer is passed as FcrtText with its
// size.
#pragma once

#include "calc/CCALC/F77Format.h"

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

// A caller's text buffer and the number of bytes it holds.
struct FcrtText {
    char* text = nullptr;
    size_t capacity = 0;
};

// One item of an input transfer: a pointer to what is filled, or a count.
class FcrtReadItem {
public:
    enum class Kind : uint8_t { Count, Int32, Int16, Byte, Float, Double, ComplexF, ComplexD, Text };

    // An element count ("%A") or the element length of a text array ("%S").
    FcrtReadItem(int32_t count) : mKind(Kind::Count), mCount(count) {}
    FcrtReadItem(int32_t* p) : mKind(Kind::Int32), mPtr(p) {}
    FcrtReadItem(int16_t* p) : mKind(Kind::Int16), mPtr(p) {}
    FcrtReadItem(uint8_t* p) : mKind(Kind::Byte), mPtr(p), mCapacity(1) {}
    // One character; as a text it has room for its zero byte only.
    FcrtReadItem(char* p) : mKind(Kind::Byte), mPtr(p), mCapacity(1) {}
    FcrtReadItem(float* p) : mKind(Kind::Float), mPtr(p) {}
    FcrtReadItem(double* p) : mKind(Kind::Double), mPtr(p) {}
    FcrtReadItem(std::complex<float>* p) : mKind(Kind::ComplexF), mPtr(p) {}
    FcrtReadItem(std::complex<double>* p) : mKind(Kind::ComplexD), mPtr(p) {}
    FcrtReadItem(FcrtText t) : mKind(Kind::Text), mPtr(t.text), mCapacity(t.capacity) {}
    // The solver's integers are 32 bits wide.
    FcrtReadItem(long) = delete;
    FcrtReadItem(unsigned long) = delete;
    FcrtReadItem(long*) = delete;
    FcrtReadItem(long long*) = delete;

    Kind kind() const { return mKind; }
    int32_t count() const { return mCount; }
    void* pointer() const { return mPtr; }
    size_t capacity() const { return mCapacity; }

private:
    Kind mKind;
    int32_t mCount = 0;
    void* mPtr = nullptr;
    size_t mCapacity = 0;
};

// An argument as an input item: a char array (also a two-dimensional one)
// is a text of its own size.
template <class Arg>
FcrtReadItem FcrtReadArg(Arg&& arg)
{
    using T = std::remove_reference_t<Arg>;
    if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_all_extents_t<T>, char>)
        return FcrtReadItem(FcrtText{static_cast<char*>(static_cast<void*>(&arg)), sizeof(T)});
    else
        return FcrtReadItem(std::forward<Arg>(arg));
}

// Start a formatted sequential or direct READ statement; the first record
// is read here.
void f_seqreadinit(int unit, const char* format);
void f_dirreadinit(int unit, int32_t record, const char* format);

// Fills items from the started READ; returns the number of conversions
// processed. After a status code the rest of the items is not transferred.
int f_readitems(int unit, const char* items, std::span<const FcrtReadItem> args);
// One-call sequential and direct READ.
int f_readseqitems(int unit, const char* format, const char* items, std::span<const FcrtReadItem> args);
int f_readdiritems(int unit, int32_t record, const char* format, const char* items,
                   std::span<const FcrtReadItem> args);

template <class... Args>
int readfmt(int unit, const char* items, Args&&... args)
{
    const std::array<FcrtReadItem, sizeof...(Args)> list{FcrtReadArg(std::forward<Args>(args))...};
    return f_readitems(unit, items, list);
}

template <class... Args>
int f_readseq(int unit, const char* format, const char* items, Args&&... args)
{
    const std::array<FcrtReadItem, sizeof...(Args)> list{FcrtReadArg(std::forward<Args>(args))...};
    return f_readseqitems(unit, format, items, list);
}

template <class... Args>
int f_readdir(int unit, int32_t record, const char* format, const char* items, Args&&... args)
{
    const std::array<FcrtReadItem, sizeof...(Args)> list{FcrtReadArg(std::forward<Args>(args))...};
    return f_readdiritems(unit, record, format, items, list);
}

// List-directed READ from a stream: returns the number of conversions done.
// An item text beginning with "%+" continues the statement on the current
// line of the same stream.
int f_ldreaditems(std::FILE* stream, const char* items, std::span<const FcrtReadItem> args);
// List-directed READ from a text: returns the number of characters consumed.
int f_ldreadstritems(const char* text, const char* items, std::span<const FcrtReadItem> args);
// The status code of the last list-directed READ: 0, -1 at the end of the
// input, or 31, 61, 63, 64, 65, 68, 69.
int f_ldstatus();

template <class... Args>
int f_ldread(std::FILE* stream, const char* items, Args&&... args)
{
    const std::array<FcrtReadItem, sizeof...(Args)> list{FcrtReadArg(std::forward<Args>(args))...};
    return f_ldreaditems(stream, items, list);
}

template <class... Args>
int f_ldreadstr(const char* text, const char* items, Args&&... args)
{
    const std::array<FcrtReadItem, sizeof...(Args)> list{FcrtReadArg(std::forward<Args>(args))...};
    return f_ldreadstritems(text, items, list);
}

// Shared by the two readers, not by callers.
namespace fcrt_read {

// Checks a real number's text (sign, digits with at most one point, an
// exponent part) and converts it in the C locale. `impliedDigits` >= 0
// places the point that many digits from the right when the text has none
// (only without an exponent part unless `impliedAlways`); the scale factor
// applies when the text has no exponent part. An exponent may stand without
// its letter ("12-03"). False when the text is malformed.
bool ConvertReal(std::string_view text, int32_t impliedDigits, bool impliedAlways, int32_t scale,
                 double& value);

// The item list of a transfer, taken in order and checked against the
// conversions that ask for them.
class ItemCursor {
public:
    explicit ItemCursor(std::span<const FcrtReadItem> args) : mArgs(args) {}
    const FcrtReadItem& Next();
    const FcrtReadItem& Next(FcrtReadItem::Kind kind);
    int32_t Count();
    [[noreturn]] void Mismatch() const;

private:
    std::span<const FcrtReadItem> mArgs;
    size_t mNext = 0;
};

// One conversion of an item-type text.
struct Conversion {
    bool array = false;
    char size = 0;   // 'h', 'l', 'L' or 0
    char type = 0;
};

// The item kind a conversion fills, or Count when it takes none.
FcrtReadItem::Kind KindFor(const Conversion& conv);

// Stores an integer into an item of its own width.
void StoreInt(const FcrtReadItem& item, size_t index, int64_t value);
void StoreReal(const FcrtReadItem& item, size_t index, double value);

} // namespace fcrt_read
