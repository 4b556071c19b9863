// Fields of the fixed-size records the configuration lists hold as their
// stored bytes: little-endian integers and 32-bit floats at byte offsets,
// and fixed-width texts. The records stay in the stored layout, so that
// bytes no field names are written back as they were read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace recfld {

template <class T>
T Get(const void* rec, size_t at)
{
    static_assert(std::is_integral_v<T> || std::is_same_v<T, float>);
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, float>, int32_t, T>>;
    const auto* p = static_cast<const unsigned char*>(rec) + at;
    U u = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        u = U(u | U(U(p[i]) << (8 * i)));
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(u);
    else
        return T(u);
}

template <class T>
void Set(void* rec, size_t at, T value)
{
    static_assert(std::is_integral_v<T> || std::is_same_v<T, float>);
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, float>, int32_t, T>>;
    U u;
    if constexpr (std::is_same_v<T, float>)
        u = std::bit_cast<U>(value);
    else
        u = U(value);
    auto* p = static_cast<unsigned char*>(rec) + at;
    for (size_t i = 0; i < sizeof(U); ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

// The text of a field of width bytes (up to its first zero byte).
inline std::string_view Text(const void* rec, size_t at, size_t width)
{
    const char* p = static_cast<const char*>(rec) + at;
    return {p, strnlen(p, width)};
}

// Stores text into a field of width bytes, cut to width - 1 and the rest
// of the field cleared.
inline void SetText(void* rec, size_t at, size_t width, std::string_view text)
{
    char* p = static_cast<char*>(rec) + at;
    const size_t n = text.size() < width ? text.size() : width - 1;
    std::memset(p, 0, width);
    std::memcpy(p, text.data(), n);
}

} // namespace recfld
