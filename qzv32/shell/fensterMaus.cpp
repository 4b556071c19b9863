// The plan window's mouse: marking by click, the insertion's two points and
// the element data of the element marked last.
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

#include "platform/forms/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kErgebnisVerworfen = 2, kErgebnisBelegt = 7;

bool IstMarkiert(const TBetriebsmittel* bm)
{
    return MarkierListe.IndexOfBM(bm) >= 0;
}

void MarkierungAufheben()
{
    for (int32_t i = 0; i < MarkierListe.Count(); ++i)
        MarkierListe.GetBM(i)->Markiert = 0;
    MarkierListe.FreeAllBM();
}

void Markieren(TBetriebsmittel* bm)
{
    bm->Markiert = 1;
    (void)MarkierListe.AddRef(bm);
}

// The element the branch search, then the node search finds in the range
// from the element marked last to (row, col), appended to the marking.
void BereichMarkieren(int32_t zeile, int32_t spalte)
{
    MarkierungAufheben();
    const TRasterRechteck& lm = PlanFensterDaten.LetzteMarkierung;
    for (int32_t r = lm.Zei1; r <= zeile; ++r)
        for (int32_t c = lm.Spa1; c <= spalte; ++c) {
            const int32_t treffer[] = {PlanListe.FindeBM(r, c, r, c + 1, false),
                                       PlanListe.FindeBM(r, c, r, c, false),
                                       PlanListe.FindeBM(r, c, r + 1, c, false),
                                       PlanListe.FindeBM(r, c, r, c, true)};
            for (int32_t i : treffer)
                if (i >= 0 && !IstMarkiert(PlanListe.GetBM(i)))
                    Markieren(PlanListe.GetBM(i));
        }
}

int32_t ElementAmKlick(const TRasterRechteck& k, bool nahe)
{
    const int32_t suchen[][4] = {{k.Zei1, k.Spa1, k.Zei2, k.Spa2},
                                 {k.Zei1, k.Spa1 + 1, k.Zei2, k.Spa2 + 1},
                                 {k.Zei1, k.Spa1, k.Zei1, k.Spa1 + 1},
                                 {k.Zei1, k.Spa1, k.Zei1 + 1, k.Spa1}};
    int32_t i = nahe ? PlanListe.FindeBM(k.Zei1, k.Spa1, k.Zei2, k.Spa2, true) : -1;
    for (const auto& s : suchen)
        if (i < 0)
            i = PlanListe.FindeBM(s[0], s[1], s[2], s[3], false);
    return i;
}

void MarkierungSetzen(int32_t modus)
{
    TRasterRechteck& k = PlanEingabe.Klickbereich;
    if (modus == 2) {
        BereichMarkieren(k.Zei1, k.Spa1);
        return;
    }
    const int32_t i = ElementAmKlick(k, PlanEingabe.KlickNahe);
    if (i < 0)
        return;
    TBetriebsmittel* bm = PlanListe.GetBM(i);
    const BMRecord& r = bm->Rec;
    k = {r.Zei1(), r.Spa1(), r.Zei2(), r.Spa2()};
    if (modus == 0)
        MarkierungAufheben();
    if (IstMarkiert(bm)) {
        bm->Markiert = 0;
        (void)MarkierListe.RemoveBM(bm);
        return;
    }
    Markieren(bm);
    PlanFensterDaten.LetzteMarkierung = k;
}

} // namespace

int32_t TWinPlan::Toleranz() const
{
    return std::clamp(int32_t(std::nearbyint(5.0L * mMassstab)), 4, 10);
}

void TWinPlan::MarkiereAnPunkt(int32_t x, int32_t y, int32_t modus)
{
    const TRasterPunkt p = MausZuRaster(x, y);
    int32_t px = 0, py = 0;
    RasterZuMaus(p, px, py);
    const int32_t t = Toleranz();
    const bool nahe = std::abs(x - px) <= t && std::abs(y - py) <= t;
    TRasterRechteck bereich{p.Zeile, p.Spalte, p.Zeile, p.Spalte};
    if (!nahe && std::abs(x - px) < t && y + t > py)
        bereich.Zei2 = p.Zeile + 1;
    if (p.Zeile <= 0 || p.Spalte <= 0)
        return;
    PlanEingabe.Klickbereich = bereich;
    PlanEingabe.KlickNahe = nahe;
    MarkierungSetzen(modus);
}

void TWinPlan::FormMouseDown(TMausTaste taste, uint8_t shift, int32_t x, int32_t y)
{
    ZoomLaden();
    if (taste == TMausTaste::Rechts) {
        PlanEingabeZuruecksetzen();
        return;
    }
    if (taste != TMausTaste::Links)
        return;
    switch (PlanEingabe.Mausmodus) {
    case 1:
    case 2:
        ZoomSchritt(PlanEingabe.Mausmodus == 1);
        return;
    case 4:
        AusschnittZoomen();
        return;
    case 5:
        GanzesNetz();
        return;
    case 6:
        Arbeit();
        return;
    case 9:
    case 10:
        EndpunktSetzen(x, y);
        if (PlanEingabe.Mausmodus == 9)
            EinfgenSpalte2Click();
        else
            EinfgenZeile2Click();
        return;
    default:
        LinksKlick(shift, x, y);
    }
}

void TWinPlan::LinksKlick(uint8_t shift, int32_t x, int32_t y)
{
    auto& e = PlanEingabe;
    const uint8_t ohneTaste = shift & ~uint8_t(Umschalt::Links);
    if (ohneTaste == Umschalt::Ctrl)
        MarkiereAnPunkt(x, y, 1);
    else if (ohneTaste == Umschalt::Shift)
        MarkiereAnPunkt(x, y, 2);
    else if ((shift & Umschalt::Doppel) && !e.EinsetzModus) {
        MarkiereAnPunkt(x, y, 0);
        DatenBM1Click();
    } else if (e.KopienWarten && !e.EinsetzModus) {
        StartpunktSetzen(x, y);
        KopienEinsetzen();
    } else if (e.EinsetzModus) {
        if (e.ErsterPunktErwartet)
            StartpunktSetzen(x, y);
        else if (e.ZweiterPunktErwartet) {
            EndpunktSetzen(x, y);
            ElementEinsetzen();
        } else {
            StartpunktSetzen(x, y);
            PlanEingabeZuruecksetzen();
        }
    } else
        MarkiereAnPunkt(x, y, 0);
}

void TWinPlan::StartpunktSetzen(int32_t x, int32_t y)
{
    const TRasterPunkt p = MausZuRaster(x, y);
    PlanEingabe.Klickbereich = {p.Zeile, p.Spalte, p.Zeile, p.Spalte};
    PlanEingabe.ErsterPunktErwartet = false;
    PlanEingabe.ZweiterPunktErwartet = true;
}

void TWinPlan::EndpunktSetzen(int32_t x, int32_t y)
{
    const TRasterPunkt p = MausZuRaster(x, y);
    PlanEingabe.Klickbereich.Zei2 = p.Zeile;
    PlanEingabe.Klickbereich.Spa2 = p.Spalte;
}

void TWinPlan::ElementEinsetzen()
{
    auto& d = PlanFensterDaten;
    const int32_t kind = d.Werkzeug;
    const int32_t ergebnis = PlanListe.NeuesElement(kind, PlanEingabe.Klickbereich, d.Vorlage);
    PlanEingabeZuruecksetzen();
    if (ergebnis == kErgebnisBelegt)
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 61, "");
    else if (ergebnis != kErgebnisVerworfen) {
        // Only a placed element changes the network; a cancelled one leaves
        // nothing to save.
        Optionen.NetzGeaendert = true;
        d.LetzteMarkierung = d.LetztesRechteck;
        RueckgaengigVergessen();
        if (const int32_t i = PlanListe.IndexOfBM(PlanListe.ZuletztPlatziert()); i >= 0)
            (void)RueckgaengigListe.AddRef(PlanListe.GetBM(i));
        const bool text = kind == Art::AUS || kind == Art::LEG;
        PlanEingabe.RueckgaengigArt = text ? 0 : 1;
        PlanEingabe.RueckgaengigAn = !text;
    }
    KnotenlisteErneuern();
}

void TWinPlan::DatenBM1Click()
{
    PlanEingabeZuruecksetzen();
    const TRasterRechteck& lm = PlanFensterDaten.LetzteMarkierung;
    if (PlanListe.DatenBMAnzeigen(lm.Zei1, lm.Spa1, lm.Zei2, lm.Spa2) != 1)
        return;
    Optionen.NetzGeaendert = true;
    KnotenlisteErneuern();
}
