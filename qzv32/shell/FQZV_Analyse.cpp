// The network analyser.
#include "qzv32/shell/FQZV_Analyse.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/fenster.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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
