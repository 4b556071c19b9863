// The stored records of the place list and the flow-threshold list, packed
// field by field in little-endian order whatever the machine.
#include "SOURCE/netmodel/PlaceLists.h"

#include <bit>
#include <cstring>

namespace {

void PutLE(std::span<unsigned char> Bytes, size_t At, uint64_t Value, size_t Width)
{
    for (size_t i = 0; i < Width; ++i)
        Bytes[At + i] = static_cast<unsigned char>(Value >> (8 * i));
}

uint64_t GetLE(std::span<const unsigned char> Bytes, size_t At, size_t Width)
{
    uint64_t Value = 0;
    for (size_t i = Width; i-- > 0;)
        Value = (Value << 8) | Bytes[At + i];
    return Value;
}

// A text field read from a file always ends within the field.
void GetText(std::span<const unsigned char> Bytes, size_t At, char (&Out)[32])
{
    std::memcpy(Out, &Bytes[At], sizeof Out);
    Out[sizeof Out - 1] = 0;
}

} // namespace

void COrtsListe::StoreRec(int No, std::span<unsigned char> Bytes)
{
    const OrtsEntry* e = Entry(No);
    std::memcpy(&Bytes[0], e->Ort, sizeof e->Ort);
    std::memcpy(&Bytes[32], e->Kno, sizeof e->Kno);
    PutLE(Bytes, 64, uint32_t(e->KnoNo), 4);
}

void COrtsListe::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    OrtsEntry* e = Entry(No);
    GetText(Bytes, 0, e->Ort);
    GetText(Bytes, 32, e->Kno);
    e->KnoNo = int32_t(uint32_t(GetLE(Bytes, 64, 4)));
}

void CFloatValsList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    PutLE(Bytes, 0, std::bit_cast<uint64_t>(Value(No)), 8);
}

void CFloatValsList::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    const double v = std::bit_cast<double>(GetLE(Bytes, 0, 8));
    std::memcpy(Data(No), &v, sizeof v);
}
