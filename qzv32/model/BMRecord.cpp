// The element record's fields, kind names and new-record defaults.
#include "qzv32/model/BMRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::string_view kArtNamen[21] = {"TRA", "LTG", "DRO", "DAM", "DSM", "GEN", "NTZ",
                                            "LAS", "KUP", "ARB", "KTN", "VER", "REG", "DTR",
                                            "AUS", "LEG", "KTN", "MAR", "k13", "k14", "k15"};

} // namespace

std::string_view ArtName(uint8_t Typ)
{
    return Typ < std::size(kArtNamen) ? kArtNamen[Typ] : std::string_view{};
}

int16_t BMRecord::I16(size_t at) const
{
    return int16_t(uint16_t(Bytes[at] | Bytes[at + 1] << 8));
}

int32_t BMRecord::I32(size_t at) const
{
    return int32_t(uint32_t(Bytes[at]) | uint32_t(Bytes[at + 1]) << 8 | uint32_t(Bytes[at + 2]) << 16
                   | uint32_t(Bytes[at + 3]) << 24);
}

float BMRecord::F32(size_t at) const
{
    return std::bit_cast<float>(uint32_t(I32(at)));
}

void BMRecord::SetI16(size_t at, int16_t v)
{
    const auto u = uint16_t(v);
    Bytes[at] = uint8_t(u);
    Bytes[at + 1] = uint8_t(u >> 8);
}

void BMRecord::SetI32(size_t at, int32_t v)
{
    const auto u = uint32_t(v);
    for (size_t i = 0; i < 4; ++i)
        Bytes[at + i] = uint8_t(u >> (8 * i));
}

void BMRecord::SetF32(size_t at, float v)
{
    SetI32(at, int32_t(std::bit_cast<uint32_t>(v)));
}

std::string BMRecord::Text(size_t at) const
{
    const auto* begin = Bytes.data() + at;
    const auto* end = std::find(begin, begin + kNamenFeld, uint8_t(0));
    return std::string(begin, end);
}

void BMRecord::SetText(size_t at, std::string_view text)
{
    const size_t n = std::min(text.size(), kNamenFeld - 1);
    std::memcpy(Bytes.data() + at, text.data(), n);
    Bytes[at + n] = 0;
}

void BMRecordVorbelegen(uint8_t Kind, BMRecord& Rec)
{
    Rec.SetName("");
    Rec.SetSKA(255);
    Rec.SetSKB(255);
    Rec.SetTyp(Kind);
    switch (Kind) {
    case Art::TRA:
        Rec.SetF32(BM::Tra::Id, 0);
        Rec.SetU8(BM::Tra::Erdung, 3);
        Rec.SetU8(BM::Tra::Modell, 1);
        break;
    case Art::LTG:
        Rec.SetF32(BM::Ltg::L, 1.0f);
        Rec.SetF32(BM::Ltg::Id, 0);
        Rec.SetU8(BM::Ltg::Anzahl, 1);
        Rec.SetU8(BM::Ltg::Modell, 1);
        break;
    case Art::DRO:
        Rec.SetF32(BM::Dro::Id, 0);
        Rec.SetU8(BM::Dro::Reserviert, 1);
        break;
    case Art::DAM:
        Rec.SetU8(BM::Dam::ModellShort, 0);
        Rec.SetU8(BM::Dam::ZustandAM, 1);
        break;
    case Art::DSM:
        Rec.SetU8(BM::Gen::Modell, 1);
        break;
    case Art::GEN:
        Rec.SetU8(BM::Gen::Modell, 1);
        Rec.SetU8(BM::Gen::GenInWinkelzentrum, 0);
        Rec.SetU8(BM::Gen::Gen_geerdet, 0);
        Rec.SetU8(BM::Gen::Reserviert, 0);
        break;
    case Art::NTZ:
        Rec.SetU8(BM::Ntz::SPENTZ, 0);
        Rec.SetU8(BM::Ntz::Modell, 1);
        break;
    case Art::KUP:
        Rec.SetF32(BM::Kup::Roffen, 100000.0f);
        Rec.SetF32(BM::Kup::Xoffen, 100000.0f);
        Rec.SetF32(BM::Kup::Rzu, 0.00001f);
        Rec.SetF32(BM::Kup::Xzu, 0.00001f);
        break;
    case Art::KTN:
    case Art::KTN16:
        for (size_t at = BM::Ktn::USlack; at <= BM::Ktn::ExpQLastKp; at += 4)
            Rec.SetF32(at, 0);
        Rec.SetU8(BM::Ktn::KpTyp, 0);
        break;
    case Art::DTR:
        Rec.SetF32(BM::Dtr::Id, 0);
        Rec.SetU8(BM::Dtr::Erdung, 3);
        Rec.SetU8(BM::Dtr::Modell, 1);
        break;
    case Art::AUS:
        Rec.SetName("Notiz");
        break;
    case Art::LEG:
        Rec.SetName("Legende");
        break;
    default:
        break;
    }
}
