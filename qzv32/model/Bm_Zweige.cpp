// The branch element classes: two-winding transformer, three-winding
// transformer, reactor, line and coupler.
#include "qzv32/model/Bm_Arten.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/model/BibRecord.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/DatDlg.h"
#include "qzv32/model/Bm_Hilfen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/model/TextFileZugriff.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t a = kSchrittA, b = kSchrittB, c = kSchrittC;
constexpr int kKeinPegel = 8;

int32_t R()
{
    return S(32);
}

bool BeideZu(const BMRecord& r)
{
    return Eingeschaltet(r.SKA()) && Eingeschaltet(r.SKB());
}

const char* Stern(bool gilt)
{
    return gilt ? "*" : "";
}

bool Versorgt(const TBetriebsmittel& e)
{
    return e.KnotenNrA > 0 && e.KnotenNrB > 0 && BeideZu(e.Rec);
}

int Pegel(float U)
{
    return Spannungsebene(Planeinstellungen.Spannungsgrenzen, U);
}

// The voltage-level classes of both ends of a branch whose switches are
// closed; 8 for an unnumbered or switched-off end.
void ZweigPegel(TBetriebsmittel& e, bool zu)
{
    e.EbeneA = e.EbeneB = kKeinPegel;
    if (!zu)
        return;
    if (e.KnotenNrA > 0)
        e.EbeneA = Pegel(e.KnotenUnA);
    if (e.KnotenNrB > 0)
        e.EbeneB = Pegel(e.KnotenUnB);
}

// Message 36 as an error: a reactor or coupler that would join two levels.
void PegelFehler(const char* art, const BMRecord& r)
{
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 36, std::string(art) + r.Name());
}

// The reactor arc: three quarters of the circle of radius r around
// (cx, cy), counter-clockwise from its leftmost point to its top point.
void DrosselBogen(int32_t cx, int32_t cy, int32_t r)
{
    std::vector<forms::Point> punkte;
    constexpr int kSchritte = 24;
    for (int i = 0; i <= kSchritte; ++i) {
        // From 180 degrees down through 90 (bottom) ... on the screen y
        // grows downwards, so counter-clockwise runs left, bottom, right, top.
        const double w = std::numbers::pi * (1.0 + 1.5 * i / kSchritte);
        punkte.push_back({cx + int32_t(std::lround(r * std::cos(w))),
                          cy - int32_t(std::lround(r * std::sin(w)))});
    }
    Planausgabe.Canvas->Polyline(punkte);
}

const char* TrafoErdung(uint8_t e)
{
    switch (e) {
    case 0: return "OS";
    case 1: return "US";
    case 2: return "OS/US";
    default: return "nein";
    }
}

const char* DreiwicklerErdung(uint8_t e)
{
    static constexpr const char* kTexte[] = {"OS", "US", "OSundUS", "KeineSPE", "KeineSPE",
                                             "OSUSSpar"};
    return e < 6 ? kTexte[e] : "?";
}

int32_t Modus()
{
    return Planeinstellungen.BeschriftungAmKnoten;
}

} // namespace

// Two-winding transformer.

bool TTra::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    if (Rec.Spa1() == Rec.Spa2()) {
        if (Rec.Ri() != 0) {
            AnschlussPaar(X1, Y1, X2, Y2, StiftA, StiftB);
            if (SymbolVersatzY > 0)
                Linie(X1, Y1, X1, Y1 + SymbolVersatzY);
            const int32_t t = Y1 + SymbolVersatzY;
            SchalterAb(Rec.SKA(), StiftFarbe(StiftA), X1, t, t + 2 * S(a) + 2 * S(b));
            TrafoSenkrecht(X1, t, StiftA, StiftB);
            StiftWaehlen(StiftB);
            SchalterAuf(Rec.SKB(), StiftFarbe(StiftB), X1, Y2, t + R() - 2 * S(b) - 2 * S(a));
        } else {
            AnschlussPaar(X1, Y1, X1, Y2, StiftA, StiftB);
            SchalterAb(Rec.SKA(), StiftFarbe(StiftA), X1, Y1, Y2 - R() + 2 * S(a) + 2 * S(b));
            TrafoSenkrecht(X1, Y2 - R(), StiftA, StiftB);
            StiftWaehlen(StiftB);
            SchalterAuf(Rec.SKB(), StiftFarbe(StiftB), X1, Y2, Y2 - 2 * S(b) - 2 * S(a));
        }
        return false;
    }
    AnschlussPaar(X1, Y1, X2, Y1, StiftA, StiftA);
    const int32_t u = X1 + SymbolVersatzX + S(a);
    Linie(X1, Y1, u, Y1);
    if (Rec.SKA() == 255)
        Linie(X1, Y1, u + 2 * S(b), Y1);
    else
        Schalterkasten(Rec.SKA(), u, Y1 - S(b), StiftA);
    StiftWaehlen(StiftA);
    const int32_t k = u + 2 * S(b) + S(a);
    Linie(u + 2 * S(b), Y1, k, Y1);
    TrafoWaagerecht(k, Y1, StiftA, StiftB);
    StiftWaehlen(StiftA);
    const int32_t sb = X2 - S(a) - 2 * S(b);
    Linie(k + 3 * S(c), Y1, sb, Y1);
    if (Rec.SKB() == 255) {
        Linie(sb, Y1, X2, Y1);
    } else {
        Schalterkasten(Rec.SKB(), sb, Y1 - S(b), StiftA);
        StiftWaehlen(StiftA);
        Linie(X2 - S(a), Y1, X2, Y1);
    }
    return false;
}

int TTra::Bearbeiten()
{
    BMRecord satz = Rec;
    BibRecord typ = TypDaten;
    const std::string alterTyp = Rec.Bib();
    const BibRecord daten = TypDaten;
    TDatDlgTra dialog(satz, typ);
    const int ergebnis = dialog.ShowModal();
    if (ergebnis == 1)
        Rec = satz;
    TypNachDialogLaden(alterTyp, daten);
    return ergebnis;
}

void TTra::Beschriften()
{
    if (Modus() == 2) {
        Beschriftung[1] = Zeile(Fmt("%-f MVA", double(TypDaten.Wert("Sr"))));
        Beschriftung[2] = Zeile(Fmt("%-f %%", double(TypDaten.Wert("uk"))));
        Beschriftung[3] = Zeile(Fmt("%-f kW", double(TypDaten.Wert("Pvk"))));
    }
    BeschriftungsBlock(S(c) + 2, S(c));
}

int TTra::Abschalten()
{
    if (BeideZu(Rec) && KnotenNrA <= 0)
        Rec.SetSKA(0);
    return 0;
}

bool TTra::FarbeSetzen()
{
    ZweigPegel(*this, BeideZu(Rec));
    return false;
}

bool TTra::RecBibLaden()
{
    return LadeRecBib(Rec.Bib(), kBibTrafo, TypDaten);
}

void TTra::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(
        zeile, Fmt("%15s %15s %15s %15s %3s %3s %8.3f %8.3f %5s %6.3f %6.3f %6.3f %6.3f %6.3f "
                   "%5.2f %1s",
                   ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                   ListenName(Rec.KB()).c_str(), ListenName(Rec.Bib()).c_str(), EinAus(Rec.SKA()),
                   EinAus(Rec.SKB()), double(Rec.F32(BM::Tra::UnKA)),
                   double(Rec.F32(BM::Tra::UnKB)), TrafoErdung(Rec.U8(BM::Tra::Erdung)),
                   double(Rec.F32(BM::Tra::RMEOS)), double(Rec.F32(BM::Tra::XMEOS)),
                   double(Rec.F32(BM::Tra::RMEUS)), double(Rec.F32(BM::Tra::XMEUS)),
                   double(Rec.F32(BM::Tra::Id)), double(Rec.F32(BM::Tra::KKorr)),
                   Stern(Versorgt(*this))));
}

// Three-winding transformer.

bool TDTr::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    SchalterAb(Rec.SKA(), StiftFarbe(StiftA), X1, Y1, Y1 + S(9));
    Kreis(S(5), Y1 + S(14), X1);
    StiftWaehlen(StiftB);
    Kreis(S(5), Y1 + S(20), X1);
    SchalterAuf(Rec.SKB(), StiftFarbe(StiftB), X1, Y2, Y1 + S(25));
    if (!GlobalDaten.KnotenlisteGueltig)
        EbeneC = kKeinPegel;
    Planausgabe.Canvas->pen = Zeichenmittel.SchwarzerStift;
    Kreis(S(5), Y1 + S(17), X1 + S(4));
    Linie(X1 + S(9), Y1 + S(16), X1 + R(), Y1 + S(16));
    Linie(X1 + R(), Y1 + S(16), X1 + R(), Rec.Ri() != 0 ? Y1 + R() : Y1);
    return false;
}

int TDTr::Bearbeiten()
{
    BMRecord satz = Rec;
    BibRecord typ = TypDaten;
    const std::string alterTyp = Rec.Bib();
    const BibRecord daten = TypDaten;
    TDatDlgDTR dialog(satz, typ);
    if (dialog.ShowModal() == 1)
        Rec = satz;
    TypNachDialogLaden(alterTyp, daten);
    MeldungAusgeben("TDTR: Dreiwickler in Vorbereitung ", kMeldungWarnung, forms::Btn::OK, 0, 0,
                    "");
    return 1;
}

bool TDTr::FarbeSetzen()
{
    const bool zu = BeideZu(Rec);
    ZweigPegel(*this, zu);
    EbeneC = kKeinPegel;
    if (zu && KnotenNrC > 0)
        EbeneC = Pegel(KnotenUnC);
    return false;
}

bool TDTr::RecBibLaden()
{
    return LadeRecBib(Rec.Bib(), kBibDreiwickler, TypDaten);
}

std::optional<KnotenName> TDTr::KnotenAnPunkt(int32_t zeile, int32_t spalte) const
{
    if (auto name = TBetriebsmittel::KnotenAnPunkt(zeile, spalte))
        return name;
    const int32_t reihe = Rec.Ri() != 0 ? Rec.Zei2() : Rec.Zei1();
    if (zeile == reihe && spalte == Rec.Spa1() + 1)
        return KnotenName{&Rec, BM::Dtr::KpC};
    return std::nullopt;
}

void TDTr::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(
        zeile,
        Fmt("%15s %15s %15s %15s %15s %3s %3s %6.2f %6.2f %6.2f %6s %6.3f %6.3f %6.3f %6.3f "
            "%6.3f %1s",
            ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
            ListenName(Rec.KB()).c_str(), ListenName(Rec.Text(BM::Dtr::KpC)).c_str(),
            ListenName(Rec.Bib()).c_str(), EinAus(Rec.SKA()), EinAus(Rec.SKB()),
            double(Rec.F32(BM::Dtr::UnKA)), double(Rec.F32(BM::Dtr::UnKB)),
            double(Rec.F32(BM::Dtr::UnKC)), DreiwicklerErdung(Rec.U8(BM::Dtr::Erdung)),
            double(Rec.F32(BM::Dtr::RMEOS)), double(Rec.F32(BM::Dtr::XMEOS)),
            double(Rec.F32(BM::Dtr::RMEUS)), double(Rec.F32(BM::Dtr::XMEUS)),
            double(Rec.F32(BM::Dtr::Id)), Stern(Versorgt(*this))));
}

// Reactor.

bool TDro::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    AnschlussPaar(X1, Y1, X2, Y2, StiftA, StiftA);
    const forms::Color farbe = StiftFarbe(StiftA);
    const bool vorn = Rec.Ri() != 0;
    const int32_t mitte = vorn ? Y1 + S(16) : Y2 - S(16);
    SchalterAb(Rec.SKA(), farbe, X1, Y1, vorn ? Y1 + S(12) : Y2 - S(20));
    DrosselBogen(X1, mitte, S(4));
    Linie(X1 - S(4), mitte, X1, mitte);
    SchalterAuf(Rec.SKB(), farbe, X1, Y2, mitte);
    return false;
}

int TDro::Bearbeiten()
{
    const std::string alterTyp = Rec.Bib();
    const BibRecord daten = TypDaten;
    TDatDlgDro dialog(Rec, TypDaten);
    const int ergebnis = dialog.ShowModal();
    TypNachDialogLaden(alterTyp, daten);
    return ergebnis;
}

void TDro::Beschriften()
{
    if (Modus() == 2) {
        Beschriftung[1] = Zeile(Fmt("%-f kA", double(TypDaten.Wert("Ir"))));
        Beschriftung[2] = Zeile(Fmt("%-f %%", double(TypDaten.Wert("uk"))));
    }
    BeschriftungsBlock(S(2 * a), S(2 * a));
}

int TDro::Abschalten()
{
    if (BeideZu(Rec) && KnotenNrA <= 0)
        Rec.SetSKA(0);
    return 0;
}

bool TDro::FarbeSetzen()
{
    ZweigPegel(*this, BeideZu(Rec));
    if (EbeneA != EbeneB) {
        PegelFehler("Drossel: ", Rec);
        Rec.SetSKA(0);
        Rec.SetSKB(0);
        EbeneA = EbeneB = kKeinPegel;
    }
    return false;
}

bool TDro::RecBibLaden()
{
    return LadeRecBib(Rec.Bib(), kBibDrossel, TypDaten);
}

void TDro::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(zeile, Fmt("%15s %15s %15s %15s %3s %3s %6.3f %1s",
                                 ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                                 ListenName(Rec.KB()).c_str(), ListenName(Rec.Bib()).c_str(),
                                 EinAus(Rec.SKA()), EinAus(Rec.SKB()),
                                 double(Rec.F32(BM::Dro::Id)), Stern(Versorgt(*this))));
}

// Line.

int TLtg::Stift() const
{
    const int32_t farbe = Rec.I32(BM::Ltg::Sonderfarbe);
    return farbe >= 1 && farbe <= 6 ? int(farbe + 8) : StiftA;
}

bool TLtg::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    const int p = Stift();
    const forms::Color farbe = StiftFarbe(p);
    StiftWaehlen(p);
    if (Rec.Spa1() == Rec.Spa2()) {
        AnschlussPaar(X1, Y1, X2, Y2, p, p);
        if (SymbolVersatzY > 0)
            Linie(X1, Y1, X1, Y1 + SymbolVersatzY);
        const int32_t m = Y1 + SymbolVersatzY + 2 * S(a) + 2 * S(b);
        SchalterAb(Rec.SKA(), farbe, X1, Y1 + SymbolVersatzY, m);
        SchalterAuf(Rec.SKB(), farbe, X1, Y2, m);
        return false;
    }
    AnschlussPaar(X1, Y1, X2, Y1, p, p);
    const int32_t u = X1 + SymbolVersatzX + S(a);
    Linie(X1, Y1, u, Y1);
    if (Rec.SKA() == 255)
        Linie(X1, Y1, u + 2 * S(b), Y1);
    else
        Schalterkasten(Rec.SKA(), u, Y1 - S(b), p);
    if (Rec.SKB() == 255) {
        Linie(u + 2 * S(b), Y1, X2, Y1);
    } else {
        const int32_t sb = X2 - S(a) - 2 * S(b);
        Linie(u + 2 * S(b), Y1, sb, Y1);
        Schalterkasten(Rec.SKB(), sb, Y1 - S(b), p);
        Linie(X2 - S(a), Y1, X2, Y1);
    }
    return false;
}

int TLtg::Bearbeiten()
{
    const std::string alterTyp = Rec.Bib();
    const BibRecord daten = TypDaten;
    TDatDlgLtg dialog(Rec, TypDaten);
    const int ergebnis = dialog.ShowModal();
    TypNachDialogLaden(alterTyp, daten);
    return ergebnis;
}

void TLtg::Beschriften()
{
    const float L = Rec.F32(BM::Ltg::L);
    const uint8_t anzahl = Rec.U8(BM::Ltg::Anzahl);
    if (Modus() == 2) {
        Beschriftung[1] = Zeile(Fmt("%-f km", double(L)));
        Beschriftung[2] = anzahl > 1 ? Zeile(Fmt("%-d Systeme", int(anzahl))) : std::string();
        Beschriftung[3] = Zeile(TypKurz(Rec.Bib()));
    } else if (Modus() == 3) {
        const float X1km = TypDaten.Wert("X1");
        long double z = 0;
        if (anzahl != 0 && L > 0 && X1km != 0)
            z = KomplexBetrag({L * TypDaten.Wert("R1") / (long double)anzahl,
                               L * X1km / (long double)anzahl});
        Beschriftung[1] = Zeile(Fmt("%-5.3f Ohm", double(z)));
    }
    BeschriftungsBlock(S(a), S(2 * a));
}

int TLtg::Abschalten()
{
    if ((Eingeschaltet(Rec.SKA()) || Eingeschaltet(Rec.SKB())) && KnotenNrA <= 0) {
        Rec.SetSKA(0);
        Rec.SetSKB(0);
    }
    return 0;
}

bool TLtg::FarbeSetzen()
{
    EbeneA = EbeneB = kKeinPegel;
    if (KnotenNrA == 0 || KnotenNrB == 0 || !BeideZu(Rec))
        return false;
    EbeneA = Pegel(KnotenUnA);
    EbeneB = Pegel(KnotenUnB);
    if (EbeneA != EbeneB)
        MeldungAusgeben("TLTG.FarbeSetzen", kMeldungInfo, forms::Btn::OK, 0, 36,
                        "LTG: " + Rec.Name() + Fmt("%.2f", double(KnotenUnA)) + "  "
                            + Fmt("%.2f", double(KnotenUnB)));
    return false;
}

bool TLtg::RecBibLaden()
{
    return LadeRecBib(Rec.Bib(), kBibLeitung, TypDaten);
}

void TLtg::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(zeile, Fmt("%15s %15s %15s %15s %3s %3s %8.3f %3d %6.3f %1s",
                                 ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                                 ListenName(Rec.KB()).c_str(), ListenName(Rec.Bib()).c_str(),
                                 EinAus(Rec.SKA()), EinAus(Rec.SKB()),
                                 double(Rec.F32(BM::Ltg::L)), int(Rec.U8(BM::Ltg::Anzahl)),
                                 double(Rec.F32(BM::Ltg::Id)), Stern(Versorgt(*this))));
}

// Coupler.

bool Tkup::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    const uint8_t s = Rec.SKA();
    const bool spalte = Rec.Zei1() != Rec.Zei2();
    const int32_t von = spalte ? Rec.Zei1() : Rec.Spa1();
    const int32_t bis = spalte ? Rec.Zei2() : Rec.Spa2();
    const uint8_t pos = Rec.U8(BM::Kup::SPos);
    const int32_t p = RasterZuPixel(pos == 1 ? von + 1 : pos == 2 ? bis - 1 : von + (bis - von) / 2);
    if (spalte) {
        AnschlussPaar(X1, Y1, X1, Y2, StiftA, StiftA);
        if (s == 255) {
            Linie(X1, Y1, X1, Y2);
        } else {
            Linie(X1, Y1, X1, p);
            Schalterkasten(s, X1 - S(b), p, StiftA);
            Linie(X1, p + 2 * S(b), X1, Y2);
        }
    } else if (Rec.Spa1() == Rec.Spa2()) {
        AnschlussPaar(X1 - R(), Y1, X1 + R(), Y2, StiftA, StiftA);
        if (s == 255)
            Linie(X1 - S(2), Y1, X1 + S(2), Y1);
        else
            Schalterkasten(s, X1 - S(b), Y1 - S(b), StiftA);
        Linie(X1 - S(20), Y1, X1 - S(2), Y1);
        Linie(X1 + S(2), Y1, X1 + S(20), Y1);
    } else {
        AnschlussPaar(X1, Y1, X2, Y1, StiftA, StiftA);
        if (s == 255)
            Linie(p - S(2), Y1, p + S(2), Y1);
        else
            Schalterkasten(s, p - S(b), Y1 - S(b), StiftA);
        Linie(X1, Y1, p - S(b), Y1);
        Linie(p + S(b), Y1, X2, Y1);
    }
    return false;
}

int Tkup::Bearbeiten()
{
    TDatDlgKup dialog(Rec);
    return dialog.ShowModal();
}

void Tkup::Beschriften()
{
    if (!Planeinstellungen.KupplungenMitText)
        return;
    if (Modus() == 3) {
        if (Eingeschaltet(Rec.SKA())) {
            const long double z =
                KomplexBetrag({Rec.F32(BM::Kup::Rzu), Rec.F32(BM::Kup::Xzu)});
            Beschriftung[1] = Zeile(Fmt("%-f Ohm", double(z)));
        } else {
            const long double z =
                KomplexBetrag({Rec.F32(BM::Kup::Roffen), Rec.F32(BM::Kup::Xoffen)});
            Beschriftung[1] = Zeile(Fmt("%-d kOhm", int(std::llround(z) / 1000)));
        }
    }
    BeschriftungsBlock(S(a), S(2 * a));
}

int Tkup::Abschalten()
{
    if (Eingeschaltet(Rec.SKA()) && KnotenNrA <= 0)
        Rec.SetSKA(0);
    return 0;
}

bool Tkup::FarbeSetzen()
{
    ZweigPegel(*this, Eingeschaltet(Rec.SKA()));
    if (EbeneA != EbeneB) {
        PegelFehler("Kup: ", Rec);
        Rec.SetSKA(0);
        EbeneA = EbeneB = kKeinPegel;
    }
    return false;
}

void Tkup::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(
        zeile, Fmt("%15s %15s %15s %3s %10.2f %10.2f %8.5f %8.5f %6.3f %1s",
                   ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                   ListenName(Rec.KB()).c_str(), EinAus(Rec.SKA()),
                   double(Rec.F32(BM::Kup::Roffen)), double(Rec.F32(BM::Kup::Xoffen)),
                   double(Rec.F32(BM::Kup::Rzu)), double(Rec.F32(BM::Kup::Xzu)),
                   double(Rec.F32(BM::Kup::Id)), Stern(Versorgt(*this))));
}
