// One entry of the element library in memory, and the column tables of the
// six kinds that the library file holds: the order of the values in a file
// line, their units, the format each is written in, and the value a short
// line leaves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Element kinds with library data.
inline constexpr uint8_t kBibTrafo = 0, kBibLeitung = 1, kBibDrossel = 2, kBibAsynchron = 3,
                         kBibGenerator = 5, kBibDreiwickler = 13;

struct BibRecord {
    std::string Name;   // at most 16 characters
    uint8_t Kind = 0;
    // The kind's 32-bit values in the record order of BibFeldNamen(Kind).
    std::array<float, 20> Werte{};
    uint8_t Kern = 0;   // core type: transformers and three-winding transformers
    int32_t SG = 0;     // vector group: transformers (int), three-winding (byte)

    // The value of the field `feld` (a column name); nullptr when the kind
    // has no such field.
    float* Feld(std::string_view feld);
    float Wert(std::string_view feld) const;
};

// A column of a file line: items 2 and on, in file order.
enum class Spalte : uint8_t { Zahl, SchaltGruppe, KernTyp };
struct BibSpalte {
    std::string_view name;
    std::string_view einheit;  // empty: none
    const char* format;        // printf format of the writer
    std::optional<float> fehlt; // value of a missing item; none: the line is rejected
    Spalte art = Spalte::Zahl;
};

struct BibArt {
    uint8_t kind;
    std::string_view key;    // "TRA", ...
    std::string_view titel;  // German section title
    std::string_view meldung; // detail prefix of message 65
    std::span<const std::string_view> felder; // record order of the values
    std::span<const BibSpalte> spalten;
};

// The kind's table, or nullptr for a kind outside the six.
const BibArt* BibArtVon(uint8_t kind);
// The kind of a section key (ignoring case), or nullptr.
const BibArt* BibArtVonKey(std::string_view key);
// The six kinds in the order the library file holds them.
std::span<const BibArt* const> BibArtenInDateiOrdnung();

// Library names are compared without regard to case (Windows-1252).
bool BibNameGleich(std::string_view a, std::string_view b);

// The record's byte image of 98 bytes, little-endian and packed: the name
// (16 characters and a zero, 17 bytes), the kind at byte 17, then the
// kind's 32-bit floats in record order from byte 18; transformers follow
// their five floats with Kern (byte) and SG (32-bit), three-winding
// transformers their twelve with Kern and SG (one byte each). Bytes the
// kind does not use are zero.
inline constexpr size_t kBibRecordGroesse = 98;
using BibRecordBytes = std::array<uint8_t, kBibRecordGroesse>;
BibRecordBytes BibRecordZuBytes(const BibRecord& Rec);
BibRecord BibRecordAusBytes(const BibRecordBytes& bytes);

// A fresh record: name "???", the kind, all values 0; transformers SG 2,
// three-winding transformers Kern 1.
void BibRecInit(uint8_t Kind, BibRecord& Rec);
