// The plan window, so far its scale and its insert tools: it keeps its own
// zoom, loads it into the drawing scale before it converts or draws,
// converts mouse positions to grid positions and back, and prepares the
// record of the element that its tool inserts. Drawing the plan itself
// comes with the plan drawing.
#pragma once

#include "qzv32/model/PlanFensterDaten.h"

#include <cstdint>

// A grid position: row and column.
struct TRasterPunkt {
    int32_t Zeile = 0, Spalte = 0;
};

// Ends whatever the plan input was doing: no insert tool armed, no drag.
void PlanEingabeZuruecksetzen();

class TWinPlan {
public:
    TWinPlan();

    // Sets the window's zoom (the user zooms, or the whole network or the
    // working area is shown) and rebuilds the scale table.
    void ZoomSetzen(long double zoom);
    long double Massstab() const { return mMassstab; }
    // A zoom kept in range: below 0.13 the smallest zoom (the step factor's
    // tenth power), above 6.3605 the largest.
    static long double ZoomBegrenzen(long double zoom);
    // One zoom step in (`rein`) or out by the step factor 0.809015, kept in
    // range; nothing while the plan spans fewer than 2 rows or columns.
    void ZoomSchritt(bool rein);
    // Loads the window's zoom into the drawing scale: before painting,
    // printing and every conversion.
    void ZoomLaden() const;

    // The grid position under a mouse position in pixels.
    TRasterPunkt MausZuRaster(int32_t x, int32_t y) const;
    // The pixel position of a grid position: x from the column, y from the row.
    void RasterZuMaus(TRasterPunkt punkt, int32_t& x, int32_t& y) const;

    // The insert tools of the plan's menu: a coupler, a note, a legend; the
    // tool and its record go to PlanFensterDaten.
    void KupplungEinfuegen() { WerkzeugWaehlen(Art::KUP); }
    void NotizEinfuegen() { WerkzeugWaehlen(Art::AUS); }
    void LegendeEinfuegen() { WerkzeugWaehlen(Art::LEG); }

    // The short-circuit report of the plan ("Kurzschluss", portrait): the
    // fault at the busbar marked last (none marked or a marked element that
    // is no busbar: message 24; more than one marked: message 23) or at
    // every busbar, calculated and written as the chosen report form.
    // False when nothing was calculated or written.
    bool Short_Bericht_HochformatClick();

private:
    void WerkzeugWaehlen(uint8_t kind);

    long double mMassstab = 1.0L;
};
