// Little-endian numbers and fixed-width texts inside the import/export
// records, read and written byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace imexrec {

inline int16_t GetI16(const unsigned char* rec, int at)
{
    return int16_t(uint16_t(rec[at] | (rec[at + 1] << 8)));
}

inline void PutI16(unsigned char* rec, int at, int value)
{
    const auto u = uint16_t(int16_t(value));
    rec[at] = uint8_t(u);
    rec[at + 1] = uint8_t(u >> 8);
}

inline float GetF32(const unsigned char* rec, int at)
{
    const uint32_t u = uint32_t(rec[at]) | uint32_t(rec[at + 1]) << 8 | uint32_t(rec[at + 2]) << 16 |
                       uint32_t(rec[at + 3]) << 24;
    float value = 0;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

inline void PutF32(unsigned char* rec, int at, float value)
{
    uint32_t u = 0;
    std::memcpy(&u, &value, sizeof u);
    for (int k = 0; k < 4; ++k)
        rec[at + k] = uint8_t(u >> (8 * k));
}

// The NUL-ended text of a Width-byte field.
inline std::string GetText(const unsigned char* rec, int at, size_t width)
{
    const char* text = reinterpret_cast<const char*>(rec) + at;
    return std::string(text, strnlen(text, width));
}

// Text into a Width-byte field: Width - 1 bytes at most and a NUL; the
// bytes behind the NUL stay as they were.
inline void PutText(unsigned char* rec, int at, size_t width, const char* text)
{
    const size_t n = text ? strnlen(text, width - 1) : 0;
    if (n > 0)
        std::memcpy(rec + at, text, n);
    rec[size_t(at) + n] = 0;
}

} // namespace imexrec
