// Formatted I/O run time, format texts and formatted output: the format
// interpreter (control edits, groups, reversion) shared with formatted
// input, the data edit descriptors, the numbered format tables, the WRITE
// entry points, the editing of integers, reals, logicals, characters and
// texts, and the writing of records to sequential, direct and internal units.
//
// Items are described by an item-type text ("%ld %g \n"): each conversion
// takes the next item; "%A" takes an element count and a pointer to the
// elements; the newline ends the statement and writes the record. The items
// themselves are typed (FcrtItem), so a 64-bit `long` cannot be passed
// where the text asks for a 32-bit integer, and a missing or mistyped item is
// a fatal error instead of a read of garbage.
#pragma once

#include "calc/CCALC/F77Units.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

// One data edit descriptor: letter (upper case), width (0 when none),
// digits (-1 when none), exponent digits.
struct FcrtEditDesc {
    char letter = 0;
    int32_t w = 0;
    int32_t d = -1;
    int32_t e = 2;
};

// One entry of a table of numbered formats; a table ends with label 0.
struct FcrtFmtLabel {
    int32_t label;
    const char* format;
};

// One item of a formatted transfer.
class FcrtItem {
public:
    enum class Kind : uint8_t { Int, Double, Char, Text, PInt32, PInt16, PFloat, PDouble, PByte };

    FcrtItem(int32_t v) : mKind(Kind::Int), mInt(v) {}
    FcrtItem(int16_t v) : mKind(Kind::Int), mInt(v) {}
    FcrtItem(bool v) : mKind(Kind::Int), mInt(v ? 1 : 0) {}
    FcrtItem(char v) : mKind(Kind::Char), mInt(static_cast<unsigned char>(v)) {}
    FcrtItem(double v) : mKind(Kind::Double), mDouble(v) {}
    FcrtItem(float v) : mKind(Kind::Double), mDouble(v) {}
    FcrtItem(const char* v) : mKind(Kind::Text), mPtr(v) {}
    FcrtItem(const std::string& v) : mKind(Kind::Text), mPtr(v.c_str()) {}
    FcrtItem(const int32_t* v) : mKind(Kind::PInt32), mPtr(v) {}
    FcrtItem(const int16_t* v) : mKind(Kind::PInt16), mPtr(v) {}
    FcrtItem(const float* v) : mKind(Kind::PFloat), mPtr(v) {}
    FcrtItem(const double* v) : mKind(Kind::PDouble), mPtr(v) {}
    FcrtItem(const uint8_t* v) : mKind(Kind::PByte), mPtr(v) {}
    // A 64-bit integer has no place in an item list: the solver's integers
    // are 32 bits wide.
    FcrtItem(long) = delete;
    FcrtItem(unsigned long) = delete;
    FcrtItem(long long) = delete;
    FcrtItem(unsigned long long) = delete;

    Kind kind() const { return mKind; }
    int64_t intValue() const { return mInt; }
    double doubleValue() const { return mDouble; }
    const void* pointer() const { return mPtr; }

private:
    Kind mKind;
    union {
        int64_t mInt;
        double mDouble;
        const void* mPtr;
    };
};

// The format of a label in a table; makes the label the current one.
const char* f_fmtref(int32_t label, const FcrtFmtLabel* table);

// Start a formatted sequential or direct WRITE statement on a unit.
void f_seqwrtinit(int unit, const char* format);
void f_dirwrtinit(int unit, int32_t record, const char* format);

// Transfers items into the started statement; returns the number of
// conversions processed.
int f_wrtitems(int unit, const char* items, std::span<const FcrtItem> args);
// One-call sequential and direct WRITE.
int f_wrtseqitems(int unit, const char* format, const char* items,
                  std::span<const FcrtItem> args);
int f_wrtdiritems(int unit, int32_t record, const char* format, const char* items,
                  std::span<const FcrtItem> args);

template <class... Args>
int wrtfmt(int unit, const char* items, const Args&... args)
{
    const std::array<FcrtItem, sizeof...(Args)> list{FcrtItem(args)...};
    return f_wrtitems(unit, items, list);
}

template <class... Args>
int f_wrtseq(int unit, const char* format, const char* items, const Args&... args)
{
    const std::array<FcrtItem, sizeof...(Args)> list{FcrtItem(args)...};
    return f_wrtseqitems(unit, format, items, list);
}

template <class... Args>
int f_wrtdir(int unit, int32_t record, const char* format, const char* items,
             const Args&... args)
{
    const std::array<FcrtItem, sizeof...(Args)> list{FcrtItem(args)...};
    return f_wrtdiritems(unit, record, format, items, list);
}

// Format state operations shared with formatted input and internal files.
void f_fmtinit(int unit, const char* format);
// Interprets control edits up to the next data edit descriptor. Returns 1
// when a descriptor is ready, 0 when the format stopped (end of a final
// pass, a colon, a status code, an end of file or a broken format).
int f_fmtnext(int unit, bool final, bool writing);
// Reads the data edit descriptor at the cursor (or hands out a repeated one).
FcrtEditDesc f_fmtdesc(int unit);
// Ends the current record: writes it (writing) or reads the next one.
void f_recend(int unit, bool writing);

// Output editing: a real into a field of desc.w characters, an integer in
// base 10 (I), 8 (O), 16 (Z) or 2 (B) into w characters with at least m digits.
std::string fpedit(double value, const FcrtEditDesc& desc, int32_t scale, bool plus);
std::string intedit(int64_t value, char letter, int32_t w, int32_t m, bool plus);

// Stores one character at the unit's position (status 53 beyond the record).
void FcrtStoreChar(FcrtUnit& u, char ch);
// Allows output on a sequential unit after an end of file (set by f77ini).
void FcrtAllowOutputAfterEof();
