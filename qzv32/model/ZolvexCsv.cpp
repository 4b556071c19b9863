// Import of the main program's exchange file into the network: nodes,
// lines, transformers, reactors, infeeds, motors and generators laid out on
// the plan grid, and the batch settings of its NET row. A file that cannot
// be read whole leaves nothing of it in the network.
#include "qzv32/model/ZolvexCsv.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ImportVorgaben.h"
#include "qzv32/model/KpElement.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Text_Lib.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum Tab : size_t { NET, KNO, LEI, TRA, IND, INF, ASY, GEN, kTabellen };

struct Tabelle {
    std::string_view tag;
    std::vector<std::string_view> spalten;
    std::string_view fehler;
    int16_t zeile1, zeile2; // grid rows of its elements
};

const std::array<Tabelle, kTabellen>& Tabellen()
{
    static const std::array<Tabelle, kTabellen> t{{
        {"NET",
         {"OPTNMETER", "CALCSHORT", "ZIELSHORT", "ZIELSHORT2", "IPSICHER15", "SPANNTOL6",
          "QZVREPORT", "POWERVERF", "SHORTTEMPN", "SHORTTEMPM", "ESHORTKNO", "ESHORTKNAM",
          "PWRITER", "PWRITERDO", "PWRINDEP"},
         "Fehler Parameter (diese Spalte fehlt):", 0, 0},
        {"KNO",
         {"!RECNO", "KNAM", "ISSLACK", "USOLL", "DELTASOLL", "GPSOLL", "PNLAST", "QNLAST",
          "EXPOP", "EXPOQ"},
         "Fehler KNO (diese Spalte fehlt):", 13, 13},
        {"LEI",
         {"!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "CABLETYP",
          "SYSTEME", "RORL", "UN", "ID", "R1", "X1", "C1", "R0", "X0", "C0", "TANDELTA"},
         "Fehler LTG (diese Spalte fehlt):", 19, 20},
        {"TRA",
         {"!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "TRAFOTYP", "U1",
          "U2", "ID", "RMEOS", "XMEOS", "RMEUS", "XMEUS", "ERDUNGOBEN", "ERDUNGUNTE", "UOS", "UUS",
          "SR", "PVK", "UK", "KT", "SG", "KERN"},
         "Fehler TRAFO (diese Spalte fehlt):", 16, 17},
        {"IND",
         {"!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "ID", "UR", "IR",
          "XK", "R1X1"},
         "Fehler DRO (diese Spalte fehlt):", 25, 26},
        {"INF", {"!RECNO", "KNAM", "KNONUM", "SWITCH1", "UN", "SK", "R1", "SPE", "X0", "R0"},
         "Fehler NTZ (diese Spalte fehlt):", 5, 5},
        {"ASY", {"!RECNO", "KNAM", "KNONUM", "SWITCH1", "UR", "IR", "IA", "RA", "XME"},
         "Fehler AM (diese Spalte fehlt):", 8, 8},
        {"GEN",
         {"!RECNO", "KNAM", "KNONUM", "SWITCH1", "UN", "SR", "XD2", "RA", "X0", "COS", "SPE",
          "RME", "XME"},
         "Fehler Gen (diese Spalte fehlt):", 11, 11},
    }};
    return t;
}

bool Gleich(std::string_view a, std::string_view b)
{
    return NamenVergleich(a, b) == 0;
}

// A failure that ends the reading; `detail` goes with message 6.
struct LeseFehler {
    std::string detail;
};

// One data line of a recognised table.
struct Zeile {
    const Tabelle& tabelle;
    const std::vector<size_t>& pos;
    std::vector<std::string> felder; // without blanks
    std::vector<std::string> roh;    // as written
};

class Import {
public:
    Import(TListPlan& plan, const fs::path& pfad) : mPlan(plan), mPfad(pfad) {}
    bool Lesen();

private:
    std::vector<std::string> Zeilen() const;
    void Koepfe(const std::vector<std::string>& zeilen);
    void Daten(const std::vector<std::string>& zeilen);
    void Datenzeile(Tab t, Zeile& z);

    const std::string& Feld(const Zeile& z, std::string_view spalte) const;
    float Zahl(const Zeile& z, std::string_view spalte, float vorgabe) const;
    int64_t Ganz(const Zeile& z, std::string_view spalte, int64_t vorgabe) const;
    bool Ja(const Zeile& z, std::string_view spalte) const { return IstJa(Feld(z, spalte)); }
    std::string Knoten(const Zeile& z, std::string_view spalte);
    void Warnung(const Zeile& z, std::string_view spalte, std::string_view text) const;

    BMRecord Vorgabe(Tab t, uint8_t art, const Zeile& z, std::string_view praefix);
    void Anhaengen(const BMRecord& rec, const BibRecord* typ);
    void Netz(const Zeile& z);
    void Knotenzeile(const Zeile& z);
    void Leitung(const Zeile& z);
    void Trafo(const Zeile& z);
    void Drossel(const Zeile& z);
    void Einspeisung(const Zeile& z);
    void Motor(const Zeile& z);
    void Generator(const Zeile& z);
    void ErgebnisdateienAnlegen();

    TListPlan& mPlan;
    fs::path mPfad;
    std::array<bool, kTabellen> mErkannt{};
    std::array<std::vector<size_t>, kTabellen> mPos;
    std::array<int32_t, kTabellen> mZaehler{};
    std::map<std::string, std::string> mRohnamen; // name without blanks -> as written
    uint8_t mLetzteArt = 255;
};

std::vector<std::string> Import::Zeilen() const
{
    std::ifstream datei(mPfad, std::ios::binary);
    if (!datei)
        throw LeseFehler{mPfad.string()};
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    if (datei.bad())
        throw LeseFehler{mPfad.string()};
    std::vector<std::string> zeilen;
    std::istringstream text(inhalt.str());
    for (std::string z; std::getline(text, z);) {
        if (!z.empty() && z.back() == '\r')
            z.pop_back();
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

void Import::Koepfe(const std::vector<std::string>& zeilen)
{
    mErkannt.fill(false);
    for (const auto& roh : zeilen) {
        const std::string z = OhneLeerzeichen(roh);
        if (z.size() <= 2)
            continue;
        const auto felder = CsvZeileZerlegen(z);
        if (felder.empty())
            continue;
        for (size_t t = 0; t < kTabellen; ++t) {
            const Tabelle& tab = Tabellen()[t];
            if (!Gleich(felder[0], "REMFLDNAM" + std::string(tab.tag)))
                continue;
            mErkannt[t] = true;
            mPos[t].assign(tab.spalten.size(), 0);
            for (size_t s = 0; s < tab.spalten.size(); ++s) {
                size_t i = 1;
                while (i < felder.size() && !Gleich(felder[i], tab.spalten[s]))
                    ++i;
                if (i < felder.size()) {
                    mPos[t][s] = i;
                } else {
                    mErkannt[t] = false;
                    InfoAusgeben(std::string(tab.fehler) + std::string(tab.spalten[s]));
                }
            }
        }
    }
    InfoAusgeben("Ende Header erstellen");
    if (std::all_of(mErkannt.begin(), mErkannt.end(), [](bool e) { return e; }))
        InfoAusgeben("Alle BM erkannt");
}

void Import::Daten(const std::vector<std::string>& zeilen)
{
    for (const auto& roh : zeilen) {
        if (roh.size() <= 3)
            continue;
        auto felder = CsvZeileZerlegen(OhneLeerzeichen(roh));
        if (felder.empty())
            continue;
        for (size_t t = 0; t < kTabellen; ++t) {
            if (!Gleich(felder[0], Tabellen()[t].tag))
                continue;
            if (mErkannt[t]) {
                Zeile z{Tabellen()[t], mPos[t], std::move(felder), CsvZeileZerlegen(roh)};
                Datenzeile(Tab(t), z);
            }
            break;
        }
    }
}

void Import::Datenzeile(Tab t, Zeile& z)
{
    switch (t) {
    case NET: Netz(z); break;
    case KNO: Knotenzeile(z); break;
    case LEI: Leitung(z); break;
    case TRA: Trafo(z); break;
    case IND: Drossel(z); break;
    case INF: Einspeisung(z); break;
    case ASY: Motor(z); break;
    case GEN: Generator(z); break;
    default: break;
    }
}

const std::string& Import::Feld(const Zeile& z, std::string_view spalte) const
{
    const auto& sp = z.tabelle.spalten;
    const size_t s = size_t(std::find(sp.begin(), sp.end(), spalte) - sp.begin());
    const size_t i = z.pos.at(s);
    if (i >= z.felder.size())
        throw LeseFehler{z.felder.empty() ? std::string() : z.felder[0]};
    return z.felder[i];
}

void Import::Warnung(const Zeile& z, std::string_view spalte, std::string_view text) const
{
    const std::string satz = z.pos.empty() || z.pos[0] >= z.felder.size() ? "" : z.felder[z.pos[0]];
    InfoAusgeben("Warnung " + std::string(z.tabelle.tag) + " Satz " + satz + " Spalte "
                 + std::string(spalte) + ": " + std::string(text));
}

float Import::Zahl(const Zeile& z, std::string_view spalte, float vorgabe) const
{
    std::string wert = Feld(z, spalte);
    if (wert.empty())
        return vorgabe;
    long double x = 0;
    int32_t fehler = ZahlLesen(wert, x);
    if (fehler > 0 && size_t(fehler) <= wert.size()) {
        std::string nochmal = wert;
        nochmal[size_t(fehler - 1)] = '.';
        fehler = ZahlLesen(nochmal, x);
    }
    if (fehler != 0 || !std::isfinite(double(x))
        || std::fabs(x) > std::numeric_limits<float>::max()) {
        Warnung(z, spalte, "\"" + wert + "\" ist keine Zahl, " + std::to_string(vorgabe) + " gilt");
        return vorgabe;
    }
    return float(x);
}

int64_t Import::Ganz(const Zeile& z, std::string_view spalte, int64_t vorgabe) const
{
    const std::string& wert = Feld(z, spalte);
    if (wert.empty())
        return vorgabe;
    const char* anfang = wert.data() + (wert[0] == '+' ? 1 : 0);
    const char* ende = wert.data() + wert.size();
    int64_t n = 0;
    const auto [p, fehler] = std::from_chars(anfang, ende, n);
    if (fehler != std::errc() || p != ende) {
        Warnung(z, spalte,
                "\"" + wert + "\" ist keine ganze Zahl, " + std::to_string(vorgabe) + " gilt");
        return vorgabe;
    }
    return n;
}

// "K" and the number as written without its blanks; names whose blanks
// were all that told them apart are reported.
std::string Import::Knoten(const Zeile& z, std::string_view spalte)
{
    const std::string name = "K" + Feld(z, spalte);
    const auto& sp = z.tabelle.spalten;
    const size_t i = z.pos[size_t(std::find(sp.begin(), sp.end(), spalte) - sp.begin())];
    std::string roh = i < z.roh.size() ? z.roh[i] : Feld(z, spalte);
    roh.erase(0, roh.find_first_not_of(' '));
    roh.erase(roh.find_last_not_of(' ') + 1);
    const auto [it, neu] = mRohnamen.emplace(name, roh);
    if (!neu && it->second != roh)
        Warnung(z, spalte,
                "\"" + roh + "\" und \"" + it->second + "\" ergeben denselben Knoten " + name);
    if (name.size() > kNamenFeld - 1)
        Warnung(z, spalte, "Name " + name + " wird auf 16 Zeichen gek\xFCrzt");
    return name;
}

BMRecord Import::Vorgabe(Tab t, uint8_t art, const Zeile& z, std::string_view praefix)
{
    BMRecord rec = ImportVorgabe(art);
    const int32_t spalte = ++mZaehler[t];
    if (spalte > std::numeric_limits<int16_t>::max())
        throw LeseFehler{z.felder[0]};
    rec.SetZei1(z.tabelle.zeile1);
    rec.SetZei2(z.tabelle.zeile2);
    rec.SetSpa1(int16_t(spalte));
    rec.SetSpa2(int16_t(spalte));
    const std::string name = std::string(praefix) + Feld(z, "!RECNO");
    if (name.size() > kNamenFeld - 1)
        Warnung(z, "!RECNO", "Name " + name + " wird auf 16 Zeichen gek\xFCrzt");
    rec.SetName(name);
    mLetzteArt = art;
    return rec;
}

void Import::Anhaengen(const BMRecord& rec, const BibRecord* typ)
{
    auto bm = NeuesBetriebsmittel(rec);
    if (typ)
        bm->TypDaten = *typ;
    mPlan.AddBM(std::move(bm));
}

void Import::Knotenzeile(const Zeile& z)
{
    BMRecord rec = Vorgabe(KNO, Art::KTN, z, "K");
    rec.SetKA(Knoten(z, "!RECNO"));
    const std::string& typ = Feld(z, "ISSLACK");
    const uint8_t kp = Gleich(typ, "G") ? 1 : Gleich(typ, "S") ? 2 : 0;
    rec.SetU8(BM::Ktn::KpTyp, kp);
    if (kp == 2) {
        rec.SetF32(BM::Ktn::USlack, Zahl(z, "USOLL", 0));
        rec.SetF32(BM::Ktn::DeltaSlack, Zahl(z, "DELTASOLL", 0));
    } else if (kp == 1) {
        rec.SetF32(BM::Ktn::UGenKp, Zahl(z, "USOLL", 0));
        rec.SetF32(BM::Ktn::PGenKp, Zahl(z, "GPSOLL", 0));
    } else {
        rec.SetF32(BM::Ktn::PLastKp, Zahl(z, "PNLAST", 0));
        rec.SetF32(BM::Ktn::QLastKp, Zahl(z, "QNLAST", 0));
        rec.SetF32(BM::Ktn::ExpPLastKp, Zahl(z, "EXPOP", 0));
        rec.SetF32(BM::Ktn::ExpQLastKp, Zahl(z, "EXPOQ", 0));
    }
    Anhaengen(rec, nullptr);
}

void Import::Leitung(const Zeile& z)
{
    BMRecord rec = Vorgabe(LEI, Art::LTG, z, "L");
    rec.SetKA(Knoten(z, "ANFNR"));
    rec.SetKB(Knoten(z, "ENDNR"));
    rec.SetBib(Feld(z, "CABLETYP"));
    rec.SetSKA(Ja(z, "SWITCH1") ? 1 : 0);
    rec.SetSKB(Ja(z, "SWITCH2") ? 1 : 0);
    const int64_t systeme = Ganz(z, "SYSTEME", 1);
    if (systeme < 0 || systeme > 255)
        throw LeseFehler{z.felder[0]};
    rec.SetU8(BM::Ltg::Anzahl, uint8_t(systeme == 0 ? 1 : systeme));
    rec.SetF32(BM::Ltg::L, Zahl(z, "RORL", 1) / 1000);
    rec.SetF32(BM::Ltg::Id, Zahl(z, "ID", 0));
    BibRecord typ;
    BibRecInit(kBibLeitung, typ);
    for (auto [feld, spalte] : {std::pair{"Ur", "UN"}, {"R1", "R1"}, {"X1", "X1"}, {"C1", "C1"},
                                {"R0", "R0"}, {"X0", "X0"}, {"C0", "C0"}, {"tandel", "TANDELTA"}})
        *typ.Feld(feld) = Zahl(z, spalte, 0);
    Anhaengen(rec, &typ);
}

void Import::Trafo(const Zeile& z)
{
    BMRecord rec = Vorgabe(TRA, Art::TRA, z, "T");
    rec.SetKA(Knoten(z, "ANFNR"));
    rec.SetKB(Knoten(z, "ENDNR"));
    rec.SetBib(Feld(z, "TRAFOTYP"));
    rec.SetSKA(Ja(z, "SWITCH1") ? 1 : 0);
    rec.SetSKB(Ja(z, "SWITCH2") ? 1 : 0);
    for (auto [at, spalte] : {std::pair{BM::Tra::UnKA, "U1"}, {BM::Tra::UnKB, "U2"},
                              {BM::Tra::Id, "ID"}, {BM::Tra::RMEOS, "RMEOS"},
                              {BM::Tra::XMEOS, "XMEOS"}, {BM::Tra::RMEUS, "RMEUS"},
                              {BM::Tra::XMEUS, "XMEUS"}})
        rec.SetF32(at, Zahl(z, spalte, 0));
    const bool oben = Ja(z, "ERDUNGOBEN");
    if (oben)
        rec.SetU8(BM::Tra::Erdung, 0);
    if (Ja(z, "ERDUNGUNTE"))
        rec.SetU8(BM::Tra::Erdung, oben ? 2 : 1);
    rec.SetF32(BM::Tra::KKorr, Zahl(z, "KT", 0));
    BibRecord typ;
    BibRecInit(kBibTrafo, typ);
    for (auto [feld, spalte] : {std::pair{"UrOS", "UOS"}, {"UrUS", "UUS"}, {"Sr", "SR"},
                                {"Pvk", "PVK"}, {"uk", "UK"}})
        *typ.Feld(feld) = Zahl(z, spalte, 0);
    const std::string& sg = Feld(z, "SG");
    auto enthaelt = [&sg](std::string_view teil) {
        for (size_t i = 0; i + teil.size() <= sg.size(); ++i)
            if (Gleich(std::string_view(sg).substr(i, teil.size()), teil))
                return true;
        return false;
    };
    typ.SG = 2;
    if (enthaelt("Yd"))
        typ.SG = 0;
    if (enthaelt("Dy"))
        typ.SG = 1;
    if (enthaelt("Yz"))
        typ.SG = 3;
    typ.Kern = Feld(z, "KERN").find("FSK") != std::string::npos ? 1 : 0;
    Anhaengen(rec, &typ);
}

void Import::Drossel(const Zeile& z)
{
    BMRecord rec = Vorgabe(IND, Art::DRO, z, "D");
    rec.SetKA(Knoten(z, "ANFNR"));
    rec.SetKB(Knoten(z, "ENDNR"));
    rec.SetSKA(Ja(z, "SWITCH1") ? 1 : 0);
    rec.SetSKB(Ja(z, "SWITCH2") ? 1 : 0);
    rec.SetF32(BM::Dro::Id, Zahl(z, "ID", 0));
    BibRecord typ;
    BibRecInit(kBibDrossel, typ);
    for (auto [feld, spalte] :
         {std::pair{"Ur", "UR"}, {"Ir", "IR"}, {"uk", "XK"}, {"rx", "R1X1"}})
        *typ.Feld(feld) = Zahl(z, spalte, 0);
    Anhaengen(rec, &typ);
}

void Import::Einspeisung(const Zeile& z)
{
    BMRecord rec = Vorgabe(INF, Art::NTZ, z, "");
    rec.SetKA(Knoten(z, "KNONUM"));
    rec.SetSKA(Ja(z, "SWITCH1") ? 1 : 0);
    for (auto [at, spalte] : {std::pair{BM::Ntz::UnNTZ, "UN"}, {BM::Ntz::Sk2NTZ, "SK"},
                              {BM::Ntz::R1X1NTZ, "R1"}, {BM::Ntz::R0R1NTZ, "R0"},
                              {BM::Ntz::X0X1NTZ, "X0"}})
        rec.SetF32(at, Zahl(z, spalte, 0));
    rec.SetU8(BM::Ntz::SPENTZ, Ja(z, "SPE") ? 1 : 0);
    Anhaengen(rec, nullptr);
}

void Import::Motor(const Zeile& z)
{
    BMRecord rec = Vorgabe(ASY, Art::DAM, z, "");
    rec.SetKA(Knoten(z, "KNONUM"));
    rec.SetSKA(Ja(z, "SWITCH1") ? 1 : 0);
    BibRecord typ;
    BibRecInit(kBibAsynchron, typ);
    for (auto [feld, spalte] :
         {std::pair{"Ur", "UR"}, {"Ir", "IR"}, {"ia", "IA"}, {"RA", "RA"}})
        *typ.Feld(feld) = Zahl(z, spalte, 0);
    Anhaengen(rec, &typ);
}

void Import::Generator(const Zeile& z)
{
    BMRecord rec = Vorgabe(GEN, Art::GEN, z, "");
    rec.SetKA(Knoten(z, "KNONUM"));
    rec.SetSKA(Ja(z, "SWITCH1") ? 1 : 0);
    rec.SetU8(BM::Gen::Gen_geerdet, Ja(z, "SPE") ? 1 : 0);
    rec.SetF32(BM::Gen::RMEGen, Zahl(z, "RME", 0));
    rec.SetF32(BM::Gen::XMEGen, Zahl(z, "XME", 0));
    BibRecord typ;
    BibRecInit(kBibGenerator, typ);
    for (auto [feld, spalte] : {std::pair{"Ur", "UN"}, {"Sr", "SR"}, {"xd2", "XD2"},
                                {"RA", "RA"}, {"x0", "X0"}})
        *typ.Feld(feld) = Zahl(z, spalte, 0);
    *typ.Feld("cos") = Zahl(z, "COS", 0.95f);
    Anhaengen(rec, &typ);
}

void Import::Netz(const Zeile& z)
{
    const int64_t calcshort = Ganz(z, "CALCSHORT", 1);
    if (calcshort == 1)
        ZielQZVBatch = 3;
    else if (calcshort >= 2 && calcshort <= 5)
        FehlerShort = uint8_t(calcshort - 2);
    if (ZielQZVBatch != 3) {
        ZielShort = Ganz(z, "ZIELSHORT", 0) == 1 ? 0 : 1;
        const int64_t ziel2 = Ganz(z, "ZIELSHORT2", 0);
        if (ziel2 >= 1 && ziel2 <= 3)
            ZielQZVBatch = uint8_t(ziel2 - 1);
        ip_mit_Sicherheit = Ganz(z, "IPSICHER15", 0) == 1 ? 1.15f : 1.0f;
        Spannungstoleranz_gross = Ganz(z, "SPANNTOL6", 0) != 1;
        Fehlerknoten = "???";
        Fehlerknoten = ("K" + Feld(z, "ESHORTKNO")).substr(0, kNamenFeld - 1);
    }
    AusgabeQZVBatch = Ganz(z, "QZVREPORT", 0) != 1;
    const int64_t verfahren = Ganz(z, "POWERVERF", 1);
    VerfahrenPower = verfahren == 2 ? 1 : verfahren == 3 ? 2 : 0;

    if (ZielQZVBatch == 3) {
        static constexpr const char* kVerfahren[] = {"Direkte L\xF6sung (Z-Bus)", "NEWTON-RAPHSON",
                                                     "GAUSS-SEIDEL"};
        InfoAusgeben(std::string("Verfahren Power: ") + kVerfahren[VerfahrenPower]);
    } else {
        std::string kopf = "kein Ziel";
        if (FehlerShort <= 3)
            KopfText(uint8_t(10 + FehlerShort), kopf);
        InfoAusgeben(kopf);
        InfoAusgeben(ZielShort == 1 ? "gr\xF6sste Fehlerstr\xF6me " : "kleinste Fehlerstr\xF6me");
        char faktor[64];
        std::snprintf(faktor, sizeof faktor, "Sicherheitsfaktor VDE f\xFCr ip in Maschennetzen: %.2f",
                      double(ip_mit_Sicherheit));
        InfoAusgeben(faktor);
        InfoAusgeben(Spannungstoleranz_gross ? "Spannungstoleranz im NS-Netz ist 10%"
                                             : "Spannungstoleranz im NS-Netz ist 6%");
        if (ZielQZVBatch == 0)
            InfoAusgeben("Kurzschluss an allen Knoten");
        else if (ZielQZVBatch == 1)
            InfoAusgeben("Kurzschluss an Knoten: " + Fehlerknoten
                         + " Spannungen an allen anderen Knoten");
        else
            InfoAusgeben("Kurzschluss an Knoten: " + Fehlerknoten + " Str\xF6me in den Netzzweigen");
    }
    BatchfuerQZVTextFile = false;
    GlobalDaten.FehlerZeigen = 0;
    InfoAusgeben("Pfad: ");
    InfoAusgeben("QZVWIN32 vom:QZVWIN: 25.07.2011");
    InfoAusgeben("QZVWIN32 Version:30002");
    ErgebnisdateienAnlegen();
}

// The result files lie beside the exchange file, where the main program
// looks for them; each is begun empty.
void Import::ErgebnisdateienAnlegen()
{
    const fs::path ordner = mPfad.parent_path();
    ExportShort = ordner / "ShortData.txt";
    ErgShort = ordner / "Short.txt";
    Ergpower = ordner / "Power.txt";
    Protokoll = ordner / "Messages.txt";
    for (const fs::path& datei : {ExportShort, ErgShort, Ergpower, Protokoll}) {
        std::ofstream leer(datei, std::ios::binary | std::ios::trunc);
        if (!leer)
            throw LeseFehler{datei.string()};
    }
}

bool Import::Lesen()
{
    MeldungAusgeben("TListPlan.NEReadTXT_Zolvex_CSV", kMeldungInfo, 0, 0, 1, mPfad.string());
    const int32_t vorher = mPlan.Count();
    bool gelesen = true;
    try {
        std::error_code fehler;
        if (!fs::is_regular_file(mPfad, fehler))
            throw LeseFehler{mPfad.string()};
        InfoAusgeben("Auswerten von: " + mPfad.string());
        const auto zeilen = Zeilen();
        Koepfe(zeilen);
        InfoAusgeben("Auswerten von: " + mPfad.string());
        InfoAusgeben("vor Einlesen");
        Daten(zeilen);
    } catch (const LeseFehler& f) {
        MeldungAusgeben("TListPlan.NEReadTXT_ZOLVEX", kMeldungFehler, forms::Btn::OK, 0, 6,
                        f.detail);
        // Nothing of a file that was not read whole is calculated.
        while (mPlan.Count() > vorher)
            mPlan.FreeBM(mPlan.Count() - 1);
        gelesen = false;
    }
    mPlan.PlanNormieren(true);
    mPlan.Knotenliste_Neu(AnzahlKnoten);
    MeldungAusgeben("TListPlan.NEReadTXT_ZOLVEX_CSV", kMeldungInfo, 0, 0, 2,
                    mLetzteArt == 255 ? "" : std::string(ArtName(mLetzteArt)));
    return gelesen;
}

} // namespace

bool TListPlan::NEReadTXT_Zolvex_CSV(const fs::path& pfad)
{
    return Import(*this, pfad).Lesen();
}
