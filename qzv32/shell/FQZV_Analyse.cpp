// The network analyser.
#include "qzv32/shell/FQZV_Analyse.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/model/TextFileZugriff.h"
#include "qzv32/shell/fenster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <set>

namespace {

bool IstArt(const TBetriebsmittel& bm, std::initializer_list<uint8_t> arten)
{
    return std::find(arten.begin(), arten.end(), bm.Rec.Typ()) != arten.end();
}

std::string Name(std::string_view name)
{
    std::string aus;
    AnfuehrungSetzen(name, aus);
    return aus;
}

// Kind, name and the two node names as "%4s %15s %15s %15s".
std::string Laengs(const TBetriebsmittel& bm)
{
    return os::FormatC("%4s %15s %15s %15s", std::string(ArtName(bm.Rec.Typ())).c_str(), Name(bm.Rec.Name()).c_str(),
                       Name(bm.Rec.KA()).c_str(), Name(bm.Rec.KB()).c_str());
}

std::string Quer(const TBetriebsmittel& bm)
{
    return os::FormatC("%4s %15s %15s", std::string(ArtName(bm.Rec.Typ())).c_str(), Name(bm.Rec.Name()).c_str(),
                       Name(bm.Rec.KA()).c_str());
}

constexpr std::initializer_list<uint8_t> kLaengs = {0, 1, 2, 8, 13};

} // namespace

void TFNetztest::Zaehler(const char* text, int n)
{
    Zeile(os::FormatC("%s %2d", text, n));
    Trenner();
}

void TFNetztest::Button3Click()
{
    RichEdit.clear();
    Visible = false;
}

void TFNetztest::BTSTR_Test1Click()
{
    Zeile("Testserie 1");
    Zeile(os::FormatC("%s %2d", "Anzahl BM", PlanListe.Count()));
    const auto pruefen = [&](const char* kopf, const char* zaehler, auto&& befund) {
        Zeile(kopf);
        int n = 0;
        for (int32_t i = 0; i < PlanListe.Count(); ++i)
            if (befund(*PlanListe.GetBM(i)))
                ++n;
        Zaehler(zaehler, n);
    };
    pruefen("Test auf isolierte L\xE4ngs-Elemente", "Anzahl isol. TRA,DRO,DTR,LTG,KUP ", [&](const TBetriebsmittel& bm) {
        if (!IstArt(bm, kLaengs) || (bm.KnotenNrA > 0 && bm.KnotenNrB > 0))
            return false;
        Zeile(Laengs(bm));
        return true;
    });
    pruefen("Test auf isolierte Quer-Elemente", "Anzahl isol. GEN,DAM,NTZ ", [&](const TBetriebsmittel& bm) {
        if (!IstArt(bm, {3, 5, 6}) || bm.KnotenNrA >= 1)
            return false;
        Zeile(Quer(bm));
        return true;
    });
    pruefen("Test auf isolierte Sammelschienen", "isolierte Sammelschienen ", [&](const TBetriebsmittel& bm) {
        if (!IstArt(bm, {10}) || bm.KnotenNrA >= 1)
            return false;
        Zeile(Quer(bm));
        return true;
    });
    pruefen("Test auf L\xE4ngs-Elemente KA=KB", "Anzahl Fehler", [&](const TBetriebsmittel& bm) {
        if (!IstArt(bm, kLaengs) || bm.Rec.KA() != bm.Rec.KB())
            return false;
        Zeile("Anfangsknoten=Endknoten");
        Zeile(Laengs(bm));
        return true;
    });
    pruefen("Test BM die verschiedene Spannungsebenen verbinden", "Anzahl Fehler", [&](const TBetriebsmittel& bm) {
        if (!IstArt(bm, {1, 2, 8}) || !(bm.KnotenUnA > 0 && bm.KnotenUnB > 0 && bm.KnotenUnA != bm.KnotenUnB))
            return false;
        Zeile("L\xE4ngselement zwischen verschiedenen Spannungsebenen");
        Zeile(Laengs(bm) + os::FormatC(" %8.4f %8.4f", double(bm.KnotenUnA), double(bm.KnotenUnB)));
        return true;
    });
    pruefen("Leitungen mit der L\xE4nge <1 m oder Anzahl Systeme <1", "Anzahl Fehler", [&](const TBetriebsmittel& bm) {
        const float km = bm.Rec.F32(BM::Ltg::L);
        const int systeme = bm.Rec.U8(BM::Ltg::Anzahl);
        if (!IstArt(bm, {1}) || !(km < 0.001f || systeme < 1))
            return false;
        Zeile("LTG: L\xE4nge <1 m oder Anzahl Systeme <1");
        Zeile(Laengs(bm) + os::FormatC(" %10.4f %4d", double(km), systeme));
        return true;
    });
    pruefen("Trafos mit gleichen Un oder Un=0", "Anzahl Fehler", [&](const TBetriebsmittel& bm) {
        const float os = bm.Rec.F32(BM::Tra::UnKA), us = bm.Rec.F32(BM::Tra::UnKB);
        if (!IstArt(bm, {0}) || !(os < 0.01f || us < 0.01f || os == us))
            return false;
        Zeile("Fehler an Un des Trafos");
        Zeile(Laengs(bm) + os::FormatC(" %8.3f %8.3f", double(os), double(us)));
        return true;
    });
}

void TFNetztest::BT_Alles_EinClick()
{
    PlanBildMerken();
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        BMRecord& r = PlanListe.GetBM(i)->Rec;
        if (IstArt(*PlanListe.GetBM(i), {0, 1, 2, 13})) {
            if (r.SKA() == 0)
                r.SetSKA(1);
            if (r.SKB() == 0)
                r.SetSKB(1);
        } else if (IstArt(*PlanListe.GetBM(i), {3, 5, 6, 8}) && r.SKA() == 0) {
            r.SetSKA(1);
        }
    }
    Zeile("Alle Schalter EIN");
    int32_t knoten = 0;
    PlanListe.Knotenliste_Neu(knoten);
    if (AktivenPlanZeigen)
        AktivenPlanZeigen();
    Zeile("Knotenliste neu aufgebaut");
    Trenner();
}

void TFNetztest::BAMausClick()
{
    PlanBildMerken();
    int n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i)
        if (IstArt(*PlanListe.GetBM(i), {3})) {
            PlanListe.GetBM(i)->Rec.SetSKA(0);
            ++n;
        }
    Zeile(os::FormatC("%d Maschinen ausgeschalten ", n));
    Trenner();
}

void TFNetztest::BT_Schalter_wegClick()
{
    PlanBildMerken();
    Trenner();
    Zeile("Start Schalter an LTG/Trafo/DRO ausblenden");
    int n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        BMRecord& r = PlanListe.GetBM(i)->Rec;
        if (!IstArt(*PlanListe.GetBM(i), {0, 1, 2}))
            continue;
        if (r.SKA() == 1) {
            r.SetSKA(255);
            ++n;
        }
        if (r.SKB() == 1) {
            r.SetSKB(255);
            ++n;
        }
    }
    Zeile(os::FormatC("%d Schalter ausgeblendet ", n));
    Trenner();
}

namespace {

// The largest row (zeilen) or column index of all elements.
int32_t Groesste(bool zeilen)
{
    int32_t m = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const BMRecord& r = PlanListe.GetBM(i)->Rec;
        m = std::max<int32_t>(m, zeilen ? std::max(r.Zei1(), r.Zei2()) : std::max(r.Spa1(), r.Spa2()));
    }
    return m;
}

// Every index i that no element begins or ends on removed: larger indexes
// shrink by one; the scan goes on with i + 1.
void Verdichten(bool zeilen)
{
    const int32_t bis = Groesste(zeilen);
    for (int32_t i = 0; i <= bis; ++i) {
        bool belegt = false;
        for (int32_t k = 0; k < PlanListe.Count() && !belegt; ++k) {
            const BMRecord& r = PlanListe.GetBM(k)->Rec;
            belegt = zeilen ? (r.Zei1() == i || r.Zei2() == i) : (r.Spa1() == i || r.Spa2() == i);
        }
        if (belegt)
            continue;
        for (int32_t k = 0; k < PlanListe.Count(); ++k) {
            BMRecord& r = PlanListe.GetBM(k)->Rec;
            if (zeilen) {
                if (r.Zei1() > i)
                    r.SetZei1(int16_t(r.Zei1() - 1));
                if (r.Zei2() > i)
                    r.SetZei2(int16_t(r.Zei2() - 1));
            } else {
                if (r.Spa1() > i)
                    r.SetSpa1(int16_t(r.Spa1() - 1));
                if (r.Spa2() > i)
                    r.SetSpa2(int16_t(r.Spa2() - 1));
            }
        }
    }
}

} // namespace

void TFNetztest::BT_PlanClick()
{
    const auto groessen = [&] {
        Zeile(os::FormatC("%s %2d", "Maxzeile: ", Groesste(true)));
        Zeile(os::FormatC("%s %2d", "Maxspalte: ", Groesste(false)));
    };
    Zeile("Netzplan 1");
    Zeile(os::FormatC("%s %2d", "Anzahl BM", PlanListe.Count()));
    Zeile("Test Netzplan");
    groessen();
    Trenner();
    PlanBildMerken();
    Verdichten(true);
    groessen();
    Trenner();
    Verdichten(false);
    Zeile("Nach Optimierung");
    groessen();
    Trenner();
}

void TFNetztest::Summe(const char* vorne, int n, const char* hinten)
{
    Zeile(os::FormatC("%s %d %s ", vorne, n, hinten));
    Trenner();
}

namespace {

std::string ArtText(const TBetriebsmittel& bm)
{
    return std::string(ArtName(bm.Rec.Typ()));
}

// The library entry of the element's key, when the library has it.
std::optional<BibRecord> ImBib(const TBetriebsmittel& bm)
{
    BibRecord rec;
    if (!BibArtVon(bm.Rec.Typ()) || !LadeRecBib(bm.Rec.Bib(), bm.Rec.Typ(), rec))
        return std::nullopt;
    return rec;
}

// Kind, name, node A and key after a lead text.
std::string Befund(const char* vorne, const TBetriebsmittel& bm)
{
    return os::FormatC("%s %3s %15s %15s %15s", vorne, ArtText(bm).c_str(), Name(bm.Rec.Name()).c_str(),
                       Name(bm.Rec.KA()).c_str(), bm.Rec.Bib().c_str());
}

// The band of uk (%) for a high-side voltage Un (kV); none up to 5 kV.
std::optional<std::pair<float, float>> UkBand(float un)
{
    if (un <= 5)
        return std::nullopt;
    if (un <= 20)
        return std::pair{3.0f, 8.0f};
    if (un <= 30)
        return std::pair{5.5f, 9.0f};
    if (un <= 100)
        return std::pair{7.0f, 10.0f};
    if (un <= 200)
        return std::pair{10.0f, 14.0f};
    return std::pair{10.0f, 18.0f};
}

// The longest plausible line (km) at a voltage U (kV).
float LaengsteLeitung(float u)
{
    static constexpr std::pair<float, float> kGrenzen[] = {{1, 5},   {10, 10}, {15, 15}, {20, 20},
                                                           {30, 30}, {60, 50}, {115, 100}};
    for (const auto& [bis, km] : kGrenzen)
        if (u < bis)
            return km;
    return 150;
}

// ASCII letters in upper case: names compared without regard to case.
std::string Gross(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

bool Abweichung(float wert, float bezug)
{
    return bezug == 0 || std::fabs(1 - wert / bezug) > 0.2f;
}

} // namespace

void TFNetztest::SlackTest()
{
    int slacks = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (bm.Rec.Typ() != 10 || bm.Rec.U8(BM::Ktn::KpTyp) != 2)
            continue;
        ++slacks;
        const float u = bm.Rec.F32(BM::Ktn::USlack);
        Zeile(os::FormatC("%15s %15s %8.4f %8.4f", Name(bm.Rec.Name()).c_str(), Name(bm.Rec.KA()).c_str(),
                          double(bm.KnotenUnA), double(u)));
        if (u <= 0)
            Zeile("Fehler:Spannung an Slack <=0");
        else if (std::fabs(1 - bm.KnotenUnA / u) > 0.2f)
            Zeile("Fehler:Spannung an Slack und Netzmodell weichen mehr als 20% voneinander ab");
    }
    Zeile(slacks == 0 ? "Fehler: Kein Slack vorgegeben"
                      : slacks > 1 ? "Fehler: Mehr als ein Slack vorgegeben" : "Test: Slack ok");
    Trenner();
}

void TFNetztest::NamenTest()
{
    std::set<std::string> gesehen;
    int n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (!IstArt(bm, {0, 1, 2, 3, 5, 6, 13}))
            continue;
        const std::string name = bm.Rec.Name();
        if (name.empty()) {
            Zeile(os::FormatC("%s %3s %15s ", "kein Name vergeben (Typ, Knoten A) ", ArtText(bm).c_str(),
                              Name(bm.Rec.KA()).c_str()));
            ++n;
        } else if (!gesehen.insert(Gross(name)).second) {
            Zeile(os::FormatC("%s %3s %15s %15s ", "Name bereits vergeben ", ArtText(bm).c_str(), Name(name).c_str(),
                              Name(bm.Rec.KA()).c_str()));
            ++n;
        }
    }
    Summe("Test: Es wurden", n, "Namen mehrfach / nicht vergeben, Pr\xFC" "fen !");
}

void TFNetztest::BibTests()
{
    int n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (IstArt(bm, {0, 1, 2, 3, 5, 13}) && bm.Rec.Bib().empty()) {
            Zeile(os::FormatC("%s %3s %15s %15s", "Kein BmKennz vergeben (Typ, Name, Knoten A) ", ArtText(bm).c_str(),
                              Name(bm.Rec.Name()).c_str(), Name(bm.Rec.KA()).c_str()));
            ++n;
        }
    }
    Summe("Test: Es fehlen", n, "Referenz(en) zur Bibliothek");
    n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (IstArt(bm, {0, 1, 2, 3, 5}) && !ImBib(bm)) {
            Zeile(Befund("Fehler BM nicht in Bibliothek (Typ, Name, Knoten A, BmKennz) ", bm));
            ++n;
        }
    }
    Summe("Test: Es fehlen", n, "BM in der Bibliothek");

    // Transformers against their library data.
    n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        const auto bib = bm.Rec.Typ() == 0 ? ImBib(bm) : std::nullopt;
        if (!bib)
            continue;
        const float a = bm.Rec.F32(BM::Tra::UnKA), b = bm.Rec.F32(BM::Tra::UnKB);
        if (Abweichung(std::max(a, b), bib->Wert("UrOS")) || Abweichung(std::min(a, b), bib->Wert("UrUS"))) {
            Zeile("Fehler:Spannungen am Trafo weichen mehr als 20% voneinander ab");
            Zeile(Befund("(Typ, Name, Knoten A, BmKennz) ", bm));
            ++n;
        }
        const float uk = bib->Wert("uk"), sr = bib->Wert("Sr");
        if (uk < 2 || uk > 20) {
            Zeile(Befund("Warnung 2%<uk<20% nicht erf\xFCllt (Typ, Name, Knoten A, BmKennz) ", bm));
            ++n;
        }
        if (sr < 0.005f || sr > 2000) {
            Zeile(Befund("Warnung 0.005<Sr<2000 nicht erf\xFCllt (Typ, Name, Knoten A, BmKennz) ", bm));
            ++n;
        }
    }
    Summe("Test: An", n, "Trafos Un uk oder Sr \xFC" "berpr\xFC" "fen");
    n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        const auto bib = bm.Rec.Typ() == 0 ? ImBib(bm) : std::nullopt;
        const auto band = bib ? UkBand(bib->Wert("UrOS")) : std::nullopt;
        const float uk = bib ? bib->Wert("uk") : 0;
        if (!band || (uk >= band->first && uk <= band->second))
            continue;
        Zeile("Fehler: uk sehr klein oder sehr gross");
        Zeile(Befund("(Typ, Name, Knoten A, BmKennz, uk/%) ", bm) + os::FormatC(" %5.2f", double(uk)));
        ++n;
    }
    Summe("Test: An", n, "Trafos uk \xFC" "berpr\xFC" "fen");

    // Lines: data per km and length, a line of exactly 1 km left out.
    n = 0;
    int lang = 0;
    std::vector<std::string> laengen;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        const float km = bm.Rec.F32(BM::Ltg::L);
        if (bm.Rec.Typ() != 1 || km == 1.0f)
            continue;
        const std::string name = Name(bm.Rec.Name()), a = Name(bm.Rec.KA());
        if (const auto bib = ImBib(bm)) {
            const float r1 = bib->Wert("R1"), x1 = bib->Wert("X1");
            if (r1 < 0.08f || r1 > 4.6f) {
                Zeile(os::FormatC("%s %-3s, %-16s, %-16s, %-16s ",
                                  "Warnung 0,08<R1<4,6 nicht erf\xFCllt (Typ, Name, Knoten A, BmKennz) ",
                                  ArtText(bm).c_str(), name.c_str(), a.c_str(), bm.Rec.Bib().c_str()));
                ++n;
            }
            if (x1 < 0.07f || x1 > 0.9f) {
                Zeile(os::FormatC("%s %3s, %16s, %16s, %16s",
                                  "Warnung 0.07<X1<0.9 nicht erf\xFCllt (Typ, Name, Knoten A, BmKennz) ",
                                  ArtText(bm).c_str(), name.c_str(), a.c_str(), bm.Rec.Bib().c_str()));
                ++n;
            }
        }
        if (km > LaengsteLeitung(bm.KnotenUnA)) {
            laengen.push_back(os::FormatC(
                "%s, %3s, %16s, %16s, %16s, %8.3f ",
                "Leitung sehr lang, ggf pr\xFC" "fen (Typ, Name, Knoten A, BmKennz, L\xE4nge) ", ArtText(bm).c_str(),
                name.c_str(), a.c_str(), bm.Rec.Bib().c_str(), double(km)));
            ++lang;
        }
    }
    Summe("Test: An", n, "Leitungen R1 oder X1 in Ohm/km pr\xFC" "fen ");
    for (std::string& z : laengen)
        Zeile(std::move(z));
    Summe("Test: An", lang, "Leitungen L\xE4nge/km pr\xFC" "fen ");
}

void TFNetztest::Button2Click()
{
    Zeile("Testserie Leistungsfluss");
    SlackTest();
    NamenTest();
    BibTests();
}

void TFNetztest::Btn_BibClick()
{
    Zeile(os::FormatC("%s %2d", "Anzahl BM", PlanListe.Count()));
    std::set<std::string> schluessel;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (IstArt(bm, {0, 1, 2}) && ImBib(bm))
            schluessel.insert(bm.Rec.Bib());
    }
    for (const std::string& k : schluessel)
        Zeile(k + " ");
}

void TFNetztest::Vektor(const char* kopf, const std::vector<float>& werte, size_t& anzahl)
{
    constexpr size_t kHoechstens = 15001;
    Zeile(kopf);
    std::vector<float> verschieden;
    for (const float u : werte)
        if (std::find(verschieden.begin(), verschieden.end(), u) == verschieden.end()
            && verschieden.size() < kHoechstens)
            verschieden.push_back(u);
    for (size_t i = 0; i < verschieden.size(); ++i)
        Zeile(os::FormatC("%d %6.2f", int(i + 1), double(verschieden[i])));
    Trenner();
    anzahl = verschieden.size();
}

void TFNetztest::Button1Click()
{
    Zeile("Testserie 2");
    if (PlanListe.Count() == 0) {
        Zeile("Kein Netz ge\xF6" "ffnet");
        return;
    }
    if (!GlobalDaten.KnotenlisteGueltig)
        Zeile("Keine Knotenpunktliste es fehlt mind. 1 Netz oder 1 Trafo");
    Zeile(os::FormatC("%17s %7d", "Aktuelle Knoten", AnzahlKnoten));
    Trenner();
    Zeile("Trafos mit gleichen Un oder Un=0");
    int n = 0;
    std::vector<float> daten, modell;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (bm.Rec.Typ() != 0)
            continue;
        const float hoch = bm.Rec.F32(BM::Tra::UnKA), tief = bm.Rec.F32(BM::Tra::UnKB);
        const float a = bm.KnotenUnA, b = bm.KnotenUnB;
        if (!((hoch == a && tief == b) || (hoch == b && tief == a))) {
            Zeile("Fehler Un des Trafos muss Un des Netzes entsprechen");
            Zeile(Laengs(bm) + os::FormatC(" %8.3f %8.3f", double(a), double(b)));
            Zeile(os::FormatC("%30s %15s %8.3f %8.3f", "Netzmodell Knoten", Name(bm.Rec.KA()).c_str(), double(hoch),
                              double(tief)));
            ++n;
        }
        if (hoch > 0 && tief > 0) {
            daten.push_back(hoch);
            daten.push_back(tief);
        }
        if (a > 0 && b > 0) {
            modell.push_back(a);
            modell.push_back(b);
        }
    }
    Zaehler("Anzahl Fehler", n);
    size_t ausDaten = 0, ausModell = 0;
    Vektor("Vektor der Netznennspannungen aus den Trafodaten", daten, ausDaten);
    Vektor("Vektor der Netznennspannungen des Netzmodells", modell, ausModell);
    if (ausDaten == ausModell) {
        Zeile("Netznennspannungen ok");
    } else {
        Zeile("Beiden Spannungsvektoren sind nicht identisch");
        Zeile("Daten TRA \xFC" "berpr\xFC" "fen !!");
    }
    Trenner();
}

void TFNetztest::BTesteMaschinenClick()
{
    Zeile(os::FormatC("%-16s %-16s %-6s %-6s %-6s", "Maschine", "Sammelschiene", "PAM", "PKp", "QKp"));
    int n = 0;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& m = *PlanListe.GetBM(i);
        if (m.Rec.Typ() != 3 || m.KnotenUnA <= 0)
            continue;
        const BibRecord& typ = m.TypDaten;
        const float ur = typ.Wert("Ur"), ir = typ.Wert("Ir"), cos = typ.Wert("cos"), eta = typ.Wert("eta");
        const double pam = ur > 0 && cos > 0 && eta > 0 ? double(ur) * ir * std::sqrt(3.0) * cos * eta : 0.0;
        const TBetriebsmittel* schiene = nullptr;
        for (int32_t k = 0; k < PlanListe.Count() && !schiene; ++k) {
            const TBetriebsmittel& s = *PlanListe.GetBM(k);
            if (s.Rec.Typ() == 10 && Gross(s.Rec.KA()) == Gross(m.Rec.KA()))
                schiene = &s;
        }
        const double p = schiene ? schiene->Rec.F32(BM::Ktn::PLastKp) : 0.0;
        const double q = schiene ? schiene->Rec.F32(BM::Ktn::QLastKp) : 0.0;
        const bool zuWenig = p < pam;
        n += zuWenig ? 1 : 0;
        Zeile(os::FormatC("%-16s %-16s %6.3f  %6.3f %6.3f %s %s", m.Rec.Name().c_str(), m.Rec.KA().c_str(), pam, p, q,
                          schiene ? "+" : " ", zuWenig ? "!" : " "));
    }
    Zeile(os::FormatC("%d Maschinen sind nicht ausreichend ber\xFC" "cksichtigt, siehe (!) ", n));
    Trenner();
}

namespace {

// Every element two rows or columns away from the grid's edge; false, and
// nothing moved, when an index would pass 32767.
bool Normalisieren()
{
    if (PlanListe.Count() == 0)
        return true;
    int32_t minZ = INT32_MAX, minS = INT32_MAX, maxZ = INT32_MIN, maxS = INT32_MIN;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const BMRecord& r = PlanListe.GetBM(i)->Rec;
        minZ = std::min<int32_t>({minZ, r.Zei1(), r.Zei2()});
        maxZ = std::max<int32_t>({maxZ, r.Zei1(), r.Zei2()});
        minS = std::min<int32_t>({minS, r.Spa1(), r.Spa2()});
        maxS = std::max<int32_t>({maxS, r.Spa1(), r.Spa2()});
    }
    const int16_t dz = minZ < 2 ? 2 : 0, ds = minS < 2 ? 2 : 0;
    if (maxZ + dz > INT16_MAX || maxS + ds > INT16_MAX)
        return false;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        BMRecord& r = PlanListe.GetBM(i)->Rec;
        r.SetZei1(int16_t(r.Zei1() + dz));
        r.SetZei2(int16_t(r.Zei2() + dz));
        r.SetSpa1(int16_t(r.Spa1() + ds));
        r.SetSpa2(int16_t(r.Spa2() + ds));
    }
    return true;
}

// Whether an element that attaches to busbars ends at column c of row r
// (or of the row above it).
bool Angeschlossen(int32_t r, int32_t c)
{
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (!IstArt(bm, {0, 1, 2, 3, 5, 6, 8, 11}))
            continue;
        const BMRecord& e = bm.Rec;
        const bool spalte = e.Spa1() == c || e.Spa2() == c;
        if (spalte && (e.Zei1() == r || e.Zei2() == r || e.Zei1() == r - 1 || e.Zei2() == r - 1))
            return true;
    }
    return false;
}

} // namespace

void TFNetztest::BT_KTNOptimierenClick()
{
    Zeile("Start Sammelschienen optimieren");
    Trenner();
    PlanBildMerken();
    if (!Normalisieren()) {
        Zeile("Netzplan zu gro\xDF: Sammelschienen nicht gek\xFCrzt");
        return;
    }
    constexpr int kDurchlaeufe = 33;
    for (const bool anfang : {true, false})
        for (int lauf = 0; lauf < kDurchlaeufe; ++lauf)
            for (int32_t i = 0; i < PlanListe.Count(); ++i) {
                BMRecord& k = PlanListe.GetBM(i)->Rec;
                if (k.Typ() != 10 || Angeschlossen(k.Zei1(), anfang ? k.Spa1() : k.Spa2()))
                    continue;
                if (anfang && k.Spa1() < k.Spa2() - 1)
                    k.SetSpa1(int16_t(k.Spa1() + 1));
                else if (!anfang && k.Spa1() < k.Spa2())
                    k.SetSpa2(int16_t(k.Spa2() - 1));
            }
    Normalisieren();
    Zeile("Stop Sammelschienen optimieren");
}
