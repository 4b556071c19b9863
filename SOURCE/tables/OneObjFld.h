// The description of one table field: name and number, dBASE type and
// size, caching, display and editing, scenario classes and value limits.
// A zero-filled record is the empty description.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>

// Origin bits: which layer made the description.
inline constexpr uint8_t FLDORIGIN_DEFS = 0x01;
inline constexpr uint8_t FLDORIGIN_DBF = 0x02;
inline constexpr uint8_t FLDORIGIN_SCENE = 0x04;
inline constexpr uint8_t FLDORIGIN_XREF = 0x08;
inline constexpr uint8_t FLDORIGIN_CALC = 0x10;
inline constexpr uint8_t FLDORIGIN_CALCXREF = 0x20; // calculated field over a cross-referenced field
inline constexpr uint8_t FLDORIGIN_PSEUDO = 0x40;
inline constexpr uint8_t FLDORIGIN_USER = 0x80;

struct OneObjFld {
    CFldRef Ref;
    char DbTyp = 0;
    uint8_t Len = 0;
    int8_t Dec = 0;
    uint8_t CacheTyp = 0;
    int8_t OldNo = 0;
    char Unit[16] = {};
    char Text[48] = {};
    uint8_t DateStamp = 0;
    uint8_t Editable = 0;
    uint8_t DispGroup = 0;
    uint8_t CalcMode = 0;
    uint8_t AbsVal = 0;
    int8_t MinMaxNo = 0;
    uint8_t ShowDB = 0;
    uint8_t ShowGraf = 0;
    uint8_t HasMinMax = 0;
    float Min = 0.0f;
    float Max = 0.0f;
    uint8_t Origin = 0;
    uint16_t ScnFlags = 0;
    int16_t ScnNo = 0;
    int8_t DispDec = 0;
    uint32_t Flags = 0;
    char PlotText[16] = {};
    const char* ZeroText = nullptr;
};
