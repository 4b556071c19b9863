// The Windows logical-font record as the option variables keep it: 60
// bytes, the five LONG fields as 32-bit integers (long is 8 bytes here),
// eight single bytes and the face name of 32 characters.
#pragma once

#include <cstdint>

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTA) == 60, "the logical font keeps its 60-byte Windows layout");
