// Before a load flow or a short circuit: the display reset, the type data
// of the elements taking part, the slack check, and the bulk preparation of
// busbar loads, switch states and the short-circuit model fields.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/CommaText.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "qzv32/model/Header.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <strings.h>

namespace {

using Auswahl = std::function<bool(const TBetriebsmittel&)>;

bool IstZweig(uint8_t typ)
{
    return typ == Art::TRA || typ == Art::LTG || typ == Art::DRO || typ == Art::DTR;
}

// A branch with both ends numbered and both switches closed.
bool ZweigAktiv(const TBetriebsmittel& e)
{
    return IstZweig(e.Rec.Typ()) && e.KnotenNrA > 0 && e.KnotenNrB > 0 &&
           Eingeschaltet(e.Rec.SKA()) && Eingeschaltet(e.Rec.SKB());
}

bool ImLastfluss(const TBetriebsmittel& e)
{
    return ZweigAktiv(e);
}

bool ImKurzschluss(const TBetriebsmittel& e)
{
    const uint8_t typ = e.Rec.Typ();
    if (typ == Art::DAM || typ == Art::GEN)
        return e.KnotenNrA > 0 && Eingeschaltet(e.Rec.SKA());
    return ZweigAktiv(e);
}

// Loads the type data of every selected element; a type the library lacks
// is reported and the element keeps its previous type data.
bool BibLaden(const TListPlan& plan, std::string_view name, const Auswahl& gewaehlt)
{
    MeldungAusgeben(name, kMeldungInfo, 0, 0, 1, GlobalDaten.BibPfad);
    bool ok = true;
    if (!os::PathExists(GlobalDaten.BibPfad)) {
        MeldungAusgeben(GlobalDaten.BibPfad, kMeldungFehler, forms::Btn::OK, 0, 5, "");
        ok = false;
    } else {
        for (int32_t i = 0; i < plan.Count(); ++i) {
            TBetriebsmittel& e = *plan.GetBM(i);
            if (!gewaehlt(e))
                continue;
            const BibRecord vorher = e.TypDaten;
            if (e.RecBibLaden())
                continue;
            e.TypDaten = vorher;
            const uint16_t taste = MeldungAusgeben("", kMeldungFehler,
                                                   forms::Btn::OK | forms::Btn::Cancel, 0, 20,
                                                   e.Rec.Name());
            if (taste == forms::Res::Cancel) {
                ok = false;
                break;
            }
        }
    }
    MeldungAusgeben(name, kMeldungInfo, 0, 0, 2, "");
    return ok;
}

void Fehler(int32_t nr)
{
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, nr, "");
}

// A number that reads completely with a point as decimal separator.
bool Zahl(const std::string& text, float& wert)
{
    const char* anfang = text.data();
    const char* ende = anfang + text.size();
    if (anfang != ende && *anfang == '+')
        ++anfang;
    double d = 0;
    const auto [p, ec] = std::from_chars(anfang, ende, d);
    if (ec != std::errc() || p != ende || !std::isfinite(d))
        return false;
    wert = float(d);
    return std::isfinite(wert);
}

bool Schalterstellung(const std::string& text, uint8_t& wert)
{
    if (text != "0" && text != "1")
        return false;
    wert = uint8_t(text[0] - '0');
    return true;
}

bool GleicherName(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Calls `zeile` with the items of every line that is not a comment and
// counts the lines it accepts.
int32_t ZeilenLesen(const std::filesystem::path& datei,
                    const std::function<bool(const std::vector<std::string>&)>& zeile)
{
    std::ifstream in(datei, std::ios::binary);
    int32_t anzahl = 0;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!text.empty() && (text[0] == ';' || text[0] == '/'))
            continue;
        const auto items = forms::SplitCommaText(text);
        if ((items.size() == 2 || items.size() == 3) && zeile(items))
            ++anzahl;
    }
    return anzahl;
}

} // namespace

bool TListPlan::PowerRecBibLaden()
{
    return BibLaden(*this, "PowerRecBibLaden ", ImLastfluss);
}

bool TListPlan::ShortRecBibLaden()
{
    return BibLaden(*this, "ShortRecBibLaden ", ImKurzschluss);
}

bool TListPlan::AlleRecBibLaden()
{
    return BibLaden(*this, "TListPlan.AlleRecBibLaden ",
                    [](const TBetriebsmittel&) { return true; });
}

void TListPlan::AnzeigeZuruecksetzen()
{
    for (auto& e : mElemente) {
        for (auto& zeile : e->Beschriftung)
            zeile.clear();
        e->ErgebnisFarbe = 0;
    }
}

bool TListPlan::PowerTest()
{
    auto& g = GlobalDaten;
    MeldungAusgeben("TListPlan.PowerTest", kMeldungInfo, 0, 0, 1, "");
    bool ok = false;
    g.ErgebnissePowerGueltig = 0;
    AnzeigeZuruecksetzen();
    if (Count() == 0)
        Fehler(6);
    else if (g.KnotenlisteGueltig == 0)
        Fehler(7);
    else if (g.BibliothekGeladen == 0 && !(g.BibliothekGeladen = PowerRecBibLaden()))
        Fehler(8);
    else if (AnzahlSlack < 1)
        Fehler(9);
    else if (AnzahlSlack > 1)
        Fehler(10);
    else
        ok = true;
    MeldungAusgeben("TListPlan.PowerTest", kMeldungInfo, 0, 0, 2, "");
    return ok;
}

bool TListPlan::ShortTest()
{
    auto& g = GlobalDaten;
    MeldungAusgeben("TListPlan.ShortTest", kMeldungInfo, 0, 0, 1, "");
    bool ok = false;
    g.ErgebnisseShortGueltig = 0;
    AnzeigeZuruecksetzen();
    if (Count() == 0)
        Fehler(6);
    else if (g.KnotenlisteGueltig == 0)
        Fehler(7);
    else if (g.BibliothekGeladen == 0 && !(g.BibliothekGeladen = ShortRecBibLaden()))
        Fehler(8);
    else
        ok = true;
    MeldungAusgeben("TListPlan.ShortTest", kMeldungInfo, 0, 0, 2, "");
    return ok;
}

int32_t TListPlan::LastenNullSetzen(bool Lasten, bool Einspeisungen)
{
    int32_t anzahl = 0;
    for (auto& e : mElemente) {
        if (e->Rec.Typ() != Art::KTN)
            continue;
        const float p = e->Rec.F32(BM::Ktn::PLastKp);
        if ((Lasten && p > 0) || (Einspeisungen && p < 0)) {
            e->Rec.SetF32(BM::Ktn::PLastKp, 0);
            e->Rec.SetF32(BM::Ktn::QLastKp, 0);
            ++anzahl;
        }
    }
    return anzahl - 1;
}

int32_t TListPlan::LastenEinlesen(const std::filesystem::path& datei)
{
    return ZeilenLesen(datei, [this](const std::vector<std::string>& items) {
               float p = 0, q = 0;
               if (!Zahl(items[1], p) || (items.size() == 3 && !Zahl(items[2], q)))
                   return false;
               for (auto& e : mElemente) {
                   if (e->Rec.Typ() == Art::KTN && GleicherName(e->Rec.KA(), items[0]) &&
                       e->KnotenNrA > 0 && e->KnotenUnA > 0) {
                       e->Rec.SetF32(BM::Ktn::PLastKp, p);
                       e->Rec.SetF32(BM::Ktn::QLastKp, q);
                       return true;
                   }
               }
               return false;
           }) -
           1;
}

int32_t TListPlan::SchalterEinlesen(const std::filesystem::path& datei)
{
    return ZeilenLesen(datei, [this](const std::vector<std::string>& items) {
               uint8_t a = 0, b = 1;
               if (!Schalterstellung(items[1], a) ||
                   (items.size() == 3 && !Schalterstellung(items[2], b)))
                   return false;
               for (auto& e : mElemente) {
                   const uint8_t typ = e->Rec.Typ();
                   if ((typ != Art::TRA && typ != Art::LTG && typ != Art::KUP) ||
                       !GleicherName(e->Rec.Name(), items[0]))
                       continue;
                   e->Rec.SetSKA(a);
                   e->Rec.SetSKB(items.size() == 3 && typ == Art::KUP ? a : b);
                   return true;
               }
               return false;
           }) -
           1;
}

int32_t TListPlan::InitialisierenDIN()
{
    for (auto& e : mElemente) {
        BMRecord& r = e->Rec;
        switch (r.Typ()) {
        case Art::GEN:
            r.SetU8(BM::Gen::ZGModell, 1);
            r.SetU8(BM::Gen::Gen_geerdet, 0);
            break;
        case Art::NTZ:
            r.SetU8(BM::Ntz::SPENTZ, 0);
            r.SetU8(BM::Ntz::Modell, 0);
            break;
        case Art::TRA: r.SetF32(BM::Tra::KKorr, 0); break;
        case Art::DTR:
            r.SetF32(BM::Dtr::KKorr1, 0);
            r.SetF32(BM::Dtr::KKorr2, 0);
            r.SetF32(BM::Dtr::KKorr3, 0);
            break;
        default: break;
        }
    }
    return -1;
}
