// The element symbols' drawing primitives.
#include "qzv32/model/Bm_GrafL.h"

#include "qzv32/model/PlanScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TZeichenmittel Zeichenmittel;
TPlaneinstellungen Planeinstellungen;
TPlanausgabe Planausgabe;

namespace {

forms::TCanvas& C()
{
    return *Planausgabe.Canvas;
}

int32_t Rund(long double v)
{
    return int32_t(std::nearbyint(v));
}

forms::Brush Voll(forms::Color farbe)
{
    return {farbe, false};
}

} // namespace

int32_t S(int32_t k)
{
    return ZoomLaengen[size_t(k)];
}

void Linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const forms::Point points[] = {{x1, y1}, {x2, y2}};
    C().Polyline(points);
}

void AnschlussPunkt(int32_t x, int32_t y, int stift)
{
    const int32_t n = Planeinstellungen.Anschlusspunkte;
    if (n < 1)
        return;
    C().pen = Zeichenmittel.Stifte[size_t(stift)];
    C().brush = Zeichenmittel.Pinsel[size_t(stift)];
    Kreis(S(n), y, x);
    C().brush = Zeichenmittel.Hohl;
}

void AnschlussPaar(int32_t xa, int32_t ya, int32_t xb, int32_t yb, int stiftA, int stiftB)
{
    if (Planeinstellungen.Anschlusspunkte < 1)
        return;
    AnschlussPunkt(xa, ya, stiftA);
    AnschlussPunkt(xb, yb, stiftB);
    C().brush = Zeichenmittel.Hohl;
    C().pen = Zeichenmittel.Stifte[size_t(stiftA)];
}

void TrafoSenkrecht(int32_t x, int32_t y, int stiftA, int stiftB)
{
    const int32_t r = S(kSchrittC);
    const int32_t oben = y + 2 * S(kSchrittA) + 2 * S(kSchrittB);
    C().brush = Zeichenmittel.Hohl;
    C().pen = Zeichenmittel.Stifte[size_t(stiftA)];
    C().Ellipse(x - r, oben, x + r, oben + 2 * r);
    C().pen = Zeichenmittel.Stifte[size_t(stiftB)];
    C().Ellipse(x - r, oben + r, x + r, oben + 3 * r);
}

void TrafoWaagerecht(int32_t x, int32_t y, int stiftA, int stiftB)
{
    const int32_t r = S(kSchrittC);
    C().brush = Zeichenmittel.Hohl;
    C().pen = Zeichenmittel.Stifte[size_t(stiftA)];
    C().Ellipse(x, y - r, x + 2 * r, y + r);
    C().pen = Zeichenmittel.Stifte[size_t(stiftB)];
    C().Ellipse(x + r, y - r, x + 3 * r, y + r);
}

void Kreis(int32_t r, int32_t cy, int32_t cx)
{
    C().Ellipse(cx - r, cy - r, cx + r, cy + r);
}

void Maschine1(int32_t x, int32_t y, std::string_view text)
{
    Kreis(S(6), y + S(16), x);
    if (Zoomfaktor > 0.3L)
        C().TextOut(x - Rund(2.1L * Zoomfaktor), y + Rund(12.5L * Zoomfaktor), text.substr(0, 1));
}

void Maschine2(int32_t x, int32_t y, std::string_view text)
{
    Kreis(S(6), y + S(16), x);
    if (Zoomfaktor > 0.3L)
        C().TextOut(x - Rund(4.6L * Zoomfaktor), y + Rund(12.5L * Zoomfaktor), text.substr(0, 2));
}

void Rahmen(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    C().brush = Zeichenmittel.Weiss;
    C().Rectangle(x1, y1, x2, y2 + 2);
    C().brush = Zeichenmittel.Hohl;
}

void Beschriftungsrahmen(int32_t links, int32_t oben, int32_t rechts, int32_t unten)
{
    C().brush = Zeichenmittel.Weiss;
    C().pen.style = forms::PenStyle::Solid;
    C().Rectangle(links, oben, rechts, unten);
    C().brush = Zeichenmittel.Hohl;
}

void Schalterkasten(uint8_t zustand, int32_t x, int32_t y, int stift)
{
    C().pen = Zeichenmittel.Stifte[size_t(stift)];
    C().brush = zustand == 1 ? Zeichenmittel.Pinsel[size_t(stift)] : Zeichenmittel.Hohl;
    C().Rectangle(x, y, x + 2 * S(kSchrittB), y + 2 * S(kSchrittB));
    C().brush = Zeichenmittel.Hohl;
}

namespace {

// A vertical stem with its box; `richtung` is 1 downwards, -1 upwards.
void SchalterSenkrecht(uint8_t zustand, forms::Color farbe, int32_t x, int32_t ys, int32_t ye,
                       int richtung)
{
    if (zustand == 255) {
        Linie(x, ys, x, ye);
        return;
    }
    const int32_t a = richtung * S(kSchrittA), b = S(kSchrittB);
    const int32_t kastenEnde = ys + a + richtung * 2 * b;
    Linie(x, ys, x, ys + a);
    const forms::Brush vorher = C().brush;
    C().brush = zustand == 1 ? Voll(farbe) : Zeichenmittel.Hohl;
    C().Rectangle(x - b, ys + a, x + b, kastenEnde);
    C().brush = vorher;
    Linie(x, kastenEnde, x, ye);
}

// The ten-point switch figure along y; `punkte` in drawing order.
void SchalterFigur(uint8_t zustand, forms::Color farbe, const forms::Point (&punkte)[10])
{
    if (zustand == 1) {
        const forms::Brush vorher = C().brush;
        C().brush = Voll(farbe);
        C().Polygon(punkte);
        C().brush = vorher;
    } else {
        C().Polyline(punkte);
    }
}

} // namespace

void SchalterAb(uint8_t zustand, forms::Color farbe, int32_t x, int32_t ys, int32_t ye)
{
    SchalterSenkrecht(zustand, farbe, x, ys, ye, 1);
}

void SchalterAuf(uint8_t zustand, forms::Color farbe, int32_t x, int32_t ys, int32_t ye)
{
    SchalterSenkrecht(zustand, farbe, x, ys, ye, -1);
}

void SchalterRechts(uint8_t zustand, forms::Color farbe, int32_t xs, int32_t y, int32_t xe)
{
    if (zustand == 255) {
        Linie(xs, y, xe, y);
        return;
    }
    const int32_t x4 = xs + S(4), x6 = xs + S(6);
    const int32_t yu = Rund(y + Zoomfaktor), yo = Rund(y - Zoomfaktor);
    const forms::Point punkte[10] = {{xs, y}, {x4, y},  {x4, yu}, {x6, yu}, {x6, y},
                                     {xe, y}, {x6, y},  {x6, yo}, {x4, yo}, {x4, y}};
    SchalterFigur(zustand, farbe, punkte);
}

void SchalterLinks(uint8_t zustand, forms::Color farbe, int32_t xf, int32_t y, int32_t xn)
{
    if (zustand == 255) {
        Linie(xf, y, xn, y);
        return;
    }
    const int32_t x6 = xn - S(6), x4 = xn - S(4);
    const int32_t yu = Rund(y + Zoomfaktor), yo = Rund(y - Zoomfaktor);
    const forms::Point punkte[10] = {{xf, y}, {x6, y},  {x6, yu}, {x4, yu}, {x4, y},
                                     {xn, y}, {x4, y},  {x4, yo}, {x6, yo}, {x6, y}};
    SchalterFigur(zustand, farbe, punkte);
}

int32_t BeschriftungsHoehe(int32_t fontSize, int32_t pixelsPerInch)
{
    const int32_t h = Rund((S(kSchrittA) + fontSize - 2) * (long double)(pixelsPerInch) / 72.0L);
    return -std::max(1, std::abs(h));
}

int Beschriftungszeilen(int32_t x, int32_t y, const std::array<std::string, 5>& zeilen)
{
    int gezeichnet = 0;
    for (const auto& zeile : zeilen) {
        if (zeile.empty())
            continue;
        C().TextOut(x, y, zeile);
        y += C().font.height;
        ++gezeichnet;
    }
    return gezeichnet;
}

int Spannungsebene(const std::array<long double, 7>& grenzen, float U)
{
    for (int i = 0; i < 6; ++i)
        if (U <= grenzen[size_t(i)])
            return i + 1;
    return 7;
}
