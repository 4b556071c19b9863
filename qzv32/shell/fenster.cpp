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
