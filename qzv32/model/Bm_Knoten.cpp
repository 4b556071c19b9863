// The elements at a node: busbar, connection, network infeed, synchronous
// generator and asynchronous machine.
#include "qzv32/model/Bm_Arten.h"

#include "qzv32/model/BibRecord.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/DatDlgKnoten.h"
#include "qzv32/model/Bm_Hilfen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/model/TextFileZugriff.h"

#include <cmath>

namespace {

constexpr int kKeinPegel = 8;

int Pegel(float U)
{
    return Spannungsebene(Planeinstellungen.Spannungsgrenzen, U);
}

int32_t Modus()
{
    return Planeinstellungen.BeschriftungAmKnoten;
}

const char* Stern(bool gilt)
{
    return gilt ? "*" : "";
}

const char* KnotenTypText(uint8_t typ)
{
    switch (typ) {
    case 0: return "LastKp";
    case 1: return "GenKp";
    case 2: return "Slack";
    default: return "?";
    }
}

} // namespace

// Single-ended elements.

void TEinpol::Stiel(int32_t nah, int32_t fern)
{
    const forms::Color farbe = StiftFarbe(StiftA);
    const bool vorn = Rec.Ri() != 0;
    if (Rec.Spa1() == Rec.Spa2()) {
        if (vorn) {
            SchalterAb(Rec.SKA(), farbe, X1, Y1, Y1 + S(nah));
            AnschlussPunkt(X1, Y1, StiftA);
        } else {
            SchalterAuf(Rec.SKA(), farbe, X1, Y1 + S(32), Y1 + S(fern));
            AnschlussPunkt(X1, Y1 + S(32), StiftA);
        }
    } else if (vorn) {
        SchalterRechts(Rec.SKA(), farbe, X1, Y1, X1 + S(nah));
    } else {
        SchalterLinks(Rec.SKA(), farbe, X1 + S(fern), Y1, X2);
    }
    StiftWaehlen(StiftA);
}

int TEinpol::Abschalten()
{
    if (Eingeschaltet(Rec.SKA()) && KnotenNrA <= 0)
        Rec.SetSKA(0);
    return 0;
}

bool TEinpol::FarbeSetzen()
{
    EbeneA = kKeinPegel;
    if (Eingeschaltet(Rec.SKA()) && KnotenNrA > 0)
        EbeneA = Pegel(KnotenUnA);
    return false;
}

std::optional<KnotenName> TEinpol::KnotenAnPunkt(int32_t zeile, int32_t spalte) const
{
    if (Rec.Ri() != 0)
        return TBetriebsmittel::KnotenAnPunkt(zeile, spalte);
    if (zeile == Rec.Zei2() && spalte == Rec.Spa2())
        return KnotenName{&Rec, 43};
    return std::nullopt;
}

// Network infeed.

bool TNtz::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    Stiel(12, 20);
    auto& c = *Planausgabe.Canvas;
    c.brush = Eingeschaltet(Rec.SKA()) ? Zeichenmittel.Pinsel[size_t(StiftA) & 15]
                                       : Zeichenmittel.Hohl;
    if (Rec.Spa1() == Rec.Spa2())
        c.Rectangle(X1 - S(4), Y1 + S(12), X1 + S(4), Y1 + S(20));
    else
        c.Rectangle(X1 + S(12), Y1 - S(4), X1 + S(20) + 1, Y1 + S(4) + 1);
    c.brush = Zeichenmittel.Hohl;
    return false;
}

int TNtz::Bearbeiten()
{
    BMRecord satz = Rec;
    TDatDlgNtz dialog(satz);
    const int ergebnis = dialog.ShowModal();
    if (ergebnis == 1)
        Rec = satz;
    return ergebnis;
}

void TNtz::Beschriften()
{
    if (Modus() > 2)
        return;
    if (Modus() == 2) {
        Beschriftung[1] = Zeile(TypKurz(Rec.KA()));
        Beschriftung[2] = Zeile(Fmt("%-f kV", double(Rec.F32(BM::Ntz::UnNTZ))));
        Beschriftung[3] = Zeile(Fmt("%-f MVA", double(Rec.F32(BM::Ntz::Sk2NTZ))));
    }
    BeschriftungsBlock(S(kSchrittC) + 2, S(kSchrittC));
}

void TNtz::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(
        zeile, Fmt("%15s %15s %3s %6.2f %8.2f %5.2f %3d %6.3f %6.3f %1s",
                   ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(), EinAus(Rec.SKA()),
                   double(Rec.F32(BM::Ntz::UnNTZ)), double(Rec.F32(BM::Ntz::Sk2NTZ)),
                   double(Rec.F32(BM::Ntz::R1X1NTZ)), Rec.U8(BM::Ntz::SPENTZ) != 0 ? 1 : 0,
                   double(Rec.F32(BM::Ntz::R0R1NTZ)), double(Rec.F32(BM::Ntz::X0X1NTZ)),
                   Stern(KnotenNrA > 0 && Eingeschaltet(Rec.SKA()))));
}

// Synchronous generator (and synchronous machine).

bool TGen::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    Stiel(10, 22);
    if (Rec.Spa1() == Rec.Spa2())
        Maschine1(X1, Y1, "G");
    else
        Maschine1(X1 + S(16), Y1 - S(16), "G");
    return false;
}

int TGen::Bearbeiten()
{
    const std::string alterTyp = Rec.Bib();
    const BibRecord daten = TypDaten;
    TDatDlgGen dialog(Rec, TypDaten);
    const int ergebnis = dialog.ShowModal();
    TypNachDialogLaden(alterTyp, daten);
    return ergebnis;
}

void TGen::Beschriften()
{
    if (Modus() == 2) {
        Beschriftung[1] = Zeile(TypKurz(Rec.Bib()));
        Beschriftung[2] = Zeile(Fmt("%-f MVA", double(TypDaten.Wert("Sr"))));
        Beschriftung[3] = Zeile(Fmt("xd\"\"= %-f ", double(TypDaten.Wert("xd2"))));
    }
    BeschriftungsBlock(S(2 * kSchrittA), S(2 * kSchrittA));
}

bool TGen::RecBibLaden()
{
    if (Rec.U8(BM::Gen::ZGModell) > 1)
        return true;
    return LadeRecBib(Rec.Bib(), kBibGenerator, TypDaten);
}

void TGen::ListenZeile(std::string& zeile)
{
    if (Rec.U8(BM::Gen::ZGModell) > 3)
        Rec.SetU8(BM::Gen::ZGModell, 0);
    ListenZeileSetzen(
        zeile, Fmt("%15s %15s %15s %3s %5d %3d %6.3f %6.3f %6.3f %6.3f %1s",
                   ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                   ListenName(Rec.Bib()).c_str(), EinAus(Rec.SKA()),
                   int(Rec.U8(BM::Gen::ZGModell)), Rec.U8(BM::Gen::Gen_geerdet) != 0 ? 1 : 0,
                   double(Rec.F32(BM::Gen::RMEGen)), double(Rec.F32(BM::Gen::XMEGen)),
                   double(Rec.F32(BM::Gen::RGen)), double(Rec.F32(BM::Gen::XGen)),
                   Stern(KnotenNrA > 0 && Eingeschaltet(Rec.SKA()))));
}

// Asynchronous machine.

bool TDAM::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    StiftWaehlen(StiftA);
    Stiel(10, 22);
    if (Rec.Spa1() == Rec.Spa2())
        Maschine2(X1, Y1, "AM");
    else
        Maschine2(X1 + S(16), Y1 - S(16), "AM");
    return false;
}

int TDAM::Bearbeiten()
{
    const std::string alterTyp = Rec.Bib();
    const BibRecord daten = TypDaten;
    TDatDlgDam dialog(Rec, TypDaten);
    const int ergebnis = dialog.ShowModal();
    TypNachDialogLaden(alterTyp, daten);
    return ergebnis;
}

void TDAM::Beschriften()
{
    if (Modus() == 2) {
        Beschriftung[1] = Zeile(TypKurz(Rec.Bib()));
        Beschriftung[2] = Zeile(Fmt("I=%-f kA", double(TypDaten.Wert("Ir"))));
        Beschriftung[3] = Zeile(Fmt("ia= %-f ", double(TypDaten.Wert("ia"))));
    }
    BeschriftungsBlock(S(2 * kSchrittA), S(2 * kSchrittA));
}

bool TDAM::RecBibLaden()
{
    return LadeRecBib(Rec.Bib(), kBibAsynchron, TypDaten);
}

double TDAM::Wirkleistung() const
{
    const double ur = TypDaten.Wert("Ur"), cosphi = TypDaten.Wert("cos"),
                 eta = TypDaten.Wert("eta");
    if (KnotenUnA <= 0 || ur <= 0 || cosphi <= 0 || eta <= 0)
        return 0;
    return std::sqrt(3.0) * ur * TypDaten.Wert("Ir") * cosphi * eta;
}

void TDAM::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(zeile, Fmt("%15s %15s %15s %3s %5d %7.3f %1s",
                                 ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                                 ListenName(Rec.Bib()).c_str(), EinAus(Rec.SKA()),
                                 int(Rec.U8(BM::Dam::ModellShort)), Wirkleistung(),
                                 Stern(KnotenNrA > 0 && Eingeschaltet(Rec.SKA()))));
}

// Busbar.

bool TKtn::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    auto& c = *Planausgabe.Canvas;
    c.pen = {StiftFarbe(StiftA), forms::PenStyle::Solid, Planeinstellungen.DarstellungDerKnoten};
    if (Rec.Ri() == 0) {
        const int32_t x = Rec.Spa1() == Rec.Spa2() ? X1 : X2;
        Linie(X1 - S(12), Y1, x + S(12), Y1);
    } else {
        const int32_t y = Rec.Zei1() == Rec.Zei2() ? Y1 : Y2;
        Linie(X1, Y1 - S(12), X1, y + S(12));
    }
    StiftWaehlen(StiftA);
    return false;
}

int TKtn::Bearbeiten()
{
    TDatDlgKtn dialog(Rec);
    return dialog.ShowModal();
}

void TKtn::Beschriften()
{
    if (Modus() == 2) {
        const float p = Rec.F32(BM::Ktn::PLastKp), q = Rec.F32(BM::Ktn::QLastKp);
        Beschriftung[1].clear();
        Beschriftung[2].clear();
        switch (Rec.U8(BM::Ktn::KpTyp)) {
        case 0:
            if (p != 0 || q != 0) {
                Beschriftung[1] = Zeile(Fmt("%-f MW  ", double(p)));
                Beschriftung[2] = Zeile(Fmt("%-f Mvar", double(q)));
            }
            break;
        case 1:
            Beschriftung[1] = Zeile(Fmt("%-f kV  ", double(Rec.F32(BM::Ktn::UGenKp))));
            Beschriftung[2] = Zeile(Fmt("%-f MW", double(Rec.F32(BM::Ktn::PGenKp))));
            break;
        case 2:
            Beschriftung[1] = Zeile(Fmt("%-f kV  ", double(Rec.F32(BM::Ktn::USlack))));
            Beschriftung[2] = Zeile(Fmt("%-f grd", double(Rec.F32(BM::Ktn::DeltaSlack))));
            break;
        default: break;
        }
    }
    int32_t daten = 0;
    for (size_t i = 1; i < Beschriftung.size(); ++i)
        daten += !Beschriftung[i].empty();
    int32_t links = X1 + S(kSchrittA) + 2;
    int32_t oben = daten <= 1 ? Y1 - S(kSchrittA) : Y1 - S(8);
    if (Rec.Spa1() == Rec.Spa2() && Rec.Ri() == 0)
        links = X1 + S(14);
    if (Rec.Spa1() < Rec.Spa2())
        links = X2 + S(14);
    if (Rec.Spa1() == Rec.Spa2() && Rec.Ri() != 0) {
        links = X2 + S(kSchrittA);
        oben = Y1 - S(16);
    }
    BlockZeichnen(links, oben);
}

bool TKtn::FarbeSetzen()
{
    EbeneA = kKeinPegel;
    if (KnotenNrA > 0)
        EbeneA = Pegel(KnotenUnA);
    return false;
}

std::optional<KnotenName> TKtn::KnotenAnPunkt(int32_t zeile, int32_t spalte) const
{
    const bool waagerecht = Rec.Ri() == 0;
    const bool drauf = waagerecht
        ? zeile == Rec.Zei1() && Rec.Spa1() <= spalte && spalte <= Rec.Spa2()
        : spalte == Rec.Spa1() && Rec.Zei1() <= zeile && zeile <= Rec.Zei2();
    if (drauf)
        return KnotenName{&Rec, 26};
    return std::nullopt;
}

void TKtn::ListenZeile(std::string& zeile)
{
    ListenZeileSetzen(
        zeile, Fmt("%15s %15s %6s %8.3f %5.2f %8.3f %8.3f %8.3f %8.3f %6d %6d %1s",
                   ListenName(Rec.Name()).c_str(), ListenName(Rec.KA()).c_str(),
                   KnotenTypText(Rec.U8(BM::Ktn::KpTyp)), double(Rec.F32(BM::Ktn::USlack)),
                   double(Rec.F32(BM::Ktn::DeltaSlack)), double(Rec.F32(BM::Ktn::UGenKp)),
                   double(Rec.F32(BM::Ktn::PGenKp)), double(Rec.F32(BM::Ktn::PLastKp)),
                   double(Rec.F32(BM::Ktn::QLastKp)),
                   int(std::lround(Rec.F32(BM::Ktn::ExpPLastKp))),
                   int(std::lround(Rec.F32(BM::Ktn::ExpQLastKp))), Stern(KnotenNrA > 0)));
}

// Connection.

bool TVER::Zeichnen()
{
    TBetriebsmittel::Zeichnen();
    if (!Sichtbar())
        return false;
    const int32_t y = Rec.Spa1() == Rec.Spa2() ? Y2 : Y1;
    StiftWaehlen(StiftA);
    AnschlussPaar(X1, Y1, X2, y, StiftA, StiftA);
    Linie(X1, Y1, X2, y);
    return false;
}

int TVER::Bearbeiten()
{
    TDatDlgVer dialog(Rec);
    return dialog.ShowModal();
}

bool TVER::FarbeSetzen()
{
    EbeneA = EbeneB = kKeinPegel;
    if (KnotenNrA > 0)
        EbeneA = Pegel(KnotenUnA);
    return false;
}
