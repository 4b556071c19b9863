// The plan window's scale, conversions and insert tools.
#include "qzv32/shell/fenster.h"

#include "qzv32/model/PlanScale.h"

TWinPlan::TWinPlan()
{
    ZoomLaden();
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

void PlanEingabeZuruecksetzen()
{
    PlanFensterDaten.Werkzeug = -1;
    PlanFensterDaten.Ziehrechteck = {};
}

void TWinPlan::WerkzeugWaehlen(uint8_t kind)
{
    PlanFensterDaten.Werkzeug = kind;
    PlanFensterDaten.Vorlage = BMRecord{};
    BMRecordVorbelegen(kind, PlanFensterDaten.Vorlage);
}
