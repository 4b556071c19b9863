// The short-circuit model of lines and cables: the series impedance of the
// parallel systems (the resistance raised to the end temperature for the
// smallest currents), the zero-sequence impedance and the capacitances,
// which only the zero-sequence system takes.
#include "qzv32/calc/BM_Short.h"

#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Einstellungen.h"

#include <numbers>

bool TLtgSho::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    Y1A0 = Y1B0 = Y0A0 = Y0B0 = Y1AB = Y0AB = {};
    long double kR = 1;
    if (ZielShort == 0)
        kR = BM->KnotenUnA <= 1 ? 1.24L : 1 + 0.004L * (kLeitungstemperatur - 20);
    ShortSpur("LTG: Admittanzberechnung f\xFCr: " + r.Name() + " Bibliothek: " + r.Bib());
    if (r.Bib().empty()) {
        ShortMeldung(20, "LTG " + r.Name() + " Bib: " + r.Bib());
        return false;
    }
    const long double l = r.F32(BM::Ltg::L), n = r.U8(BM::Ltg::Anzahl);
    if (n == 0 || l <= 0 || b.Wert("X1") == 0) {
        ShortMeldung(49, "LTG: " + r.Name() + " Bib: " + r.Bib());
        return false;
    }
    const long double wc = std::numbers::pi_v<long double> * 1e-9L * kNetzfrequenz;
    const TKomplex z1{b.Wert("R1") * l / n * kR, b.Wert("X1") * l / n};
    Y1AB = Kehrwert(z1);
    Y1A0 = Y1B0 = {0.5L * b.Wert("G1") * l * n, wc * b.Wert("C1") * l * n};
    ShortSpur(z1, "Z1AB");
    ShortSpur(Y1AB, "Y1AB");
    ShortSpur(Y1A0, "Y1A0=Y1B0");
    ShortSpur("LTG: Mitsystem:Berechnung Ok");
    if (!NullsystemNoetig)
        return true;
    if (b.Wert("X0") == 0) {
        ShortMeldung(48, "LTG " + r.Name() + " Bib: " + r.Bib());
        return false;
    }
    const TKomplex z0{b.Wert("R0") * l / n, b.Wert("X0") * l / n};
    if (KomplexBetrag(z0) > NullSchwelleAnzeige)
        Y0AB = Kehrwert(z0);
    Y0A0 = Y0B0 = {0, wc * b.Wert("C0") * l * n};
    ShortSpur(z0, "Z0AB");
    ShortSpur(Y0AB, "Y0AB");
    ShortSpur(Y0A0, "Y0A0=Y0B0");
    return true;
}

void TLtgSho::YMatEintragen()
{
    const int32_t a = BM->KnotenNrA, b = BM->KnotenNrB;
    const int32_t e = SerieMitEintragen(a, b, Y1AB);
    if (!NullsystemNoetig)
        return;
    SerieNullEintragen(e, a, b, Y0AB);
    QuerNullEintragen(a, Y0A0);
    QuerNullEintragen(b, Y0B0);
}

float TLtgSho::IdStern() const
{
    return Programmeinstellungen.IdAusBib ? BM->TypDaten.Wert("Id") : BM->Rec.F32(BM::Ltg::Id);
}

void TLtgSho::ZweigAusgeben()
{
    ZweigZeileAusgeben(*BM, " LTG ", 1, Y0B0, Y0A0, Y0AB, {}, {}, Y1AB, IdStern(), BM->KnotenUnB,
                       BM->KnotenUnA);
}

bool TLtgSho::ZweigStroeme()
{
    return ZweigStroemeBerechnen(Y1AB, {}, Y0B0, Y0A0, Y0AB, {}, IdStern(), BM->KnotenUnB,
                                 BM->KnotenUnA);
}
