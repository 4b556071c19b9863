// The run options of the import/export: an 84-byte block of int16
// switches (the SDF exchange's at 0 to 20, the rest kept as it is) that a
// run reads from the global copy and that SDF configurations also keep in
// their record. The switches at 8 and 12 hold the manager indices of two
// element types.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int IMEXRUNOPTIONS_SIZE = 84;
inline constexpr int SDF_DELIMITED_AT = 0;
inline constexpr int SDF_WRITE_HEADER_AT = 2;
inline constexpr int SDF_ONE_TYPE_AT = 6;
inline constexpr int SDF_TYPE_AT = 8;
inline constexpr int SDF_AS_OTHER_TYPE_AT = 10;
inline constexpr int SDF_OTHER_TYPE_AT = 12;
inline constexpr int SDF_LISTED_ONLY_AT = 14;
inline constexpr int SDF_DRAWING_OBJS_AT = 16;
inline constexpr int SDF_DECIMAL_COMMA_AT = 18;
inline constexpr int SDF_TABLE_TYPES_AT = 20;
inline constexpr int IMEXRUNOPTIONS_TYP1_AT = SDF_TYPE_AT;
inline constexpr int IMEXRUNOPTIONS_TYP2_AT = SDF_OTHER_TYPE_AT;

struct IMEXRunOptions {
    std::array<unsigned char, IMEXRUNOPTIONS_SIZE> Bytes{};
    // Fixed columns, a header, and the eight switches from 6 to 20 off;
    // the switch at 4 and the bytes from 22 on stay.
    void Reset()
    {
        Set(SDF_DELIMITED_AT, 0);
        Set(SDF_WRITE_HEADER_AT, 1);
        for (int at = SDF_ONE_TYPE_AT; at <= SDF_TABLE_TYPES_AT; at += 2)
            Set(at, 0);
    }
    int16_t Get(int At) const { return int16_t(uint16_t(Bytes[At] | (Bytes[At + 1] << 8))); }
    void Set(int At, int Value)
    {
        Bytes[At] = uint8_t(uint16_t(Value));
        Bytes[At + 1] = uint8_t(uint16_t(Value) >> 8);
    }
    int16_t Typ(int At) const { return Get(At); }
};

// The run options of the running (or next) import or export.
extern IMEXRunOptions gIMEXRunOptions;
