// Column tables of the element library.
#include "qzv32/model/BibRecord.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace {

using namespace std::string_view_literals;
using S = Spalte;

constexpr std::string_view kTraFelder[] = {"UrOS", "UrUS", "Sr", "uk", "Pvk"};
constexpr BibSpalte kTraSpalten[] = {
    {"UrOS", "kV", "%8.3f", {}}, {"UrUS", "kV", "%8.3f", {}}, {"Sr", "MVA", "%8.3f", {}},
    {"Pvk", "kW", "%8.3f", {}},  {"uk", "%", "%6.3f", {}},
    {"SG", "", "", 2.0f, S::SchaltGruppe}, {"Kern", "", "", 0.0f, S::KernTyp}};

constexpr std::string_view kDtrFelder[] = {"UrOS", "UrUS", "UrTS", "Sr1",  "Sr2",  "Sr3",
                                           "uk1",  "uk2",  "uk3",  "Pvk1", "Pvk2", "Pvk3"};
constexpr BibSpalte kDtrSpalten[] = {
    {"UrOS", "kV", "%8.3f", {}}, {"Sr1", "MVA", "%8.3f", {}}, {"uk1", "%", "%8.3f", {}},
    {"Pvk1", "kW", "%8.3f", {}}, {"UrUS", "kV", "%8.3f", {}}, {"Sr2", "MVA", "%8.3f", {}},
    {"uk2", "%", "%8.3f", {}},   {"Pvk2", "kW", "%8.3f", {}}, {"UrTS", "kV", "%8.3f", {}},
    {"Sr3", "MVA", "%8.3f", {}}, {"uk3", "%", "%8.3f", {}},   {"Pvk3", "kW", "%8.3f", {}},
    {"SG", "", "", 0.0f, S::SchaltGruppe}, {"Kern", "", "", 0.0f, S::KernTyp}};

constexpr std::string_view kLtgFelder[] = {"Ur", "R1", "X1", "C1", "R0",
                                           "X0", "C0", "G1", "tandel", "Id"};
constexpr BibSpalte kLtgSpalten[] = {
    {"Ur", "kV", "%8.3f", {}},     {"R1", "Ohm/km", "%8.5f", {}}, {"X1", "Ohm/km", "%8.5f", {}},
    {"C1", "nF/km", "%8.3f", {}},  {"R0", "Ohm/km", "%8.5f", {}}, {"X0", "Ohm/km", "%8.5f", {}},
    {"C0", "nF/km", "%8.3f", {}},  {"G1", "S/km", "%8.6f", 0.0f}, {"tandel", "", "%6.3f", 0.0f},
    {"Id", "kA", "%6.3f", 0.0f}};

constexpr std::string_view kDroFelder[] = {"Ur", "Ir", "uk", "rx"};
constexpr BibSpalte kDroSpalten[] = {{"Ur", "kV", "%8.3f", {}},
                                     {"Ir", "kA", "%8.3f", {}},
                                     {"uk", "%", "%8.2f", {}},
                                     {"rx", "p.u.", "%8.2f", 0.0f}};

constexpr std::string_view kGenFelder[] = {"Ur",  "Sr",  "n",   "xd2", "xd1",   "xd",   "xq2",
                                           "xq",  "xs",  "xsL", "x0",  "Td2",   "Tq2",  "Td1",
                                           "RA",  "Tm",  "cos", "mw10M", "mw05M", "mw00M"};
constexpr BibSpalte kGenSpalten[] = {
    {"Ur", "kV", "%8.3f", {}},       {"Sr", "MVA", "%8.3f", {}},      {"xd2", "p.u.", "%8.3f", {}},
    {"RA", "mOhm", "%8.3f", 0.0f},   {"x0", "p.u.", "%8.3f", 0.0f},   {"xq2", "p.u.", "%8.3f", 0.0f},
    {"xd1", "p.u.", "%8.3f", 0.0f},  {"xd", "p.u.", "%8.3f", 0.0f},   {"xq", "p.u.", "%8.3f", 0.0f},
    {"xs", "p.u.", "%8.3f", 0.0f},   {"xsL", "p.u.", "%8.3f", 0.0f},  {"Td2", "s", "%8.3f", 0.0f},
    {"Tq2", "s", "%8.3f", 0.0f},     {"Td1", "s", "%8.3f", 0.0f},     {"Tm", "s", "%8.3f", 0.0f},
    {"n", "1/min", "%8.3f", 0.0f},   {"cos", "", "%8.3f", 0.95f},     {"mw10M", "p.u.", "%8.3f", 0.0f},
    {"mw05M", "p.u.", "%8.3f", 0.5f}, {"mw00M", "p.u.", "%8.3f", 1.0f}};

constexpr std::string_view kDamFelder[] = {"Ur", "Ir", "cos", "eta", "n",  "ia",        "RA",
                                           "sk", "ma", "ms",  "Tm",  "mw(s=0.5)", "mw(s=1)",
                                           "mw(s=0)"};
constexpr BibSpalte kDamSpalten[] = {
    {"Ur", "kV", "%8.3f", {}},          {"Ir", "kA", "%8.3f", {}},
    {"ia", "p.u.", "%8.2f", {}},        {"RA", "mOhm", "%8.2f", {}},
    {"eta", "p.u.", "%8.3f", 0.0f},     {"cos", "", "%8.3f", 0.0f},
    {"sk", "p.u.", "%8.3f", 0.0f},      {"ma", "p.u.", "%8.3f", 0.0f},
    {"ms", "p.u.", "%8.3f", 0.0f},      {"n", "1/min", "%8.3f", 0.0f},
    {"Tm", "s", "%8.3f", 5.0f},         {"mw(s=1)", "p.u.", "%8.3f", 0.0f},
    {"mw(s=0.5)", "p.u.", "%8.3f", 0.0f}, {"mw(s=0)", "p.u.", "%8.3f", 1.0f}};

constexpr BibArt kArten[] = {
    {kBibTrafo, "TRA", "Transformatoren", "Trafo: ", kTraFelder, kTraSpalten},
    {kBibDreiwickler, "DTR", "Dreiwicklungs-Transformatoren", "Trafo: ", kDtrFelder, kDtrSpalten},
    {kBibLeitung, "LTG", "Leitungen", "LTG: ", kLtgFelder, kLtgSpalten},
    {kBibDrossel, "DRO", "Drosselspulen", "DRO: ", kDroFelder, kDroSpalten},
    {kBibGenerator, "GEN", "Generatoren", "LadeRecBib: ", kGenFelder, kGenSpalten},
    {kBibAsynchron, "DAM", "Asynchronmaschinen", "AM: ", kDamFelder, kDamSpalten},
};
constexpr const BibArt* kDateiOrdnung[] = {&kArten[0], &kArten[1], &kArten[2],
                                           &kArten[3], &kArten[4], &kArten[5]};

bool GleichOhneFall(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void SetzeU32(BibRecordBytes& b, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

uint32_t LeseU32(const BibRecordBytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16
         | uint32_t(b[at + 3]) << 24;
}

constexpr size_t kWerteAb = 18;

// Byte of Kern behind the kind's floats; SG follows it.
size_t KernByte(const BibArt& art)
{
    return kWerteAb + 4 * art.felder.size();
}

bool HatKernUndSG(uint8_t kind)
{
    return kind == kBibTrafo || kind == kBibDreiwickler;
}

} // namespace

const BibArt* BibArtVon(uint8_t kind)
{
    for (const auto& art : kArten)
        if (art.kind == kind)
            return &art;
    return nullptr;
}

const BibArt* BibArtVonKey(std::string_view key)
{
    for (const auto& art : kArten)
        if (GleichOhneFall(art.key, key))
            return &art;
    return nullptr;
}

std::span<const BibArt* const> BibArtenInDateiOrdnung()
{
    return kDateiOrdnung;
}

float* BibRecord::Feld(std::string_view feld)
{
    const BibArt* art = BibArtVon(Kind);
    if (!art)
        return nullptr;
    const auto it = std::find(art->felder.begin(), art->felder.end(), feld);
    return it == art->felder.end() ? nullptr : &Werte[size_t(it - art->felder.begin())];
}

float BibRecord::Wert(std::string_view feld) const
{
    const BibArt* art = BibArtVon(Kind);
    if (!art)
        return 0.0f;
    const auto it = std::find(art->felder.begin(), art->felder.end(), feld);
    return it == art->felder.end() ? 0.0f : Werte[size_t(it - art->felder.begin())];
}

bool BibNameGleich(std::string_view a, std::string_view b)
{
    // Windows-1252 letters without regard to case, umlauts included.
    auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            return u + 0x20;
        if (u == 0x8A || u == 0x8C || u == 0x8E)
            return u + 0x10;
        return u == 0x9F ? 0xFF : int(u);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

void BibRecInit(uint8_t Kind, BibRecord& Rec)
{
    Rec = {};
    Rec.Name = "???";
    Rec.Kind = Kind;
    if (Kind == kBibTrafo)
        Rec.SG = 2;
    if (Kind == kBibDreiwickler)
        Rec.Kern = 1;
}

BibRecordBytes BibRecordZuBytes(const BibRecord& Rec)
{
    BibRecordBytes b{};
    std::copy_n(Rec.Name.begin(), std::min<size_t>(Rec.Name.size(), 16), b.begin());
    b[17] = Rec.Kind;
    const BibArt* art = BibArtVon(Rec.Kind);
    if (!art)
        return b;
    for (size_t i = 0; i < art->felder.size(); ++i)
        SetzeU32(b, kWerteAb + 4 * i, std::bit_cast<uint32_t>(Rec.Werte[i]));
    if (!HatKernUndSG(Rec.Kind))
        return b;
    const size_t kern = KernByte(*art);
    b[kern] = Rec.Kern;
    if (Rec.Kind == kBibTrafo)
        SetzeU32(b, kern + 1, uint32_t(Rec.SG));
    else
        b[kern + 1] = uint8_t(Rec.SG);
    return b;
}

BibRecord BibRecordAusBytes(const BibRecordBytes& b)
{
    BibRecord Rec;
    const auto ende = std::find(b.begin(), b.begin() + 17, uint8_t(0));
    Rec.Name.assign(b.begin(), ende);
    Rec.Kind = b[17];
    const BibArt* art = BibArtVon(Rec.Kind);
    if (!art)
        return Rec;
    for (size_t i = 0; i < art->felder.size(); ++i)
        Rec.Werte[i] = std::bit_cast<float>(LeseU32(b, kWerteAb + 4 * i));
    if (!HatKernUndSG(Rec.Kind))
        return Rec;
    const size_t kern = KernByte(*art);
    Rec.Kern = b[kern];
    Rec.SG = Rec.Kind == kBibTrafo ? int32_t(LeseU32(b, kern + 1)) : int32_t(b[kern + 1]);
    return Rec;
}
