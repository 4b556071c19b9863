// Placement, pen choice, selection marks and the base operations.
#include "qzv32/model/Bm_class.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"

#include <algorithm>
#include <cmath>

TBetriebsmittel::TBetriebsmittel(const BMRecord& rec) : Rec(rec) {}

bool TBetriebsmittel::Sichtbar()
{
    X1 = RasterZuPixel(Rec.Spa1());
    Y1 = RasterZuPixel(Rec.Zei1());
    X2 = RasterZuPixel(Rec.Spa2());
    Y2 = RasterZuPixel(Rec.Zei2());
    const auto& a = Planausgabe;
    switch (a.Modus) {
    case 0: {
        const int32_t links = X1 - S(15), oben = Y1 - S(3), rechts = X2 + S(25), unten = Y2 + S(25);
        return links <= a.SichtRechts && rechts >= a.SichtLinks && oben <= a.SichtUnten
            && unten >= a.SichtOben;
    }
    case 1:
        return a.Links < X1 && X1 < a.Rechts && a.Oben < Y1 && Y1 < a.Unten;
    default:
        return true;
    }
}

bool TBetriebsmittel::Zeichnen()
{
    StiftA = StiftB = 8;
    if (Planeinstellungen.Farbe == Farbmodus::SchwarzWeiss) {
        StiftA = StiftB = 0;
    } else if (GlobalDaten.KnotenlisteGueltig) {
        if (Planeinstellungen.Farbe == Farbmodus::Spannungsebenen) {
            StiftA = EbeneA;
            StiftB = EbeneB;
        } else {
            StiftA = StiftB = ErgebnisFarbe;
        }
    }
    return false;
}

namespace {

// The number of non-empty data lines (2 to 5) of a label.
int32_t Datenzeilen(const std::array<std::string, 5>& zeilen)
{
    return int32_t(std::count_if(zeilen.begin() + 1, zeilen.end(),
                                 [](const std::string& z) { return !z.empty(); }));
}

} // namespace

void TBetriebsmittel::BeschriftungsBlock(int32_t dx, int32_t dy)
{
    const int32_t raster = S(32);
    const int32_t links = X1 + raster * VersatzSpalten + dx;
    int32_t oben = Y1 + raster * VersatzZeilen + dy;
    if (Datenzeilen(Beschriftung) == 0 && Rec.Spa1() == Rec.Spa2())
        oben += Planausgabe.Canvas->font.height;
    BlockZeichnen(links, oben);
}

void TBetriebsmittel::BlockZeichnen(int32_t links, int32_t oben)
{
    auto& c = *Planausgabe.Canvas;
    const int32_t h = c.font.height;
    int32_t w = c.TextWidth(Beschriftung[0]);
    for (size_t i = 1; i < Beschriftung.size(); ++i)
        if (!Beschriftung[i].empty())
            w = std::max(w, c.TextWidth(Beschriftung[i]));
    const int32_t unten = oben + (Datenzeilen(Beschriftung) + 1) * h + h / 2;
    if (Planeinstellungen.RahmenumSchrift)
        Beschriftungsrahmen(links, oben, links + w + 1, unten);
    Beschriftungszeilen(links, oben, Beschriftung);
}

void TBetriebsmittel::Markieren(bool markiert, double groesse)
{
    int32_t f = int32_t(std::nearbyint(4 * groesse)), l = int32_t(std::nearbyint(8 * groesse)),
            o = int32_t(std::nearbyint(12 * groesse));
    if (f < 4) {
        f = 4;
        l = 8;
        o = 12;
    }
    Markiert = markiert ? 1 : 0;
    auto& c = *Planausgabe.Canvas;
    c.brush = markiert ? Zeichenmittel.AuswahlPinsel : Zeichenmittel.Weiss;
    c.pen = markiert ? Zeichenmittel.AuswahlStift : Zeichenmittel.WeisserStift;
    if (Rec.Spa1() == Rec.Spa2()) {
        c.Rectangle(X1 - l, Y1 + f, X1 - f, Y1 + l);
        c.Rectangle(X1 + f, Y1 + f, X1 + l, Y1 + l);
        c.Rectangle(X2 - l, Y2 - l, X2 - f, Y2 - f);
        c.Rectangle(X2 + f, Y2 - l, X2 + l, Y2 - f);
    } else {
        c.Rectangle(X1 - o, Y1 - l, X1 - l, Y1 - f);
        c.Rectangle(X1 - o, Y1 + f, X1 - l, Y1 + l);
        c.Rectangle(X2 + l, Y2 - l, X2 + o, Y2 - f);
        c.Rectangle(X2 + l, Y2 + f, X2 + o, Y2 + l);
    }
    c.brush = Zeichenmittel.Hohl;
    c.pen = Zeichenmittel.SchwarzerStift;
}

std::optional<KnotenName> TBetriebsmittel::KnotenAnPunkt(int32_t zeile, int32_t spalte) const
{
    if (zeile == Rec.Zei1() && spalte == Rec.Spa1())
        return KnotenName{&Rec, 26};
    if (zeile == Rec.Zei2() && spalte == Rec.Spa2())
        return KnotenName{&Rec, 43};
    return std::nullopt;
}

void TBetriebsmittel::TypNachDialogLaden(const std::string& typ, const BibRecord& daten)
{
    if (!RecBibLaden() && Rec.Bib() == typ)
        TypDaten = daten;
}
