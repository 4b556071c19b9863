// The plan window's rectangle zoom, rubber line and wheel scrolling, and
// the rubber band or line drawn over the plan.
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/fenster.h"

#include "platform/forms/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

void TWinPlan::FormMouseMove(uint8_t shift, int32_t x, int32_t y)
{
    ZoomLaden();
    auto& e = PlanEingabe;
    if (e.Mausmodus == 3 && shift == Umschalt::Links) {
        if (!e.GummibandAktiv) {
            e.Gummiband[0] = x;
            e.Gummiband[1] = y;
            e.GummibandAktiv = true;
        }
        e.Gummiband[2] = x;
        e.Gummiband[3] = y;
    } else if (e.EinsetzModus && e.ZweiterPunktErwartet) {
        const TRasterPunkt p = MausZuRaster(x, y);
        e.Klickbereich.Zei2 = p.Zeile;
        e.Klickbereich.Spa2 = p.Spalte;
    }
}

void TWinPlan::UeberlagerungZeichnen(forms::TCanvas& canvas) const
{
    const auto& e = PlanEingabe;
    canvas.brush = forms::Brush{forms::kWhite, true};
    canvas.pen = forms::Pen{forms::kBlack, forms::PenStyle::Dot, 1};
    if (e.Mausmodus == 3 && e.GummibandAktiv) {
        const auto& g = e.Gummiband;
        canvas.Rectangle(std::min(g[0], g[2]), std::min(g[1], g[3]), std::max(g[0], g[2]),
                         std::max(g[1], g[3]));
    } else if (e.EinsetzModus && e.ZweiterPunktErwartet) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        RasterZuMaus({e.Klickbereich.Zei1, e.Klickbereich.Spa1}, x1, y1);
        RasterZuMaus({e.Klickbereich.Zei2, e.Klickbereich.Spa2}, x2, y2);
        canvas.pen.style = forms::PenStyle::Solid;
        const std::array<forms::Point, 2> linie{forms::Point{x1, y1}, forms::Point{x2, y2}};
        canvas.Polyline(linie);
    }
}

void TWinPlan::FormMouseUp()
{
    auto& e = PlanEingabe;
    auto& g = e.Gummiband;
    if (e.Mausmodus != 3 || !e.GummibandAktiv || g[0] == g[2] || g[1] == g[3])
        return;
    // A band drawn leftwards or upwards is the same rectangle.
    if (g[2] < g[0])
        std::swap(g[0], g[2]);
    if (g[3] < g[1])
        std::swap(g[1], g[3]);
    for (int32_t& v : g)
        v = int32_t(std::nearbyint(v / mMassstab));
    e.Mausmodus = 4;
    e.GummibandAktiv = false;
}

void TWinPlan::AusschnittZoomen()
{
    const auto g = PlanEingabe.Gummiband;
    if (g[2] > g[0]) {
        ZoomSetzen(ZoomBegrenzen((long double)mClientBreite / (g[2] - g[0])));
        ScrollbereichSetzen(PlanFensterDaten.MaxZeile, PlanFensterDaten.MaxSpalte);
        mHorz.Position = std::max(0, int32_t(std::nearbyint(g[0] * mMassstab)));
        mVert.Position = std::max(0, int32_t(std::nearbyint(g[1] * mMassstab)));
    }
    PlanEingabeZuruecksetzen();
}

namespace {

void Weiter(TWinPlan::TScroll& s, int32_t schritt)
{
    if (s.Position + schritt < s.Bereich)
        s.Position += schritt;
}

void Zurueck(TWinPlan::TScroll& s)
{
    s.Position = s.Schritt >= s.Position ? 0 : s.Position - s.Schritt;
}

} // namespace

void TWinPlan::FormMouseWheel(bool runter, uint8_t shift)
{
    const bool links = shift & Umschalt::Links, rechts = shift & Umschalt::Rechts;
    if (links && rechts) {
        if (runter) {
            Weiter(mHorz, mHorz.Bereich / 15);
            Weiter(mVert, mVert.Bereich / 30);
        } else {
            Zurueck(mHorz);
            Zurueck(mVert);
        }
        return;
    }
    TScroll& s = links ? mHorz : mVert;
    if (runter)
        Weiter(s, s.Schritt);
    else
        Zurueck(s);
}
