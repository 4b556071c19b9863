// Typed formatting: the scan of the format text and the formatting of one
// typed argument. A conversion keeps its flags, width and precision;
// length modifiers and "*" are dropped and the argument's own length is
// used, so that printf reads exactly the value the argument holds.
#include "SOURCE/base/TypedFormat.h"

#include <array>
#include <cinttypes>
#include <cstring>
#include <vector>

namespace {

constexpr std::string_view kConversionLetters = "cCdiouxXeEfgGnpsS";

// Conversion letters each type accepts, and its default letter.
struct TypeLetters {
    std::string_view accepted;
    char fallback;
};

TypeLetters LettersOf(int32_t type)
{
    switch (type) {
    case TYP_INT: return {"dcxXu", 'd'};
    case TYP_INT64: return {"d", 'd'};
    case TYP_UINT: return {"dcxXu", 'u'};
    case TYP_FLOAT: return {"feg", 'f'};
    case TYP_CHAR: return {"cdxXu", 'c'};
    default: return {"s", 's'};
    }
}

// The conversion cut to its first 15 characters, its last character
// replaced by `letter`, with only "%", flags, width and precision kept in
// front of it and `length` put before the letter.
std::string CleanSpec(std::string_view spec, char letter, std::string_view length)
{
    spec = spec.substr(0, FORMATARG_MAX_SPEC);
    std::string out = "%";
    for (size_t i = 1; i + 1 < spec.size(); ++i) {
        const char c = spec[i];
        if (std::strchr("-+ #0123456789.", c))
            out += c;
    }
    out += length;
    out += letter;
    return out;
}

// The letter the type uses for the conversion's last character.
char FittingLetter(int32_t type, std::string_view spec)
{
    const TypeLetters letters = LettersOf(type);
    const std::string_view cut = spec.substr(0, FORMATARG_MAX_SPEC);
    const char last = cut.empty() ? 0 : cut.back();
    return last && letters.accepted.find(last) != std::string_view::npos ? last : letters.fallback;
}

template <class T>
std::string FormatNumber(const std::string& spec, T value)
{
    std::array<char, FORMATARG_NUM_BUFFER> buffer{};
    std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    return buffer.data();
}

std::string FormatText(std::string_view spec, const char* text)
{
    if (!text)
        return "NULL";
    const std::string clean = CleanSpec(spec, 's', "");
    std::vector<char> buffer(std::strlen(text) + FORMATARG_NUM_BUFFER);
    std::snprintf(buffer.data(), buffer.size(), clean.c_str(), text);
    return buffer.data();
}

} // namespace

const char* FormatArgTypeName(int32_t type)
{
    static constexpr std::array<const char*, 9> kNames = {
        "TYP_INT",        "TYP_INT64",   "TYP_UINT",
        "TYP_FLOAT",      "TYP_CHAR",    "TYP_C_STRING",
        "TYP_STD_STRING", "TYP_C_STRING_NONCONST", "TYP_STD_STRING_NONCONST"};
    return type >= 0 && size_t(type) < kNames.size() ? kNames[size_t(type)] : "";
}

std::string FormatArg::Format(std::string_view spec) const
{
    const char letter = FittingLetter(mType, spec);
    switch (mType) {
    case TYP_INT: return FormatNumber(CleanSpec(spec, letter, ""), mValue.i);
    case TYP_UINT: return FormatNumber(CleanSpec(spec, letter, ""), mValue.u);
    // A 64-bit value prints signed.
    case TYP_INT64: return FormatNumber(CleanSpec(spec, 'd', "ll"), static_cast<long long>(mValue.l));
    case TYP_FLOAT: return FormatNumber(CleanSpec(spec, letter, ""), mValue.d);
    case TYP_CHAR: return FormatNumber(CleanSpec(spec, letter, ""), static_cast<int>(mValue.c));
    case TYP_C_STRING:
    case TYP_C_STRING_NONCONST: return FormatText(spec, mValue.cs);
    case TYP_STD_STRING:
    case TYP_STD_STRING_NONCONST: return FormatText(spec, mValue.ss ? mValue.ss->c_str() : nullptr);
    default: return {};
    }
}

const char* TypedFormat(std::string& out, std::string_view format, std::span<const FormatArg> args)
{
    out.clear();
    size_t argNo = 0;
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t percent = format.find('%', pos);
        if (percent == std::string_view::npos)
            break;
        out.append(format.substr(pos, percent - pos));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out += '%';
            pos = percent + 2;
            continue;
        }
        const size_t letter = format.find_first_of(kConversionLetters, percent + 1);
        if (letter == std::string_view::npos) {
            pos = percent;
            break;
        }
        const std::string_view spec = format.substr(percent, letter - percent + 1);
        if (argNo < args.size()) {
            out += args[argNo].Format(spec);
            pos = letter + 1;
        } else {
            out.append(spec.substr(0, spec.size() - 1));
            pos = letter;
        }
        ++argNo;
    }
    if (pos < format.size())
        out.append(format.substr(pos));
    return out.c_str();
}

int TypedWrite(std::FILE* stream, const std::string& text)
{
    if (!stream)
        return -1;
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::ferror(stream))
        return -1;
    return int(text.size());
}

char* TypedCopyOut(char* buffer, size_t size, const std::string& text)
{
    if (!buffer || size == 0)
        return buffer;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return buffer;
}
