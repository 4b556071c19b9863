// Binding the entries of the option table to their variables: an entry
// is built from the member itself, and building it checks at compile time
// that the entry's size, format and attributes fit the member's type.
#pragma once

#include "SOURCE/shell/OptionVarTable.h"

namespace optvarbind {

// Called only while building the table, for an entry whose size or format
// does not fit the member it names; it is not constexpr, so such a table
// does not compile.
inline void EntryDoesNotFitItsVariable(const char* /*name*/) {}

constexpr OptVarRef Bind(uint8_t& v) { return &v; }
constexpr OptVarRef Bind(int16_t& v) { return &v; }
constexpr OptVarRef Bind(int32_t& v) { return &v; }
constexpr OptVarRef Bind(float& v) { return &v; }
constexpr OptVarRef Bind(double& v) { return &v; }
constexpr OptVarRef Bind(KitRct& v) { return &v; }
constexpr OptVarRef Bind(CFldRef& v) { return &v; }
constexpr OptVarRef Bind(LOGFONTA& v) { return &v; }
constexpr OptVarRef Bind(FileSpec& v) { return &v; }
constexpr OptVarRef Bind(std::span<int32_t> v) { return v; }
constexpr OptVarRef Bind(std::span<char[RECENTFILEPATHSIZE]> v) { return v; }
template <std::size_t N>
constexpr OptVarRef Bind(char (&v)[N])
{
    return std::span<char>(v);
}
template <std::size_t N>
constexpr OptVarRef Bind(int32_t (&v)[N])
{
    return std::span<int32_t>(v);
}
template <std::size_t N>
constexpr OptVarRef Bind(std::array<int32_t, N>& v)
{
    return std::span<int32_t>(v);
}

// Size in bytes of a bound block, 0 for a single value.
constexpr std::size_t BlockBytes(const OptVarRef& ref)
{
    if (const auto* chars = std::get_if<std::span<char>>(&ref)) {
        return chars->size();
    }
    if (const auto* ints = std::get_if<std::span<int32_t>>(&ref)) {
        return ints->size_bytes();
    }
    if (const auto* paths = std::get_if<std::span<char[RECENTFILEPATHSIZE]>>(&ref)) {
        return paths->size_bytes();
    }
    if (std::holds_alternative<KitRct*>(ref)) {
        return sizeof(KitRct);
    }
    if (std::holds_alternative<CFldRef*>(ref)) {
        return sizeof(CFldRef);
    }
    return 0;
}

// Whether an entry's size, format and attributes fit its bound variable.
constexpr bool FitsVariable(const OptVarRef& ref, int32_t size, const char* format, int32_t flags)
{
    const auto bytes = static_cast<std::size_t>(size);
    if ((flags & VARF_FONT) != 0) {
        return std::holds_alternative<LOGFONTA*>(ref) && size == LOGFONT_STORED_SIZE;
    }
    if ((flags & VARF_FILESPEC) != 0) {
        return std::holds_alternative<FileSpec*>(ref) && size == FILESPEC_OLD_STORED_SIZE;
    }
    switch (KindOfFormat(format)) {
    case OptVarKind::Text:
    case OptVarKind::Hex:
        return std::holds_alternative<std::span<char>>(ref) && BlockBytes(ref) == bytes;
    case OptVarKind::Double:
        return std::holds_alternative<double*>(ref) && bytes == sizeof(double);
    case OptVarKind::Float:
        return std::holds_alternative<float*>(ref) && bytes == sizeof(float);
    case OptVarKind::Long:
        return std::holds_alternative<int32_t*>(ref) && bytes == sizeof(int32_t);
    case OptVarKind::Int:
        if (std::holds_alternative<uint8_t*>(ref)) {
            return bytes == sizeof(uint8_t);
        }
        if (std::holds_alternative<int16_t*>(ref)) {
            return bytes == sizeof(int16_t);
        }
        if (std::holds_alternative<int32_t*>(ref)) {
            return bytes == sizeof(int32_t);
        }
        // A block without a format: its whole size.
        return format == nullptr && BlockBytes(ref) == bytes;
    case OptVarKind::Unknown:
        break;
    }
    return false;
}

template <class V>
consteval VarSaveEntry Var(const char* name, V&& var, int32_t size, const char* dflt, const char* format,
                           float step, int32_t flags)
{
    const OptVarRef ref = Bind(var);
    if (!FitsVariable(ref, size, format, flags)) {
        EntryDoesNotFitItsVariable(name);
    }
    return VarSaveEntry{name, ref, size, dflt, format, step, flags};
}

} // namespace optvarbind
