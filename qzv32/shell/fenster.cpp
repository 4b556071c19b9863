// The plan window's scale, conversions and insert tools.
#include "qzv32/shell/fenster.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <cstdio>

TPlanEingabe PlanEingabe;

namespace {

constexpr int32_t kRandSpalten = 4, kRandZeilen = 2;
constexpr int32_t kSenkrechteSchiene = 16; // insert kind of a vertical busbar

} // namespace

TWinPlan::TWinPlan()
{
    ZoomLaden();
    Ini_Datei_Ansicht();
    AlleFunktionenEin(Optionen.AlleSonderfunktionen);
}

void TWinPlan::Ini_Datei_Ansicht()
{
    const int32_t art = Planeinstellungen.BeschriftungAmKnoten;
    BeschriftungGewaehlt = art >= 0 && art <= 5 ? art : -1;
}

void TWinPlan::ZoomSetzen(long double zoom)
{
    mMassstab = zoom;
    ZoomLaden();
}

long double TWinPlan::ZoomBegrenzen(long double zoom)
{
    constexpr long double kKleinster = 0.120106286L, kGroesster = 6.3605L;
    if (zoom < 0.13L)
        return kKleinster;
    return zoom > kGroesster ? kGroesster : zoom;
}

void TWinPlan::ZoomSchritt(bool rein)
{
    constexpr long double kSchritt = 0.809015L;
    if (PlanFensterDaten.MaxSpalte < 2 || PlanFensterDaten.MaxZeile < 2)
        return;
    ZoomSetzen(ZoomBegrenzen(rein ? mMassstab / kSchritt : mMassstab * kSchritt));
}

void TWinPlan::ZoomLaden() const
{
    Zoomfaktor = mMassstab;
    ZoomTabelleSetzen();
}

TRasterPunkt TWinPlan::MausZuRaster(int32_t x, int32_t y) const
{
    ZoomLaden();
    return {PixelZuRaster(y), PixelZuRaster(x)};
}

void TWinPlan::RasterZuMaus(TRasterPunkt punkt, int32_t& x, int32_t& y) const
{
    ZoomLaden();
    x = RasterZuPixel(punkt.Spalte);
    y = RasterZuPixel(punkt.Zeile);
}

void TWinPlan::ClientGroesseSetzen(int32_t breite, int32_t hoehe)
{
    mClientBreite = breite;
    mClientHoehe = hoehe;
}

void TWinPlan::ScrollbereichSetzen(int32_t zeilen, int32_t spalten)
{
    ZoomLaden();
    char text[32];
    std::snprintf(text, sizeof text, "%6.4f ", double(mMassstab));
    LInfo = text;
    mHorz = {RasterZuPixel(spalten + kRandSpalten), 0, ZoomLaengen[32]};
    mVert = {RasterZuPixel(zeilen + kRandZeilen), 0, ZoomLaengen[32]};
}

void TWinPlan::GanzesNetz()
{
    PlanListe.PlanNormieren(false);
    const auto& d = PlanFensterDaten;
    const long double zx =
        mClientBreite / ((d.MaxSpalte + kRandSpalten) * (long double)kRasterPixel);
    const long double zy = mClientHoehe / ((d.MaxZeile + kRandZeilen) * (long double)kRasterPixel);
    ZoomSetzen(ZoomBegrenzen(std::min(zx, zy)));
    ScrollbereichSetzen(d.MaxZeile + kRandZeilen, d.MaxSpalte + kRandSpalten);
}

void TWinPlan::Arbeit()
{
    ZoomSetzen(ZoomBegrenzen(Planeinstellungen.Symbolgroesse));
    PlanListe.PlanNormieren(false);
    ScrollbereichSetzen(PlanFensterDaten.MaxZeile, PlanFensterDaten.MaxSpalte);
}

void PlanEingabeZuruecksetzen()
{
    auto& e = PlanEingabe;
    e.EinsetzModus = e.GummibandAktiv = e.ErsterPunktErwartet = e.ZweiterPunktErwartet =
        e.KopienWarten = false;
    e.Mausmodus = 0;
    e.Gummiband = {};
    PlanFensterDaten.Werkzeug = -1;
    PlanFensterDaten.Ziehrechteck = {};
}

void KnotenlisteErneuern()
{
    if (GlobalDaten.KnotenlisteGueltig)
        return;
    int32_t anzahl = 0;
    (void)PlanListe.Knotenliste_Neu(anzahl);
}

void RueckgaengigVergessen()
{
    RueckgaengigListe.FreeAllBM();
    PlanEingabe.Entfernte.clear();
    PlanEingabe.PlanBild.clear();
    PlanEingabe.RueckgaengigArt = 0;
    PlanEingabe.RueckgaengigAn = false;
}

void PlanBildMerken()
{
    RueckgaengigVergessen();
    for (int32_t i = 0; i < PlanListe.Count(); ++i)
        PlanEingabe.PlanBild.push_back(PlanListe.GetBM(i)->Rec);
    PlanEingabe.RueckgaengigArt = 7;
    PlanEingabe.RueckgaengigAn = true;
}

void TWinPlan::EinsetzenStarten(int32_t kind)
{
    PlanEingabeZuruecksetzen();
    PlanEingabe.EinsetzModus = PlanEingabe.ErsterPunktErwartet = true;
    PlanFensterDaten.Werkzeug = kind;
    PlanFensterDaten.Vorlage = BMRecord{};
    BMRecordVorbelegen(uint8_t(kind == kSenkrechteSchiene ? Art::KTN : kind),
                       PlanFensterDaten.Vorlage);
}

void TWinPlan::WerkzeugWaehlen(uint8_t kind)
{
    EinsetzenStarten(kind);
}
