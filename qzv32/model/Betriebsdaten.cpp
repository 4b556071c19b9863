// The network data listing.
#include "qzv32/model/Betriebsdaten.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Hilfen.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Protocol.h"
#include "qzv32/model/Text_Lib.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

// A column of a section: heading (or the number of a label text), width
// and unit (none: the separator character stands under it).
struct Listenspalte {
    std::string_view kopf;
    int dialogText = -1;
    int breite = 15;
    std::string_view einheit = {};
};

struct Abschnitt {
    uint8_t art;
    std::string_view titel;
    std::span<const Listenspalte> spalten;
    size_t linie;
};

constexpr int kKnotenA = 3, kKnotenB = 4, kKnotenT = 5, kNameInBib = 6, kSPE = 23;

constexpr Listenspalte kNtz[] = {{"Name"}, {"", kKnotenA}, {"SKA", -1, 3}, {"Un", -1, 6, "kV"},
                           {"Sk2", -1, 8, "MVA"}, {"R/X", -1, 5, "p.u."}, {"", kSPE, 3, "0/1"},
                           {"R0/R1", -1, 6, "p.u."}, {"X0/X1", -1, 6, "p.u."}};
constexpr Listenspalte kTra[] = {{"Name"}, {"", kKnotenA}, {"", kKnotenB}, {"", kNameInBib},
                           {"SKA", -1, 3}, {"SKB", -1, 3}, {"UnKA", -1, 8, "kV"},
                           {"UnKB", -1, 8, "kV"}, {"", kSPE, 5}, {"RMEOS", -1, 6, "Ohm"},
                           {"XMEOS", -1, 6, "Ohm"}, {"RMEUS", -1, 6, "Ohm"}, {"XMEUS", -1, 6, "Ohm"},
                           {"Id(OS)", -1, 6, "kA"}, {"K_(Z)", -1, 6, "p.u."}};
constexpr Listenspalte kKup[] = {{"Name"}, {"", kKnotenA}, {"", kKnotenB}, {"SKA", -1, 3},
                           {"Rauf", -1, 10, "Ohm"}, {"Xauf", -1, 10, "Ohm"}, {"Rzu", -1, 8, "Ohm"},
                           {"Xzu", -1, 8, "Ohm"}, {"Id", -1, 6, "kA"}};
constexpr Listenspalte kLtg[] = {{"Name"}, {"", kKnotenA}, {"", kKnotenB}, {"", kNameInBib},
                           {"SKA", -1, 3}, {"SKB", -1, 3}, {"L\xE4nge", -1, 8, "km"},
                           {"Anz", -1, 3}, {"Id", -1, 6, "kA"}};
constexpr Listenspalte kDro[] = {{"Name"}, {"", kKnotenA}, {"", kKnotenB}, {"", kNameInBib},
                           {"SKA", -1, 3}, {"SKB", -1, 3}, {"Id", -1, 6, "kA"}};
constexpr Listenspalte kDtr[] = {{"Name"}, {"", kKnotenA}, {"", kKnotenB}, {"", kKnotenT},
                           {"", kNameInBib}, {"SKA", -1, 3}, {"SKB", -1, 3}, {"UnKA", -1, 6, "kV"},
                           {"UnKB", -1, 6, "kV"}, {"UnKT", -1, 6, "kV"}, {"", kSPE, 6},
                           {"RMEOS", -1, 6, "Ohm"}, {"XMEOS", -1, 6, "Ohm"},
                           {"RMEUS", -1, 6, "Ohm"}, {"XMEUS", -1, 6, "Ohm"},
                           {"Id(OS)", -1, 6, "kA"}};
constexpr Listenspalte kDam[] = {{"Name"}, {"", kKnotenA}, {"", kNameInBib}, {"SKA", -1, 3},
                           {"Mod", -1, 5, "0/1/2"}, {"P AM", -1, 7, "MW"}};
constexpr Listenspalte kGen[] = {{"Name"}, {"", kKnotenA}, {"", kNameInBib}, {"SKA", -1, 3},
                           {"Mod", -1, 5, "0/1/2"}, {"", kSPE, 3, "0/1"}, {"RME", -1, 6, "Ohm"},
                           {"XME", -1, 6, "Ohm"}, {"RGen", -1, 6, "Ohm"}, {"XGen", -1, 6, "Ohm"}};
constexpr Listenspalte kKtn[] = {{"Name"}, {"", kKnotenA}, {"Typ_KP", -1, 6},
                           {"U_Slack", -1, 8, "kV"}, {"delta", -1, 5, "grad"},
                           {"U_Gen", -1, 8, "kV"}, {"P_Gen", -1, 8, "MW"}, {"PLast", -1, 8, "MW"},
                           {"QLast", -1, 8, "MVar"}, {"p_Last", -1, 6, "0/1/2"},
                           {"q_Last", -1, 6, "0/1/2"}};

// The sections in the order of the listing.
constexpr Abschnitt kAbschnitte[] = {
    {Art::NTZ, "Fremdnetzeinspeisungen", kNtz, 77},
    {Art::TRA, "Transformatoren", kTra, 138},
    {Art::KUP, "Kuppelschalter", kKup, 100},
    {Art::LTG, "Leitungen", kLtg, 103},
    {Art::DRO, "Drosselspulen", kDro, 80},
    {Art::DTR, "Dreiwicklungs-Transformatoren", kDtr, 147},
    {Art::DAM, "Asynchronmaschinen", kDam, 65},
    {Art::GEN, "Generatoren", kGen, 99},
    {Art::KTN, "Sammelschienen", kKtn, 115},
};

const Abschnitt* AbschnittVon(uint8_t art)
{
    for (const auto& a : kAbschnitte)
        if (a.art == art)
            return &a;
    return nullptr;
}

// The separator character of the current format.
char Trenner()
{
    return GlobalDaten.CSVkonform == 1 ? '-' : ' ';
}

std::string Rechts(std::string_view text, int breite)
{
    return std::string(size_t(std::max(0, breite - int(text.size()))), ' ') + std::string(text);
}

std::string Angefuehrt(std::string_view text)
{
    std::string aus;
    AnfuehrungSetzen(text, aus);
    return aus;
}

// Elements in operation: branches with both switches closed, feeds and
// machines and couplers with switch A closed.
bool InBetrieb(const BMRecord& r)
{
    switch (r.Typ()) {
    case Art::TRA:
    case Art::LTG:
    case Art::DRO:
    case Art::DTR:
        return Eingeschaltet(r.SKA()) && Eingeschaltet(r.SKB());
    case Art::DAM:
    case Art::GEN:
    case Art::NTZ:
    case Art::KUP:
        return Eingeschaltet(r.SKA());
    default:
        return false;
    }
}

constexpr size_t kGelistet = 0, kGefiltert = 2; // the elements' working flags

void MarkenSetzen()
{
    const auto& e = Programmeinstellungen;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        TBetriebsmittel& bm = *PlanListe.GetBM(i);
        const uint8_t typ = bm.Rec.Typ();
        bm.Marken[kGelistet] = typ < e.ListenArten.size() && e.ListenArten[typ];
        bool durch = true;
        if (e.ListenFilter == 1)
            durch = bm.Markiert != 0;
        else if (e.ListenFilter == 2)
            durch = InBetrieb(bm.Rec);
        bm.Marken[kGefiltert] = durch;
    }
}

std::string KopfZeile(uint8_t nr, std::string_view rest)
{
    std::string text;
    KopfText(nr, text);
    text += rest;
    return GlobalDaten.CSVkonform == 1 ? Angefuehrt(text) : text;
}

} // namespace

TListenKopf ListenKopf(uint8_t Art)
{
    TListenKopf kopf;
    const Abschnitt* a = AbschnittVon(Art);
    if (!a)
        return kopf;
    KopfText(0, kopf.Titel);
    kopf.Titel = Angefuehrt(kopf.Titel + std::string(a->titel));
    for (const Listenspalte& s : a->spalten) {
        std::string text(s.kopf);
        if (s.dialogText >= 0)
            DialogText(uint8_t(s.dialogText), text);
        else
            text = Angefuehrt(text);
        const std::string einheit = s.einheit.empty() ? std::string(1, Trenner())
                                                      : std::string(s.einheit);
        if (!kopf.Spalten.empty()) {
            kopf.Spalten += ' ';
            kopf.Einheiten += ' ';
        }
        kopf.Spalten += Rechts(text, s.breite);
        kopf.Einheiten += Rechts(einheit, s.breite);
    }
    kopf.Linie = std::string(a->linie, '-');
    return kopf;
}

std::string ListenAbschnitt(uint8_t Art)
{
    if (!AbschnittVon(Art))
        return {};
    const TListenKopf kopf = ListenKopf(Art);
    std::string text;
    const auto zeile = [&text](std::string_view z) {
        text += z;
        text += "\r\n";
    };
    for (const std::string* z : {&kopf.Linie, &kopf.Titel, &kopf.Spalten, &kopf.Einheiten, &kopf.Linie})
        zeile(*z);
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (!bm.Marken[kGelistet] || bm.Rec.Typ() != Art)
            continue;
        std::string daten;
        bm.ListenZeile(daten);
        if (bm.Marken[kGefiltert])
            zeile(daten);
    }
    zeile(kopf.Linie);
    zeile("");
    zeile("");
    return text;
}

bool BetriebsdatenSchreiben(const std::filesystem::path& Datei)
{
    auto& g = GlobalDaten;
    DezimalTrenner = g.CSVkonform == 1 ? ',' : '.';
    std::string text;
    const auto zeile = [&text](std::string_view z) {
        text += z;
        text += "\r\n";
    };
    const std::string t(1, Trenner());
    if (g.CSVkonform != 2) {
        zeile(KopfZeile(2, ""));
        zeile(KopfZeile(3, t + Systemdatum() + t + Systemzeit()));
        zeile(KopfZeile(1, t + g.BibPfad));
        zeile(KopfZeile(0, t + Programmeinstellungen.NetzDatei));
        zeile("");
    }
    MarkenSetzen();
    for (const auto& a : kAbschnitte)
        if (a.art < Programmeinstellungen.ListenArten.size() && Programmeinstellungen.ListenArten[a.art])
            text += ListenAbschnitt(a.art);
    zeile("");
    if (g.CSVkonform != 2)
        zeile("QZV32 - Netzberechnung, Betriebsdaten des Netzes");
    zeile("");
    DezimalTrenner = '.';
    g.CSVkonform = 0;
    if (os::WriteFileAtomic(Datei, text) != 0) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, Datei.string());
        return false;
    }
    return true;
}
