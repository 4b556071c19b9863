// Drawing the whole plan: the shared pens and brushes by the colour mode,
// the label font, the offsets that move a transformer's or line's symbol
// past the busbars it crosses after its first cell, busbars first and the
// other elements over them; then the label blocks.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"

#include <algorithm>

namespace {

// The red a negative voltage-level colour is replaced by.
constexpr int32_t kRot = 255;

bool IstSchiene(const TBetriebsmittel& bm)
{
    return IstKnoten(bm.Rec.Typ());
}

// The label font's height: the negative character height in pixels.
int32_t Schrifthoehe()
{
    const auto& e = Planeinstellungen;
    const int32_t h = -((S(kSchrittA) + e.Schriftgroesse - 2) * e.PixelProZoll / 72);
    return h == 0 ? -1 : h;
}

void Setzen(size_t i, int32_t farbe, forms::PenStyle stil = forms::PenStyle::Solid, int breite = 0)
{
    Zeichenmittel.Stifte[i] = {forms::Color(farbe), stil, breite};
    Zeichenmittel.Pinsel[i] = {forms::Color(farbe), false};
}

bool ErgebnisseGezeigt()
{
    return GlobalDaten.ErgebnissePowerGueltig || GlobalDaten.ErgebnisseShortGueltig;
}

// Pens and brushes 0 to 14 by the plan's colour mode.
void StifteAnlegen()
{
    auto& e = Planeinstellungen;
    Setzen(8, e.Zeichenfarben[8], forms::PenStyle::Dot);
    Setzen(0, e.Zeichenfarben[0]);
    Zeichenmittel.Pinsel[0] = {forms::kBlack, false};
    for (size_t i = 1; i <= 7; ++i) {
        if (e.Farbe != Farbmodus::Spannungsebenen) {
            Setzen(i, e.Zeichenfarben[0]);
            continue;
        }
        if (e.Zeichenfarben[i] < 0) {
            MeldungAusgeben("Stift l\xE4\xDFt sich nicht erzeugen, Zeichenfarben pr\xFC" "fen!",
                            kMeldungWarnung, forms::Btn::OK, 0, 0, "");
            e.Zeichenfarben[i] = kRot;
        }
        Setzen(i, e.Zeichenfarben[i]);
    }
    if (e.Farbe == Farbmodus::Ergebnisse) {
        const auto& g = GlobalDaten;
        for (size_t k = 0; k < 2; ++k) {
            if (!((g.ErgebnissePowerGueltig && e.PowerSkala[k])
                  || (g.ErgebnisseShortGueltig && e.ShortSkala[k])))
                continue;
            for (size_t i = 0; i < 16; ++i) {
                Zeichenmittel.Stifte[i].color = e.Ergebnisskalen[k][i];
                Zeichenmittel.Pinsel[i].color = e.Ergebnisskalen[k][i];
            }
        }
    }
    for (size_t i = 9; i <= 14; ++i)
        Setzen(i, e.Zeichenfarben[i + 8], forms::PenStyle::Solid, 1);
}

bool SpalteIn(const BMRecord& schiene, int32_t spalte)
{
    return schiene.Spa1() <= spalte && spalte <= schiene.Spa2();
}

} // namespace

int32_t TListPlan::VersatzZeilenZaehlen(const TBetriebsmittel& bm) const
{
    const BMRecord& r = bm.Rec;
    int32_t n = 0;
    // First the busbars in the row right after the first one, then, in list
    // order, each in the row after those counted so far.
    const auto quert = [&](const TBetriebsmittel& s, int32_t zeile) {
        return IstSchiene(s) && SpalteIn(s.Rec, r.Spa1()) && s.Rec.Zei1() == zeile
            && r.Zei1() + n + 1 < r.Zei2();
    };
    for (const auto& s : mElemente)
        if (quert(*s, r.Zei1() + 1))
            ++n;
    for (const auto& s : mElemente)
        if (quert(*s, r.Zei1() + n + 1))
            ++n;
    return n;
}

int32_t TListPlan::VersatzSpaltenZaehlen(const TBetriebsmittel& bm) const
{
    const BMRecord& r = bm.Rec;
    int32_t n = 0;
    if (r.Zei1() != r.Zei2())
        return 0;
    for (const auto& s : mElemente) {
        const BMRecord& q = s->Rec;
        if (IstSchiene(*s) && q.Ri() != 0 && q.Spa1() == r.Spa1() + n + 1 && q.Zei1() <= r.Zei1()
            && r.Zei1() <= q.Zei2() && r.Spa1() + n + 1 < r.Spa2())
            ++n;
    }
    return n;
}

void TListPlan::PlanZeichnen()
{
    forms::TCanvas& c = *Planausgabe.Canvas;
    const forms::Pen stift = c.pen;
    const forms::Brush pinsel = c.brush;
    const forms::Font schrift = c.font;
    c.font.height = Schrifthoehe();
    c.font.color = forms::kBlack;
    StifteAnlegen();
    c.pen = forms::Pen{};
    c.brush = forms::Brush{};
    const int32_t raster = S(32);
    for (const auto& bm : mElemente) {
        const uint8_t typ = bm->Rec.Typ();
        const bool zweig = typ == Art::TRA || typ == Art::LTG;
        bm->VersatzZeilen = zweig ? VersatzZeilenZaehlen(*bm) : 0;
        bm->VersatzSpalten = zweig ? VersatzSpaltenZaehlen(*bm) : 0;
        bm->SymbolVersatzY = bm->VersatzZeilen * raster;
        bm->SymbolVersatzX = bm->VersatzSpalten * raster;
        if (IstSchiene(*bm))
            bm->Zeichnen();
    }
    for (const auto& bm : mElemente)
        if (!IstSchiene(*bm))
            bm->Zeichnen();
    c.pen = stift;
    c.brush = pinsel;
    c.font = schrift;
}

void TListPlan::BeschriftungZeichnen()
{
    const auto& e = Planeinstellungen;
    if (e.BeschriftungAmKnoten == 0)
        return;
    forms::TCanvas& c = *Planausgabe.Canvas;
    const forms::Font schrift = c.font;
    c.font.height = Schrifthoehe();
    c.font.color = e.Textfarbe;
    const size_t n = size_t(std::max(e.AnzahlDerZeichen, 0));
    const auto beschriften = [&](TBetriebsmittel& bm, bool ergebnisseBleiben, std::string name) {
        if (!ergebnisseBleiben)
            bm.Beschriftung = {};
        bm.Beschriftung[0] = name.substr(0, std::min(n, name.size()));
        bm.Beschriften();
    };
    for (const auto& bm : mElemente)
        if (!IstSchiene(*bm))
            beschriften(*bm, e.BeschriftungAmKnoten == 5 && ErgebnisseGezeigt(), bm->Rec.Name());
    for (const auto& bm : mElemente)
        if (IstSchiene(*bm))
            beschriften(*bm, e.BeschriftungAmKnoten == 4 && ErgebnisseGezeigt(), bm->Rec.KA());
    c.font = schrift;
}
