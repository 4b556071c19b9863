// The load-flow models of two- and three-winding transformers: winding
// impedances referred to one rated voltage and the ideal ratios of the
// rated voltages built into a pi (two windings) or a delta (three windings)
// of admittances in siemens. No tap position or vector group enters.
#include "qzv32/calc/BM_Power.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/ModellHilfen.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/MathProtokoll.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr auto Abweichung = SpannungWeichtAb;
constexpr auto Wurzel = WurzelPruefen;
constexpr const char* kModellHinweis = kTrafoModellHinweis;

// The no-load admittance (S) from the rated power alone: relative no-load
// losses and current as functions of Sr (MVA), referred to Ur (kV).
TKomplex LeerlaufAdmittanz(long double sr, long double ur)
{
    const float p0 = float(0.14074933L * std::pow(sr, -0.2726852L) / 100);
    const float i0 = float(0.78512946L * std::pow(sr, -0.2587828L) / 100);
    const long double P0 = p0 * sr;
    const long double Q0 = Wurzel((i0 * sr) * (i0 * sr) - P0 * P0);
    return {P0 / (ur * ur), -Q0 / (ur * ur)};
}

} // namespace

bool TTraPow::AdmittanzBerechnen()
{
    BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    const bool protokoll = PowerOptionen.ProtokollAdmittanzen;
    if (protokoll) {
        PowerProtokoll("TRA: Admittanzberechnung f\xFCr  Name: " + r.Name() + " Bibliothek:" + r.Bib());
        PowerProtokoll(kModellHinweis);
    }
    auto abschalten = [&](int32_t nr, const std::string& detail) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, nr, detail);
        r.SetSKA(0);
        return false;
    };
    const long double unKA = r.F32(BM::Tra::UnKA), unKB = r.F32(BM::Tra::UnKB);
    const long double unA = BM->KnotenUnA, unB = BM->KnotenUnB;
    if (Abweichung(unKA, unA))
        return abschalten(42, r.Name() + " (KA), Bib: " + r.Bib());
    if (Abweichung(unKB, unB))
        return abschalten(42, r.Name() + " (KB), Bib: " + r.Bib());
    if (b.Name.empty())
        return abschalten(20, r.Name() + ", Bib: " + r.Bib());
    const long double urOS = b.Wert("UrOS"), urUS = b.Wert("UrUS"), sr = b.Wert("Sr"),
                      uk = b.Wert("uk"), pk = b.Wert("Pvk");
    if (sr <= 0 || urOS <= 0 || urUS <= 0 || uk <= 0)
        return abschalten(45, r.Name() + ", Bib: " + r.Bib());
    const bool getauscht = unKA < unKB;
    if (!getauscht && (Abweichung(urOS, unA) || Abweichung(urUS, unB)))
        return abschalten(42, r.Name() + " (KA), Bib: " + r.Bib());
    if (getauscht && (Abweichung(urUS, unA) || Abweichung(urOS, unB)))
        return abschalten(42, r.Name() + " (KB), Bib: " + r.Bib());

    const long double t = float(urOS / urUS);
    const long double z = uk / 100 * urOS * urOS / sr;
    const long double rw = (urOS / sr) * (urOS / sr) * 0.001L * pk;
    const long double x = Wurzel(z * z - rw * rw);
    const long double d = float(rw * rw + x * x);
    const TKomplex y{rw / d, -x / d};
    Y1AB = t * y;
    Y1A0 = (1 - t) * y;
    Y1B0 = t * (t - 1) * y;
    if (PowerOptionen.P0Trafo)
        Y1A0 = Y1A0 + LeerlaufAdmittanz(sr, urOS);
    if (protokoll) {
        KomplexProtokollieren({rw, x}, "Z1AB");
        KomplexProtokollieren(Y1AB, "Y1AB");
        KomplexProtokollieren(Y1A0, "Y1A0");
        KomplexProtokollieren(Y1B0, "Y1B0");
        PowerProtokoll("TRA: Mitsystem-Berechnung Ok");
    }
    if (getauscht) {
        std::swap(Y1A0, Y1B0);
        if (protokoll)
            PowerProtokoll("Information TRA: Querglieder getauscht : " + r.Name());
    }
    return true;
}

void TTraPow::YMatEintragen()
{
    ZweigEintragen(BM->KnotenNrA, BM->KnotenNrB, Y1AB);
    QuerEintragen(BM->KnotenNrA, Y1A0);
    QuerEintragen(BM->KnotenNrB, Y1B0);
}

void TTraPow::StroemeBerechnen()
{
    const TZweigFluss f = ZweigFlussBerechnen(*BM, Y1AB, Y1A0, Y1B0);
    I12 = f.I12;
    I21 = f.I21;
    S12 = f.S12;
    S21 = f.S21;
}

void TTraPow::ErgebnisAusgeben(std::string& datei)
{
    BM->Beschriftung = {};
    StroemeBerechnen();
    if (!PowerOptionen.ZweigErgebnisse)
        return;
    const BMRecord& r = BM->Rec;
    const bool batch = GlobalDaten.BatchModus != 0;
    const long double id = r.F32(BM::Tra::Id);
    const long double i = r.F32(BM::Tra::UnKA) <= r.F32(BM::Tra::UnKB) ? KomplexBetrag(I21)
                                                                        : KomplexBetrag(I12);
    const TZweigFluss f{I12, I21, S12, S21};
    datei += ZweigZeile(r.Name().substr(0, batch ? 15 : 10), " TRA ", f, *BM, i, id);
    if (!batch)
        ZweigTexte(*BM, f, i, id);
}

bool TDtrPow::AdmittanzBerechnen()
{
    BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    const bool protokoll = PowerOptionen.ProtokollAdmittanzen;
    if (protokoll) {
        PowerProtokoll("DTR: Admittanzberechnung f\xFCr  Name: " + r.Name() + " Bibliothek:" + r.Bib());
        PowerProtokoll(kModellHinweis);
    }
    if (BM->KnotenNrC == 0) {
        PowerProtokoll(" DTR  (MS-Knoten) nicht in Kontenliste");
        return false;
    }
    struct Seite {
        size_t un;
        float knoten;
        const char* kennung;
        const char* knotenName;
    };
    for (const Seite& s : {Seite{BM::Dtr::UnKA, BM->KnotenUnA, "(AK)", "A"},
                           Seite{BM::Dtr::UnKB, BM->KnotenUnB, "(EK)", "B"},
                           Seite{BM::Dtr::UnKC, BM->KnotenUnC, "(TK)", "C"}}) {
        if (!Abweichung(r.F32(s.un), s.knoten))
            continue;
        InfoAusgeben(std::string("Fehler an DTR ") + s.kennung + ": " + r.Name() + " Bibliothek: "
                     + r.Bib() + " Netznennspannung DTR / Knoten " + s.knotenName
                     + " weicht um mehr als 20% von Spannung in Knotenliste ab, DTR abgeschaltet");
        r.SetSKA(0);
        return false;
    }
    const long double u = r.F32(BM::Dtr::UnKA);
    auto paar = [&](const char* srFeld, const char* ukFeld, const char* pkFeld) -> TKomplex {
        const long double sr = b.Wert(srFeld);
        if (sr <= 0)
            return {0, 100000};
        const long double z = 0.01L * b.Wert(ukFeld) * u * u / sr;
        const long double rw = 0.001L * b.Wert(pkFeld) * (u / sr) * (u / sr);
        return {rw, Wurzel(z * z - rw * rw)};
    };
    const TKomplex z12 = paar("Sr1", "uk1", "Pvk1"), z23 = paar("Sr2", "uk2", "Pvk2"),
                   z31 = paar("Sr3", "uk3", "Pvk3");
    const long double t12 = b.Wert("UrOS") / b.Wert("UrUS"), t13 = b.Wert("UrOS") / b.Wert("UrTS");
    const TKomplex z1 = 0.5L * (z12 - z23 + z31), z2 = 0.5L * (z12 + z23 - z31),
                   z3 = 0.5L * (z23 + z31 - z12);
    if (protokoll) {
        KomplexProtokollieren(z12, "Zik ps 1-2 ");
        KomplexProtokollieren(z23, "Zik st 2-3 ");
        KomplexProtokollieren(z31, "Zik tp 3-1 ");
        KomplexProtokollieren(z1, "ZI p 1 ");
        KomplexProtokollieren(z2, "ZI s 2 ");
        KomplexProtokollieren(z3, "ZI t 3 ");
    }
    const TKomplex y1 = Quotient({1, 0}, z1), y2 = Quotient({1, 0}, z2),
                   y3 = Quotient({1, 0}, z3);
    const TKomplex ys = y1 + y2 + y3;
    Y1AB = t12 * Quotient(y1 * y2, ys);
    Y1AC = t13 * Quotient(y1 * y3, ys);
    Y1BC = t12 * t13 * Quotient(y2 * y3, ys);
    Y1A0 = TKomplex{} - (Quotient(y1 * (y1 - ys), ys) + Y1AB + Y1AC);
    Y1B0 = TKomplex{} - (t12 * t12 * Quotient(y2 * (y2 - ys), ys) + Y1AB + Y1BC);
    Y1C0 = TKomplex{} - (t13 * t13 * Quotient(y3 * (y3 - ys), ys) + Y1AC + Y1BC);
    return true;
}

void TDtrPow::YMatEintragen()
{
    QuerEintragen(BM->KnotenNrA, Y1A0);
    QuerEintragen(BM->KnotenNrB, Y1B0);
    QuerEintragen(BM->KnotenNrC, Y1C0);
    ZweigEintragen(BM->KnotenNrA, BM->KnotenNrB, Y1AB);
    ZweigEintragen(BM->KnotenNrA, BM->KnotenNrC, Y1AC);
    ZweigEintragen(BM->KnotenNrB, BM->KnotenNrC, Y1BC);
}
