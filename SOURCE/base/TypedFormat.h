// A printf replacement in which every argument carries its type: the format
// text is expanded against an array of typed arguments, and each argument
// formats itself with the conversion it meets, correcting a conversion
// letter that does not fit its type. An argument never reads more or other
// bytes than it holds, whatever the format says.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// The argument types.
enum FormatArgType : int32_t {
    TYP_INT = 0,
    TYP_INT64 = 1,
    TYP_UINT = 2,
    TYP_FLOAT = 3,
    TYP_CHAR = 4,
    TYP_C_STRING = 5,
    TYP_STD_STRING = 6,
    TYP_C_STRING_NONCONST = 7,
    TYP_STD_STRING_NONCONST = 8,
};

// The type's name ("TYP_INT" ...); "" for an unknown code.
const char* FormatArgTypeName(int32_t type);

// Most characters of a conversion an argument takes.
inline constexpr size_t FORMATARG_MAX_SPEC = 15;
// Size of the buffer a number or character is formatted into (the text is
// cut to one less).
inline constexpr size_t FORMATARG_NUM_BUFFER = 512;

// One typed argument: a type code and an 8-byte value.
class FormatArg {
public:
    FormatArg(int v) : mType(TYP_INT) { mValue.i = v; }
    FormatArg(long v) : FormatArg(static_cast<long long>(v)) {}
    FormatArg(long long v) : mType(TYP_INT64) { mValue.l = v; }
    FormatArg(unsigned long long v) : FormatArg(static_cast<long long>(v)) {}
    FormatArg(unsigned long v) : FormatArg(static_cast<long long>(v)) {}
    FormatArg(short v) : FormatArg(static_cast<int>(v)) {}
    FormatArg(unsigned v) : mType(TYP_UINT) { mValue.u = v; }
    FormatArg(unsigned short v) : FormatArg(static_cast<unsigned>(v)) {}
    FormatArg(double v) : mType(TYP_FLOAT) { mValue.d = v; }
    FormatArg(float v) : FormatArg(static_cast<double>(v)) {}
    FormatArg(char v) : mType(TYP_CHAR) { mValue.c = v; }
    FormatArg(const char* v) : mType(TYP_C_STRING) { mValue.cs = v; }
    FormatArg(char* v) : mType(TYP_C_STRING_NONCONST) { mValue.cs = v; }
    FormatArg(const std::string* v) : mType(TYP_STD_STRING) { mValue.ss = v; }
    FormatArg(std::string* v) : mType(TYP_STD_STRING_NONCONST) { mValue.ss = v; }
    FormatArg(const std::string& v) : FormatArg(&v) {}

    int32_t Type() const { return mType; }
    // The argument formatted with the conversion (from "%" to the
    // conversion letter inclusive), see TypedFormat.
    std::string Format(std::string_view spec) const;

private:
    int32_t mType;
    union {
        int32_t i;
        int64_t l;
        uint32_t u;
        double d;
        char c;
        const char* cs;
        const std::string* ss;
    } mValue{};
};

// Expands `format` against `args` into `out` (emptied first): "%%" gives
// one "%"; a conversion runs from "%" to the first of
// "cCdiouxXeEfgGnpsS" and is formatted by the next argument; without an
// argument left it is copied without its letter, which then follows as
// plain text. Gives out's text.
const char* TypedFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

// Most arguments of the output forms.
inline constexpr size_t TYPEDFORMAT_MAX_ARGS = 12;

// Into a string object; gives its text.
template <class... A>
const char* TypedFormatTo(std::string& out, std::string_view format, const A&... a)
{
    static_assert(sizeof...(A) <= TYPEDFORMAT_MAX_ARGS, "at most 12 arguments");
    const FormatArg args[] = {FormatArg(a)..., FormatArg(0)};
    return TypedFormat(out, format, std::span<const FormatArg>(args, sizeof...(A)));
}

// The text as a string value.
template <class... A>
std::string TypedFormatStr(std::string_view format, const A&... a)
{
    std::string out;
    TypedFormatTo(out, format, a...);
    return out;
}

// Writes `text` to `stream`: its length, or -1 when the write failed.
int TypedWrite(std::FILE* stream, const std::string& text);

// Writes the text to a C stream: the number of bytes, negative when the
// write failed.
template <class... A>
int TypedFprintf(std::FILE* stream, std::string_view format, const A&... a)
{
    return TypedWrite(stream, TypedFormatStr(format, a...));
}

// Copies `text` into buffer, cut to size - 1 bytes and terminated (nothing
// for size 0); gives the buffer.
char* TypedCopyOut(char* buffer, size_t size, const std::string& text);

// Into a buffer of `size` bytes, cut to fit and terminated.
template <class... A>
char* TypedSnprintf(char* buffer, size_t size, std::string_view format, const A&... a)
{
    return TypedCopyOut(buffer, size, TypedFormatStr(format, a...));
}

// Into a character array, whose size bounds the text: a text longer than
// the array is cut and terminated, never written past its end.
template <size_t N, class... A>
char* TypedSprintf(char (&buffer)[N], std::string_view format, const A&... a)
{
    return TypedCopyOut(buffer, N, TypedFormatStr(format, a...));
}
