// The plan window: it keeps its own zoom, loads it into the drawing scale
// before it converts or draws, converts mouse positions to grid positions
// and back, marks elements by click, inserts elements with two clicks, and
// copies, cuts, deletes, pastes and undoes. The interaction state and the
// marked, copied and removed elements are shared by every plan window.
#pragma once

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/PlanFensterDaten.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TBetriebsmittel;
namespace forms {
class TCanvas;
}

// A grid position: row and column.
struct TRasterPunkt {
    int32_t Zeile = 0, Spalte = 0;
};

// The plan input shared by every plan window.
struct TPlanEingabe {
    bool EinsetzModus = false;         // an insertion is armed
    bool ErsterPunktErwartet = false;  // the insertion waits for its first point
    bool ZweiterPunktErwartet = false; // ... for its second point
    bool KopienWarten = false;         // several copies wait for the click that places them
    bool GummibandAktiv = false;       // a rubber band is on screen
    // 0 normal, 1 zoom in, 2 zoom out, 3 rectangle zoom armed, 4 rectangle
    // drawn, 5 whole network, 6 work view, 9 insert column, 10 insert row
    uint8_t Mausmodus = 0;
    // x1, y1, x2, y2 of the rubber band: pixels while drawn, zoom-1 pixels
    // after the release
    std::array<int32_t, 4> Gummiband{};
    TRasterRechteck Klickbereich; // the last click or the insertion in progress
    bool KlickNahe = false;       // the click lay near a grid point
    // 0 nothing, 1 insertion, 2 paste, 3 cut, 4 delete, 5 row, 6 column
    // inserted, 7 a change of the whole plan (its image in PlanBild)
    int32_t RueckgaengigArt = 0;
    int32_t RueckgaengigNummer = 0; // the row or column inserted last
    bool RueckgaengigAn = false;    // "&Rückgängig" enabled
    bool EinfuegenAn = false;       // "&Einfügen" enabled
    // The elements a cut or delete took out of the plan: the undo list
    // refers to them until the next undoable change or the undo.
    std::vector<std::unique_ptr<TBetriebsmittel>> Entfernte;
    // The records of every element, in plan order, before a change of the
    // whole plan.
    std::vector<BMRecord> PlanBild;
};
extern TPlanEingabe PlanEingabe;

// Ends whatever the plan input was doing: no insertion armed, no paste
// waiting, no mouse mode, no rubber band.
void PlanEingabeZuruecksetzen();
// Rebuilds the node list when it no longer matches the plan.
void KnotenlisteErneuern();
// Forgets the undo state and the elements kept for it (a new network).
void RueckgaengigVergessen();
// Keeps the image of the whole plan, so that one Undo restores it after a
// change of many elements.
void PlanBildMerken();

// Mouse buttons and the shift state of a mouse event.
enum class TMausTaste : uint8_t { Links, Rechts, Mitte };
namespace Umschalt {
inline constexpr uint8_t Shift = 1, Alt = 2, Ctrl = 4, Links = 8, Rechts = 16, Mitte = 32,
                         Doppel = 64;
}

class TWinPlan {
public:
    TWinPlan();

    std::string Caption;
    int32_t Ansicht = 0; // the view number the window was opened with

    // Shows or hides the special commands: the eight shift commands and
    // the two picture commands.
    void AlleFunktionenEin(bool sichtbar) { SonderfunktionenSichtbar = sichtbar; }
    bool SonderfunktionenSichtbar = false;
    // Checks the label item of the current label mode (0 to 5; any other
    // value checks none: -1).
    void Ini_Datei_Ansicht();
    int32_t BeschriftungGewaehlt = -1;
    // The view menu's label items (0 none to 5 branch results) and colour
    // items; the caller repaints every plan window.
    void AnsichtText(int32_t art);
    void AnsichtFarbe(Farbmodus farbe);
    // The output choices of the load flow (0 nodes, 1 branches, 2 balance)
    // and of the short circuit (0 nodes, 1 branches, 2 fault location
    // only, 3 a fault at every busbar): exactly one is set.
    static void PowerAusgabe(int32_t wahl);
    static void ShortAusgabe(int32_t wahl);
    // "Sonderfarben entfernen": every line loses its special colour; the
    // plan input is reset.
    void Sonderfarbenentfernen1Click();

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
    // Arms the insertion of an element of `kind` (16: a vertical busbar)
    // from its kind's default record.
    void EinsetzenStarten(int32_t kind);

    // A mouse press at (x, y) in plan pixels; `shift` holds the Umschalt
    // bits of the event (the pressed button included).
    void FormMouseDown(TMausTaste taste, uint8_t shift, int32_t x, int32_t y);
    // A mouse move with the buttons of `shift` held: the rubber band of the
    // rectangle zoom, the end point of the insertion in progress.
    void FormMouseMove(uint8_t shift, int32_t x, int32_t y);
    // The release that ends a drawn rubber band: the next click zooms to it.
    void FormMouseUp();
    // Draws over the painted plan what the mouse is dragging: the rubber
    // band of the rectangle zoom (dotted) or the line of the insertion
    // from its first point to the grid point under the mouse.
    void UeberlagerungZeichnen(forms::TCanvas& canvas) const;
    // Zooms so that the rubber band's width fills the client area and
    // scrolls to its top left corner.
    void AusschnittZoomen();
    // The wheel turned down (`runter`) or up with the buttons of `shift`
    // held: vertical, with the left button horizontal, with both diagonal.
    void FormMouseWheel(bool runter, uint8_t shift);
    // Marks what lies at (x, y): mode 0 alone, 1 toggled among the marked,
    // 2 the range from the element marked last to the click.
    void MarkiereAnPunkt(int32_t x, int32_t y, int32_t modus);
    // The marking tolerance in pixels at the window's zoom.
    int32_t Toleranz() const;

    // Opens the data dialog of the element marked last; a confirmed dialog
    // changes the network.
    void DatenBM1Click();

    // The whole network fitted into the client area, and the work view at
    // the symbol size; both reset the scroll range to the top left.
    void GanzesNetz();
    void Arbeit();
    // The client area in pixels (the window sets it when it is resized).
    void ClientGroesseSetzen(int32_t breite, int32_t hoehe);
    // Scroll ranges and positions in pixels, horizontal and vertical.
    struct TScroll {
        int32_t Bereich = 0, Position = 0, Schritt = 0;
    };
    const TScroll& Horz() const { return mHorz; }
    const TScroll& Vert() const { return mVert; }
    // Zoom text, scroll ranges for `zeilen` rows and `spalten` columns plus
    // the margins, one cell per step, both positions 0.
    void ScrollbereichSetzen(int32_t zeilen, int32_t spalten);
    // The zoom text for the main window's label ("%6.4f "; "SYM" before the
    // first scroll range).
    std::string LInfo = "SYM";

    // Paints the plan on `canvas` for the visible pixel rectangle: white
    // ground, the grid's dots (when shown and the zoom exceeds 0.2), the
    // elements with their labels and the marking. A failing stage is
    // reported as a warning and painting goes on.
    void FormPaint(forms::TCanvas& canvas, int32_t links, int32_t oben, int32_t rechts,
                   int32_t unten);
    // The paint box's cursor for the mouse mode: 0 default, 1 waiting for a
    // click, 2 zoom in, 3 zoom out.
    static int32_t CursorNummer();

    // The Bearbeiten menu. Lschen1Click asks first and needs the input
    // focus (`fokus`); the paste of one copy arms a normal insertion, of
    // several waits for the click that places them.
    void Kopieren1Click();
    void Ausschneiden1Click();
    void Lschen1Click(bool fokus);
    void Einfgen1Click();
    void Rckgngig1Click();
    // Inserts a column (row) after the one clicked: the next column (row)
    // is empty; undone by the undo command.
    void EinfgenSpalte2Click();
    void EinfgenZeile2Click();
    // Moves every marked element one column or row; false (nothing moved)
    // when an index would leave the grid.
    bool BmnachrechtsClick() { return MarkierteVerschieben(0, 1); }
    bool BmnachlinksClick() { return MarkierteVerschieben(0, -1); }
    bool BMZeilehochClick() { return MarkierteVerschieben(-1, 0); }
    bool BmZeiletieferClick() { return MarkierteVerschieben(1, 0); }
    // Moves the start or the end of every marked two-ended element and of
    // every marked horizontal busbar by one.
    bool BMAnfangZeilePlusClick() { return EndenVerschieben(true, -1); }
    bool BMAnfangZeileminusClick() { return EndenVerschieben(true, 1); }
    bool BmEndeZeilePlusClick() { return EndenVerschieben(false, 1); }
    bool BMEndeZeileMinusClick() { return EndenVerschieben(false, -1); }
    // Moves the whole plan one column right or one row down.
    bool BildSpaltenachrechtsClick();
    bool BildeineZeilenachuntenClick();

    // The short-circuit report of the plan ("Kurzschluss", portrait): the
    // fault at the busbar marked last (none marked or a marked element that
    // is no busbar: message 24; more than one marked: message 23) or at
    // every busbar, calculated and written as the chosen report form.
    // False when nothing was calculated or written.
    bool Short_Bericht_HochformatClick();

    // "Netzplan drucken ...": the plan (whole, or the window's part) on
    // the report page of Druckziel in the preview, or as a picture file
    // (target 4). False when nothing was put out (an empty plan, a
    // cancelled dialog, a file not written).
    bool NetzplandruckenBClick();
    // The drawing zoom of the whole plan on output target `ziel`, single
    // precision: fitted to 794 x 1157 pixels (portrait) or 1294 x 676
    // (landscape) with one column and row of margin each side; 1.0 for
    // a picture file.
    static float DruckZoom(int32_t ziel, int32_t maxZeile, int32_t maxSpalte);
    // "Netzplan drucken A": the visible part on an A4 page, landscape when
    // the window is at least as wide as high.
    bool Netzplanausgeben1Click();
    // "Netzplan als Metafile": the whole plan at the window's zoom, framed,
    // as an SVG picture file; an existing file only after Yes to message 55.
    bool NetzplanalsMetafile1Click();
    // The window's picture as "Netzplan.svg" in the temporary folder; its
    // path, empty when it could not be written.
    std::filesystem::path PlanAlsWmfSpeichern();
    // The hardcopy: after the print dialog, the window's picture printed on
    // one page. False when cancelled or not printed.
    bool Hardcopy();
    // "Netzstruktur ausgeben": the element-data report of the element kinds
    // `arten` (bit k for kind k) in the preview.
    bool Netzstruktur(uint32_t arten);

private:
    // What the window shows, drawn on a new picture of its client size.
    std::shared_ptr<forms::TCanvas> Fensterbild();

    void DruckProtokoll() const;
    void WerkzeugWaehlen(uint8_t kind);
    void LinksKlick(uint8_t shift, int32_t x, int32_t y);
    void StartpunktSetzen(int32_t x, int32_t y);
    void EndpunktSetzen(int32_t x, int32_t y);
    void ElementEinsetzen();
    void KopienEinsetzen();
    bool MarkierteVerschieben(int32_t dZei, int32_t dSpa);
    bool EndenVerschieben(bool anfang, int32_t d);

    long double mMassstab = 1.0L;
    int32_t mClientBreite = 0, mClientHoehe = 0;
    TScroll mHorz, mVert;
};
