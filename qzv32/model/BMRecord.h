// The element record: 330 bytes, packed, little-endian, exactly as the
// binary network file stores it. The bytes are held as they are, so bytes
// that no field names are kept as read; the named fields are read and
// written at their offsets through the accessors below. Bytes 0 to 79 are
// common to every kind, the rest depends on the kind (offsets per kind in
// the namespaces of BM).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kBMRecordGroesse = 330;
inline constexpr size_t kNamenFeld = 17; // 16 characters and the terminating zero

// Element kinds (the record byte Typ).
namespace Art {
inline constexpr uint8_t TRA = 0, LTG = 1, DRO = 2, DAM = 3, DSM = 4, GEN = 5, NTZ = 6, LAS = 7,
                         KUP = 8, ARB = 9, KTN = 10, VER = 11, REG = 12, DTR = 13, AUS = 14,
                         LEG = 15, KTN16 = 16;
}
// The kind name of a code 0..20 ("TRA", ...); empty for other codes.
std::string_view ArtName(uint8_t Typ);

// Offsets of the kind-dependent fields.
namespace BM {
namespace Tra {
inline constexpr size_t UnKA = 80, UnKB = 84, RMEOS = 88, XMEOS = 92, RMEUS = 96, XMEUS = 100,
                        Id = 104, Erdung = 108, Modell = 109, KKorr = 110;
}
namespace Dtr {
inline constexpr size_t KpC = 80, UnKA = 97, UnKB = 101, UnKC = 105, RMEOS = 109, XMEOS = 113,
                        RMEUS = 117, XMEUS = 121, Id = 125, Erdung = 129, Modell = 130,
                        KKorr1 = 131, KKorr2 = 135, KKorr3 = 139;
}
namespace Ltg {
inline constexpr size_t L = 80, Id = 84, Anzahl = 88, Modell = 89, Sonderfarbe = 90;
}
namespace Dro {
inline constexpr size_t Id = 80, Reserviert = 84;
}
namespace Dam {
inline constexpr size_t ModellShort = 80, MezuMnAM = 81, Pintra = 85, Qintra = 89, ZustandAM = 93,
                        LastabWAM = 94, WiederzuAM = 95, UausAM = 96, TausAM = 100, UWzuAM = 104,
                        TWzuAM = 108, Bestaetigen = 112, ErgAM = 113;
}
namespace Gen {
inline constexpr size_t Modell = 80, GenInWinkelzentrum = 81, Gen_geerdet = 82, Reserviert = 84,
                        XMEGen = 100, RMEGen = 104, XGen = 108, RGen = 112, ZGModell = 116;
}
namespace Ntz {
inline constexpr size_t UnNTZ = 80, Sk2NTZ = 84, R1X1NTZ = 88, R0R1NTZ = 92, X0X1NTZ = 96,
                        SPENTZ = 100, Modell = 101;
}
namespace Kup {
inline constexpr size_t Roffen = 80, Xoffen = 84, Rzu = 88, Xzu = 92, Id = 96, SPos = 100;
}
namespace Ktn {
inline constexpr size_t USlack = 80, DeltaSlack = 84, UGenKp = 88, PGenKp = 92, PLastKp = 96,
                        QLastKp = 100, ExpPLastKp = 104, ExpQLastKp = 108, KpTyp = 112;
}
} // namespace BM

class BMRecord {
public:
    std::array<uint8_t, kBMRecordGroesse> Bytes{};

    // Common part.
    int16_t Zei1() const { return I16(0); }
    int16_t Zei2() const { return I16(2); }
    int16_t Spa1() const { return I16(4); }
    int16_t Spa2() const { return I16(6); }
    void SetZei1(int16_t v) { SetI16(0, v); }
    void SetZei2(int16_t v) { SetI16(2, v); }
    void SetSpa1(int16_t v) { SetI16(4, v); }
    void SetSpa2(int16_t v) { SetI16(6, v); }
    uint8_t Ri() const { return Bytes[8]; }
    void SetRi(uint8_t v) { Bytes[8] = v; }
    std::string Name() const { return Text(9); }
    std::string KA() const { return Text(26); }
    std::string KB() const { return Text(43); }
    std::string Bib() const { return Text(60); }
    void SetName(std::string_view t) { SetText(9, t); }
    void SetKA(std::string_view t) { SetText(26, t); }
    void SetKB(std::string_view t) { SetText(43, t); }
    void SetBib(std::string_view t) { SetText(60, t); }
    uint8_t SKA() const { return Bytes[77]; }
    uint8_t SKB() const { return Bytes[78]; }
    uint8_t Typ() const { return Bytes[79]; }
    void SetSKA(uint8_t v) { Bytes[77] = v; }
    void SetSKB(uint8_t v) { Bytes[78] = v; }
    void SetTyp(uint8_t v) { Bytes[79] = v; }

    // Fields at an offset: little-endian, packed.
    int16_t I16(size_t at) const;
    int32_t I32(size_t at) const;
    float F32(size_t at) const;
    uint8_t U8(size_t at) const { return Bytes[at]; }
    void SetI16(size_t at, int16_t v);
    void SetI32(size_t at, int32_t v);
    void SetF32(size_t at, float v);
    void SetU8(size_t at, uint8_t v) { Bytes[at] = v; }
    // A name field of 17 bytes: the text up to its zero; storing keeps at
    // most 16 characters and leaves the bytes after the zero as they were.
    std::string Text(size_t at) const;
    void SetText(size_t at, std::string_view text);
};

// Switch bytes: 0 is the only open value (255 shows no switch, counts closed).
inline bool Eingeschaltet(uint8_t schalter)
{
    return schalter != 0;
}

// A busbar of either code.
inline bool IstKnoten(uint8_t Typ)
{
    return Typ == Art::KTN || Typ == Art::KTN16;
}

// Prepares a new record of Kind; bytes not named keep what Rec holds.
void BMRecordVorbelegen(uint8_t Kind, BMRecord& Rec);
