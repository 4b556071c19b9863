// The plan window's painting: ground, grid, elements, labels and marking.
#include "platform/forms/Canvas.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

#include "platform/forms/MessageBox.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

constexpr int32_t kRandSpalten = 4, kRandZeilen = 2, kRasterReserve = 50;

// One dot at every grid point of the plan and its reserve that lies in the
// visible rectangle.
void RasterZeichnen(forms::TCanvas& c, int32_t links, int32_t oben, int32_t rechts, int32_t unten)
{
    c.pen = forms::Pen{forms::Color(Optionen.Rasterfarbe), forms::PenStyle::Solid, 1};
    const auto& d = PlanFensterDaten;
    const int32_t zeilen = d.MaxZeile + kRandZeilen + kRasterReserve;
    const int32_t spalten = d.MaxSpalte + kRandSpalten + kRasterReserve;
    for (int32_t i = std::max(0, PixelZuRaster(oben) - 1); i <= zeilen; ++i) {
        const int32_t y = RasterZuPixel(i);
        if (y > unten)
            break;
        for (int32_t j = std::max(0, PixelZuRaster(links) - 1); j <= spalten; ++j) {
            const int32_t x = RasterZuPixel(j);
            if (x > rechts)
                break;
            const std::array<forms::Point, 2> punkt{forms::Point{x, y}, forms::Point{x, y + 1}};
            c.Polyline(punkt);
        }
    }
}

void Warnung(const char* text)
{
    MeldungAusgeben(text, kMeldungWarnung, forms::Btn::OK, 0, 0, "");
}

} // namespace

void TWinPlan::FormPaint(forms::TCanvas& canvas, int32_t links, int32_t oben, int32_t rechts,
                         int32_t unten)
{
    try {
        ZoomLaden();
        Planausgabe.Canvas = &canvas;
        Planausgabe.Modus = 0;
        Planausgabe.SichtLinks = links;
        Planausgabe.SichtOben = oben;
        Planausgabe.SichtRechts = rechts;
        Planausgabe.SichtUnten = unten;
        canvas.pen = forms::Pen{forms::kWhite, forms::PenStyle::Solid, 0};
        canvas.brush = forms::Brush{forms::kWhite, false};
        canvas.Rectangle(links, oben, rechts, unten);
        if (Optionen.RasterDarstellen && mMassstab > 0.2L)
            RasterZeichnen(canvas, links, oben, rechts, unten);
    } catch (const std::exception&) {
        Warnung("TWinPlan.FormPaint: Raster");
    }
    try {
        PlanListe.PlanZeichnen();
        PlanListe.BeschriftungZeichnen();
        for (int32_t i = 0; i < MarkierListe.Count(); ++i) {
            TBetriebsmittel* bm = MarkierListe.GetBM(i);
            (void)bm->Sichtbar();
            bm->Markieren(true, double(mMassstab));
        }
    } catch (const std::exception&) {
        Warnung("TWinPlan.FormPaint: Nach Zeichnen");
    }
    Planausgabe.Canvas = nullptr;
}

int32_t TWinPlan::CursorNummer()
{
    const auto& e = PlanEingabe;
    switch (e.Mausmodus) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
        return 1;
    default:
        return e.EinsetzModus ? 1 : 0;
    }
}
