// The items of the text network file by kind: which record fields a line
// carries besides the common ones, in writing order, when the writer
// writes them and what the reader takes when they are missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace textnetz {

enum class Form : uint8_t {
    Real,   // 32-bit float
    Byte,   // 8-bit integer
    Marke,  // 8-bit flag: "key=1" when not 0; read as 1 when the key has a value
    Erdung, // ErdungOS and ErdungUS together
    KpTyp,  // "LastKp", "GenKp" or "Slack"
};

enum class Wenn : uint8_t { Immer, Positiv, NichtNull, UeberEins, NullOderEins, NurLesen };

struct Feld {
    std::string_view key;
    size_t at;
    Form form;
    Wenn wenn;
    // The reader's value for a missing or unreadable item; none keeps the
    // kind's import default.
    std::optional<float> vorgabe = 0.0f;
};

// The common items a kind carries.
struct Kopf {
    bool kb, kpC, bib, bibLesen, ska, skb;
};

struct Art {
    std::string_view name;
    uint8_t typ;
    Kopf kopf;
    std::vector<Feld> felder;
};

// The kinds in writing order: TRA, DTR, LTG, DRO, VER, KUP, KTN, DAM, GEN, NTZ.
const std::vector<Art>& Arten();

} // namespace textnetz
