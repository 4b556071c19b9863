// Little-endian access to the fields of text configuration records, and
// the element types they name.
#include "SOURCE/imex/ImexTextRecords.h"

#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace imextext {

int GetI16(const unsigned char* Rec, int At)
{
    return int16_t(uint16_t(Rec[At] | (Rec[At + 1] << 8)));
}

void PutI16(unsigned char* Rec, int At, int Value)
{
    const auto u = uint16_t(int16_t(Value));
    Rec[At] = uint8_t(u);
    Rec[At + 1] = uint8_t(u >> 8);
}

int32_t GetI32(const unsigned char* Rec, int At)
{
    uint32_t u = 0;
    for (int k = 3; k >= 0; --k)
        u = (u << 8) | Rec[At + k];
    return int32_t(u);
}

void PutI32(unsigned char* Rec, int At, int32_t Value)
{
    const auto u = uint32_t(Value);
    for (int k = 0; k < 4; ++k)
        Rec[At + k] = uint8_t(u >> (8 * k));
}

float GetF32(const unsigned char* Rec, int At)
{
    const auto u = uint32_t(GetI32(Rec, At));
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

void PutF32(unsigned char* Rec, int At, float Value)
{
    uint32_t u = 0;
    std::memcpy(&u, &Value, sizeof u);
    PutI32(Rec, At, int32_t(u));
}

std::string GetText(const unsigned char* Rec, int At, size_t Width)
{
    const char* text = reinterpret_cast<const char*>(Rec) + At;
    return std::string(text, strnlen(text, Width));
}

void PutText(unsigned char* Rec, int At, size_t Width, std::string_view Text)
{
    std::memset(Rec + At, 0, Width);
    std::memcpy(Rec + At, Text.data(), std::min(Text.size(), Width - 1));
}

std::string TypeCaption(int Typ)
{
    if (!gElementMngr || Typ < 1 || Typ > gElementMngr->Count())
        return {};
    const CElementDesc* desc = GetElementDesc(Typ);
    return desc ? desc->Caption() : "";
}

CDbObj* TypeTable(int Typ)
{
    if (!gElementMngr || Typ < 1 || Typ > gElementMngr->Count())
        return nullptr;
    const CElementDesc* desc = GetElementDesc(Typ);
    return desc ? desc->DBIfAny() : nullptr;
}

} // namespace imextext
