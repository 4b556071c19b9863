// The binary network file: a header of four 16-bit words and one entry per
// element, its kind tag and its 330-byte record, all little-endian.
// Reading checks the file before it creates an element, so a damaged file
// leaves the network as it was.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

constexpr uint16_t kFormatMarke = 1020;
constexpr size_t kKopf = 8;
constexpr size_t kEintrag = 2 + kBMRecordGroesse;
constexpr int32_t kMaxElemente = 65535;

// The tag of a kind; 0 for the kinds the format assigns none.
uint16_t Kennung(uint8_t typ)
{
    switch (typ) {
    case Art::TRA: return 1001;
    case Art::DTR: return 1002;
    case Art::DRO: return 1003;
    case Art::LTG: return 1004;
    case Art::DAM: return 1005;
    case Art::DSM:
    case Art::GEN: return 1007;
    case Art::NTZ: return 1008;
    case Art::KUP: return 1010;
    case Art::KTN:
    case Art::KTN16: return 1011;
    case Art::VER: return 1013;
    case Art::LEG: return 1014;
    default: return 0;
    }
}

void Wort(std::ostream& out, uint16_t w)
{
    const char b[2] = {char(w & 0xFF), char(w >> 8)};
    out.write(b, 2);
}

uint16_t WortAus(const std::string& daten, size_t at)
{
    return uint16_t(uint8_t(daten[at]) | (uint8_t(daten[at + 1]) << 8));
}

void Beschaedigt(std::string_view grund)
{
    MeldungAusgeben("Netzdatei besch\xE4" "digt: ", kMeldungFehler, forms::Btn::OK, 0, 0, grund);
}

} // namespace

bool TListPlan::SchreibenEES(std::ostream& out) const
{
    if (Count() > kMaxElemente)
        throw std::range_error("more than 65535 elements");
    const auto anzahl = int64_t(Count());
    Wort(out, kFormatMarke);
    Wort(out, uint16_t(anzahl));
    // Rounded to the nearest hundred, halves to the even hundred.
    Wort(out, uint16_t(std::nearbyint(double(anzahl) / 100.0) * 100 + 100));
    Wort(out, 100);
    // A kind without a tag repeats the tag before it, as existing files do.
    uint16_t kennung = 100;
    for (const auto& e : mElemente) {
        if (const uint16_t k = Kennung(e->Rec.Typ()); k != 0)
            kennung = k;
        Wort(out, kennung);
        out.write(reinterpret_cast<const char*>(e->Rec.Bytes.data()), kBMRecordGroesse);
    }
    return bool(out);
}

bool TListPlan::LesenEES(std::istream& in)
{
    const std::string daten{std::istreambuf_iterator<char>(in), {}};
    if (daten.size() < kKopf) {
        Beschaedigt("Kopf fehlt");
        return false;
    }
    const size_t eintraege = (daten.size() - kKopf) / kEintrag;
    if ((daten.size() - kKopf) % kEintrag != 0 || WortAus(daten, 2) != eintraege) {
        Beschaedigt(std::to_string(WortAus(daten, 2)) + " Elemente, " +
                    std::to_string(daten.size()) + " Bytes");
        return false;
    }
    std::vector<std::unique_ptr<TBetriebsmittel>> neu;
    for (size_t i = 0; i < eintraege; ++i) {
        BMRecord rec;
        const size_t at = kKopf + i * kEintrag + 2;
        std::copy_n(daten.begin() + std::ptrdiff_t(at), kBMRecordGroesse, rec.Bytes.begin());
        // Records of kinds without a class are skipped.
        if (auto bm = NeuesBetriebsmittel(rec))
            neu.push_back(std::move(bm));
    }
    for (auto& bm : neu)
        AddBM(std::move(bm));
    PlanNormieren(true);
    Knotenliste_Neu(AnzahlKnoten);
    return true;
}

bool TListPlan::SpeichernEES(const std::filesystem::path& datei) const
{
    if (Count() > kMaxElemente) {
        MeldungAusgeben("Netzdatei: h\xF6" "chstens 65535 Elemente, das Netz hat " +
                            std::to_string(Count()),
                        kMeldungFehler, forms::Btn::OK, 0, 0, datei.string());
        return false;
    }
    std::ostringstream out;
    if (!SchreibenEES(out) || os::WriteFileAtomic(datei, out.str()) != 0) {
        MeldungAusgeben(std::string(" ").append(datei.string()), kMeldungFehler, forms::Btn::OK, 0, 39, "");
        return false;
    }
    return true;
}

bool TListPlan::OeffnenEES(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    if (!in) {
        MeldungAusgeben(datei.string(), kMeldungFehler, forms::Btn::OK, 0, 5, "");
        return false;
    }
    return LesenEES(in);
}
