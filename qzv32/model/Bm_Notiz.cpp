// Notes and the legend table in the plan.
#include "qzv32/model/Bm_Arten.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Bm_Hilfen.h"
#include "qzv32/model/DLGNotiz.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int32_t R()
{
    return S(32);
}

forms::TCanvas& C()
{
    return *Planausgabe.Canvas;
}

} // namespace

// Note.

bool TNotiz::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(0);
    Linie(X1 - S(8), Y1, X1 - S(8), Y1 + R());
    Linie(X1 - S(7), Y1, X1 - S(7), Y1 + R());
    Linie(X1 + S(1), Y1 - S(6), X1 + R(), Y1 - S(6));
    Linie(X1 + S(1), Y1 - S(7), X1 + R(), Y1 - S(7));
    return false;
}

void TNotiz::Beschriften()
{
    const int32_t h = C().font.height;
    int32_t t = h + 2;
    for (size_t i = 0; i < Beschriftung.size(); ++i) {
        Beschriftung[i] = NotizZeile(Rec, i);
        if (!Beschriftung[i].empty())
            t += h;
    }
    if (Planeinstellungen.RahmenumSchrift)
        Rahmen(X1 - S(2), Y1 - S(2), X1 + R(), Y1 + t);
    Beschriftungszeilen(X1, Y1 + S(2), Beschriftung);
}

int TNotiz::Bearbeiten()
{
    TFDLGNotiz dialog(Rec);
    const int ergebnis = dialog.ShowModal();
    if (ergebnis == 1)
        Rec = dialog.Satz;
    return ergebnis;
}

bool TNotiz::FarbeSetzen()
{
    EbeneA = EbeneB = 8;
    return false;
}

// Legend.

std::string TLegende::Text(size_t spalte, size_t zeile) const
{
    return Rec.Text(kLegendeSpalte + spalte * kLegendeSpaltenLaenge + zeile * kLegendeText)
        .substr(0, kLegendeText - 1);
}

void TLegende::SetText(size_t spalte, size_t zeile, std::string_view text)
{
    const size_t at = kLegendeSpalte + spalte * kLegendeSpaltenLaenge + zeile * kLegendeText;
    text = text.substr(0, kLegendeText - 1);
    std::fill_n(Rec.Bytes.begin() + long(at), kLegendeText, uint8_t(0));
    std::copy(text.begin(), text.end(), Rec.Bytes.begin() + long(at));
}

bool TLegende::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(0);
    Y2 = Y1 + R();
    const int32_t c = 4 * std::abs(C().font.height);
    const int32_t e = Y1 - S(20);
    const int32_t L = X1 - S(8), M = X1 + 3 * R();
    Linie(L, Y1 - S(5), M, Y1 - S(5));
    Linie(L, Y2 + S(2), M, Y2 + S(2));
    Linie(L, e, L, Y2 + S(2));
    Linie(M, e, M, Y2 + S(2));
    Linie(L, e, M, e);
    // Transformers.
    Linie(X1, Y1, X1, Y1 + S(9));
    Kreis(S(5), Y1 + S(14), X1);
    Kreis(S(5), Y1 + S(20), X1);
    Linie(X1, Y2, X1, Y1 + S(25));
    AnschlussPaar(X1, Y1, X1, Y2, StiftA, StiftA);
    Rahmen(X1 + S(4) + 2, Y1, X1 + R() - S(4), Y1 + c);
    // Lines.
    Linie(X1 + R(), Y1, X1 + R(), Y2);
    AnschlussPaar(X1 + R(), Y1, X1 + R(), Y2, StiftA, StiftA);
    Rahmen(X1 + R() + S(4) + 2, Y1, X1 + 2 * R() - S(4), Y1 + c);
    // Busbars.
    for (int32_t y : {Y1 - 4, Y1 - 3, Y1 - 2})
        Linie(X1 + 2 * R(), y, X1 + 2 * R() + S(30), y);
    Rahmen(X1 + 2 * R() + S(4) + 2, Y1, X1 + 3 * R() - S(4), Y1 + c);
    return false;
}

void TLegende::Beschriften()
{
    const int32_t m = Planeinstellungen.BeschriftungAmKnoten;
    auto leeren = [this](size_t spalte) {
        for (size_t z = 0; z < 5; ++z)
            SetText(spalte, z, "");
    };
    if (m < 4) {
        leeren(0);
        leeren(1);
        leeren(2);
        Rec.SetName("Netzplan");
    } else if (m == 4) {
        leeren(0);
        leeren(1);
    } else if (m == 5) {
        leeren(2);
    }
    if (m == 2) {
        SetText(1, 0, "Name");
        SetText(1, 1, "L\xE4nge");
        SetText(1, 2, "Biblioth.");
        SetText(0, 0, "Name");
        SetText(0, 1, "Sr");
        SetText(0, 2, "uk");
        SetText(0, 3, "Pvk");
    } else if (m == 3) {
        SetText(1, 0, "Name");
        SetText(1, 1, "Z");
        SetText(0, 0, "Name");
    }
    for (size_t spalte = 0; spalte < 3; ++spalte) {
        for (size_t z = 0; z < 5; ++z)
            Beschriftung[z] = Text(spalte, z);
        Beschriftungszeilen(X1 + int32_t(spalte) * R() + S(4) + 3, Y1, Beschriftung);
    }
    C().TextOut(X1, Y1 - S(18), Rec.Name());
}

bool TLegende::FarbeSetzen()
{
    EbeneA = EbeneB = 0;
    return false;
}
