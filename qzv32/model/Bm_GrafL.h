// Drawing primitives of the network plan: lines, connection dots,
// transformer and machine circles, switch boxes on stems, frames and label
// lines, and the voltage-level class that colours the symbols. They draw on
// Planausgabe's canvas with the pens and brushes of Zeichenmittel, in
// pixels scaled by ZoomLaengen.
#pragma once

#include "platform/forms/Canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Pens and brushes the plan drawing prepares: index 0 drawing colour 0
// (black-and-white plans), 1 to 7 the voltage-level colours, 8 the element
// pen (dotted), 9 to 14 the special line colours.
struct TZeichenmittel {
    std::array<forms::Pen, 16> Stifte{};
    std::array<forms::Brush, 16> Pinsel{};
    forms::Brush Hohl{forms::kWhite, true};
    forms::Brush Weiss{forms::kWhite, false};
    forms::Pen WeisserStift{forms::kWhite, forms::PenStyle::Solid, 0};
    forms::Pen SchwarzerStift{forms::kBlack, forms::PenStyle::Solid, 0};
    // Selection marks: drawing colour 8.
    forms::Brush AuswahlPinsel{0x0000FF, false};
    forms::Pen AuswahlStift{0x0000FF, forms::PenStyle::Solid, 0};
};

// How the plan is coloured (one of three plan-window menu entries).
enum class Farbmodus : uint8_t { Spannungsebenen, Ergebnisse, SchwarzWeiss };

// The settings the element drawing reads.
struct TPlaneinstellungen {
    long double Symbolgroesse = 1.0L; // symbol scale of the working view
    int32_t Anschlusspunkte = 2;      // connection dot radius S(n); below 1 no dots
    bool RahmenumSchrift = false;     // white frame behind label blocks
    bool KupplungenMitText = false;   // couplers carry their labels
    int32_t BeschriftungAmKnoten = 1; // label mode 0 to 5
    int32_t AnzahlDerZeichen = 6;     // characters of the type name in labels
    int32_t Schriftgroesse = 1;       // label font size
    int32_t DarstellungDerKnoten = 1; // busbar line width in pixels
    int32_t PixelProZoll = 96;        // the screen's pixels per inch
    // Voltage-level thresholds in kV; the classification uses the first six.
    std::array<long double, 7> Spannungsgrenzen{1, 16, 24, 35, 130, 220, 380};
    Farbmodus Farbe = Farbmodus::Spannungsebenen;
    // Drawing colours (0x00BBGGRR; a negative value is no colour): 0 the
    // base colour, 1 to 7 the voltage levels, 8 elements and selection,
    // 17 to 22 the special line colours 1 to 6.
    std::array<int32_t, 23> Zeichenfarben{
        0x000000, 0xFF0080, 0xFF0000, 0x008000, 0x800000, 0x400080, 0x8000FF, 0x0000FF,
        0x0000FF, 0,        0,        0,        0,        0,        0,        0,
        0,        0x0000FF, 0x4080FF, 0x8000FF, 0x408000, 0xFF8080, 0x404080};
    forms::Color Textfarbe = forms::kBlack; // colour of the label texts
    // The two result colour scales, and which of them the load-flow and the
    // short-circuit result views use.
    std::array<std::array<forms::Color, 16>, 2> Ergebnisskalen{};
    std::array<bool, 2> PowerSkala{}, ShortSkala{};
};

// Where the plan is drawn: the canvas and the output mode (0 screen, 1 the
// window's section, 2 the whole plan) with the output rectangle of mode 1.
// Mode 0 draws what reaches the visible region of the surface.
struct TPlanausgabe {
    forms::TCanvas* Canvas = nullptr;
    int32_t Modus = 0;
    int32_t Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    int32_t SichtLinks = 0, SichtOben = 0, SichtRechts = 0, SichtUnten = 0;
};

extern TZeichenmittel Zeichenmittel;
extern TPlaneinstellungen Planeinstellungen;
extern TPlanausgabe Planausgabe;

// Symbol steps a, b, c of the element symbols.
inline constexpr int32_t kSchrittA = 3, kSchrittB = 2, kSchrittC = 4;

// S(k) = ZoomLaengen[k].
int32_t S(int32_t k);

void Linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void AnschlussPaar(int32_t xa, int32_t ya, int32_t xb, int32_t yb, int stiftA, int stiftB);
void AnschlussPunkt(int32_t x, int32_t y, int stift);
void TrafoSenkrecht(int32_t x, int32_t y, int stiftA, int stiftB);
void TrafoWaagerecht(int32_t x, int32_t y, int stiftA, int stiftB);
void Kreis(int32_t r, int32_t cy, int32_t cx);
void Maschine1(int32_t x, int32_t y, std::string_view text);
void Maschine2(int32_t x, int32_t y, std::string_view text);
void Rahmen(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void Beschriftungsrahmen(int32_t links, int32_t oben, int32_t rechts, int32_t unten);
void Schalterkasten(uint8_t zustand, int32_t x, int32_t y, int stift);
void SchalterAb(uint8_t zustand, forms::Color farbe, int32_t x, int32_t ys, int32_t ye);
void SchalterAuf(uint8_t zustand, forms::Color farbe, int32_t x, int32_t ys, int32_t ye);
void SchalterRechts(uint8_t zustand, forms::Color farbe, int32_t xs, int32_t y, int32_t xe);
void SchalterLinks(uint8_t zustand, forms::Color farbe, int32_t xf, int32_t y, int32_t xn);
// The label font's height value h: the negative character height
// -((S(3) + fontSize - 2) x pixelsPerInch / 72), at least 1 in magnitude.
int32_t BeschriftungsHoehe(int32_t fontSize, int32_t pixelsPerInch);
// Draws each non-empty line at (x, y), then y += h (the font height, which
// is negative); returns the number of lines drawn.
int Beschriftungszeilen(int32_t x, int32_t y, const std::array<std::string, 5>& zeilen);
// Class 1 to 7 of the voltage U in kV.
int Spannungsebene(const std::array<long double, 7>& grenzen, float U);
