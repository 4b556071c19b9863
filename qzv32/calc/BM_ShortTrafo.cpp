// The short-circuit models of two- and three-winding transformers: the
// winding impedances referred to the upper side with the impedance
// correction factor K, built into a pi (two windings) or a delta (three
// windings) that carries the rated ratios, and the zero-sequence paths
// that the vector group, the core and the earthing of the star points give.
#include "qzv32/calc/BM_Short.h"

#include "qzv32/calc/ModellHilfen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/MathProtokoll.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr auto Abweichung = SpannungWeichtAb;
constexpr auto Wurzel = WurzelPruefen;
constexpr const char* kModellHinweis = kTrafoModellHinweis;

// The vector groups of two-winding transformers in the library.
enum Schaltgruppe : int32_t { Yd5 = 0, Dy5 = 1, Yy0 = 2, Yz5 = 3 };

// p q / (p + q) on the real and imaginary parts separately.
long double Parallel(long double p, long double q)
{
    return p + q == 0 ? 0 : p * q / (p + q);
}

} // namespace

float TTraSho::UrA() const
{
    const BibRecord& b = BM->TypDaten;
    const bool getauscht = BM->Rec.F32(BM::Tra::UnKA) < BM->Rec.F32(BM::Tra::UnKB);
    return getauscht ? b.Wert("UrUS") : b.Wert("UrOS");
}

float TTraSho::UrB() const
{
    const BibRecord& b = BM->TypDaten;
    const bool getauscht = BM->Rec.F32(BM::Tra::UnKA) < BM->Rec.F32(BM::Tra::UnKB);
    return getauscht ? b.Wert("UrOS") : b.Wert("UrUS");
}

bool TTraSho::AdmittanzBerechnen()
{
    BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    ShortSpur("TRA: Admittanzberechnung f\xFCr  Name: " + r.Name() + " Bibliothek:" + r.Bib());
    ShortSpur(kModellHinweis);
    auto abschalten = [&](int32_t nr, const std::string& detail) {
        ShortMeldung(nr, detail);
        r.SetSKA(0);
        return false;
    };
    const long double unKA = r.F32(BM::Tra::UnKA), unKB = r.F32(BM::Tra::UnKB);
    const long double unA = BM->KnotenUnA, unB = BM->KnotenUnB;
    if (Abweichung(unKA, unA))
        return abschalten(42, r.Name() + " (KA), Bib: " + r.Bib());
    if (Abweichung(unKB, unB))
        return abschalten(42, r.Name() + " (KB), Bib: " + r.Bib());
    const long double urOS = b.Wert("UrOS"), urUS = b.Wert("UrUS"), sr = b.Wert("Sr"),
                      uk = b.Wert("uk"), pk = b.Wert("Pvk");
    if (sr <= 0 || urOS <= 0 || urUS <= 0 || uk <= 0)
        return abschalten(45, r.Name() + ", Bib: " + r.Bib());
    // K is stored in single precision: its bounds are compared there, so
    // that 0.9 and 1.1 themselves are accepted.
    const float kGespeichert = r.F32(BM::Tra::KKorr);
    long double K = kGespeichert;
    if (kGespeichert != 0 && (kGespeichert < 0.9f || kGespeichert > 1.1f))
        return abschalten(64, r.Name() + ", Bib: " + r.Bib());
    const bool getauscht = unKA < unKB;
    if (!getauscht && (Abweichung(urOS, unA) || Abweichung(urUS, unB)))
        return abschalten(42, r.Name() + " (KA), Bib: " + r.Bib());
    if (getauscht && (Abweichung(urUS, unA) || Abweichung(urOS, unB)))
        return abschalten(42, r.Name() + " (KB), Bib: " + r.Bib());

    const long double t = urOS / urUS;
    const long double zt = uk / 100 * urOS * urOS / sr;
    long double rt = (urOS / sr) * (urOS / sr) * pk * 0.001L;
    long double xt = Wurzel(zt * zt - rt * rt);
    if (K <= 0) {
        const long double c = ShortSpannungsfaktor(getauscht ? unKA : unKB);
        const long double x = xt * sr / (urOS * urOS);
        K = float(0.95L * c / (1 + 0.6L * x));
        ZahlProtokollieren("KT f\xFCr " + r.Name(), K);
    }
    rt *= K;
    xt *= K;
    const long double d = float(rt * rt + xt * xt);
    const TKomplex y{rt / d, -xt / d};
    Y1AB = t * y;
    Y1A0 = (1 - t) * y;
    Y1B0 = t * (t - 1) * y;
    ShortSpur({rt, xt}, "Z1AB");
    ShortSpur(Y1AB, "Y1AB");
    ShortSpur(Y1A0, "Y1A0");
    ShortSpur(Y1B0, "Y1B0");
    ShortSpur("TRA: Mitsystem-Berechnung Ok");
    Y0A0 = Y0B0 = Y0AB = {};
    if (NullsystemNoetig && !NullsystemBerechnen(t, {rt, xt}))
        ShortMeldung(48, " Trafo: " + r.Name() + " Bib: " + r.Bib(), true);
    if (getauscht) {
        std::swap(Y1A0, Y1B0);
        std::swap(Y0A0, Y0B0);
        ShortSpur("TRA: Querglieder getauscht : " + r.Name());
    }
    return true;
}

// The zero-sequence pi of the vector group; false when there is no path.
// A vector group's earthing that its windings cannot have is corrected in
// the plan with a warning.
bool TTraSho::NullsystemBerechnen(long double t, const TKomplex& Z1)
{
    BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    const bool dreischenkel = b.Kern == 0;
    const long double w = dreischenkel ? 5 : 100;
    const TKomplex zeOS = 3 * TKomplex{r.F32(BM::Tra::RMEOS), r.F32(BM::Tra::XMEOS)};
    const TKomplex zeUS = 3 * t * t * TKomplex{r.F32(BM::Tra::RMEUS), r.F32(BM::Tra::XMEUS)};
    uint8_t erdung = r.U8(BM::Tra::Erdung);
    const std::string detail = r.Name() + " Bib: " + r.Bib();
    auto korrigieren = [&](uint8_t neu, int32_t meldung) {
        erdung = neu;
        r.SetU8(BM::Tra::Erdung, neu);
        ShortMeldung(meldung, detail, true);
    };
    bool pfad = false;
    switch (b.SG) {
    case Yy0:
        if (erdung == 0 && dreischenkel) {
            Y0A0 = Kehrwert((w + 0.5L) * Z1 + zeOS);
            pfad = true;
        } else if (erdung == 1 && dreischenkel) {
            Y0B0 = Kehrwert((1 / (t * t)) * ((w + 0.5L) * Z1 + zeUS));
            pfad = true;
        } else if (erdung == 2) {
            if (dreischenkel) {
                const TKomplex a = Kehrwert(0.5L * Z1 + zeOS), bb = Kehrwert(0.5L * Z1 + zeUS),
                               m = Kehrwert(w * Z1);
                const TKomplex s = a + bb + m;
                Y0AB = Quotient(a * bb, s);
                Y0A0 = Quotient(a * m, s);
                Y0B0 = Quotient(bb * m, s);
            } else {
                Y0AB = Kehrwert(w * Z1 + zeOS + zeUS);
            }
            Y0A0 = Y0A0 + (1 - t) * Y0AB;
            Y0B0 = t * t * Y0B0 + t * (t - 1) * Y0AB;
            Y0AB = t * Y0AB;
            pfad = true;
        }
        break;
    case Yd5:
        if (erdung == 1 || erdung == 2)
            korrigieren(0, 46);
        if (erdung == 0) {
            const long double f = dreischenkel ? 0.5L + 0.5L * w / (w + 0.5L) : 1;
            Y0A0 = Kehrwert(zeOS + f * Z1);
            pfad = true;
        }
        break;
    case Dy5:
        if (erdung == 0 || erdung == 2)
            korrigieren(1, 47);
        if (erdung == 1) {
            const long double f = dreischenkel ? 0.5L + 0.5L * w / (w + 0.5L) : 1;
            Y0B0 = Kehrwert((1 / (t * t)) * (zeUS + f * Z1));
            pfad = true;
        }
        break;
    case Yz5:
        if (erdung == 1 || erdung == 2)
            korrigieren(0, 47);
        if (erdung == 0) {
            Y0A0 = Kehrwert(0.1L * Z1 + zeOS);
            pfad = true;
        }
        break;
    default: break;
    }
    ShortSpur("TRA: Schaltgruppe und Kernbauart idendifiziert");
    ShortSpur(Y0AB, "Y0AB");
    ShortSpur(Y0A0, "Y0A0");
    ShortSpur(Y0B0, "Y0B0");
    return pfad;
}

void TTraSho::YMatEintragen()
{
    const int32_t a = BM->KnotenNrA, b = BM->KnotenNrB;
    const int32_t e = SerieMitEintragen(a, b, Y1AB);
    QuerMitEintragen(a, Y1A0);
    QuerMitEintragen(b, Y1B0);
    if (!NullsystemNoetig)
        return;
    SerieNullEintragen(e, a, b, Y0AB);
    QuerNullEintragen(a, Y0A0);
    QuerNullEintragen(b, Y0B0);
}

void TTraSho::ZweigAusgeben()
{
    ZweigZeileAusgeben(*BM, " TRA ", 0, Y0B0, Y0A0, Y0AB, Y1B0, Y1A0, Y1AB,
                       BM->Rec.F32(BM::Tra::Id), UrB(), UrA());
}

bool TTraSho::ZweigStroeme()
{
    return ZweigStroemeBerechnen(Y1AB, Y1A0, Y0B0, Y0A0, Y0AB, Y1B0, BM->Rec.F32(BM::Tra::Id),
                                 UrB(), UrA());
}

namespace {

// The impedance of a winding pair referred to the upper side, corrected.
TKomplex PaarImpedanz(long double urOS, long double sr, long double uk, long double pk,
                      const char* label)
{
    if (sr <= 0)
        return {0, 100000};
    const long double z = urOS * urOS * 0.01L * uk / sr;
    long double rr = (urOS / sr) * (urOS / sr) * 0.001L * pk;
    long double xx = Wurzel(z * z - rr * rr);
    const long double x = xx * sr / (urOS * urOS);
    const long double kt = 0.95L * ShortSpannungsfaktor(urOS) / (1 + 0.6L * x);
    ZahlProtokollieren(label, kt);
    return {kt * rr, kt * xx};
}

// (w Zp) parallel Zt, each part separately; the real part only where
// re(Zp) is beyond 1e15 (so in practice a pure reactance).
TKomplex Querzweig(const TKomplex& wZp, const TKomplex& Zp, const TKomplex& Zt)
{
    const long double re = std::fabs(Zp.re) > 1e15L ? Parallel(wZp.re, Zt.re) : 0;
    return {re, Parallel(wZp.im, Zt.im)};
}

} // namespace

bool TDtrSho::AdmittanzBerechnen()
{
    BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    ShortSpur("DTR: Admittanzberechnung f\xFCr  Name: " + r.Name());
    ShortSpur(kModellHinweis);
    if (BM->KnotenNrC == 0) {
        InfoAusgeben(" DTR  (MS-Knoten) nicht in Kontenliste");
        return false;
    }
    const struct {
        size_t feld;
        float un;
        const char* seite;
        const char* knoten;
    } seiten[] = {{BM::Dtr::UnKA, BM->KnotenUnA, "(AK)", "Knoten A"},
                  {BM::Dtr::UnKB, BM->KnotenUnB, "(EK)", "Knoten B"},
                  {BM::Dtr::UnKC, BM->KnotenUnC, "(TK)", "Knoten C"}};
    for (const auto& s : seiten)
        if (Abweichung(r.F32(s.feld), s.un)) {
            InfoAusgeben(std::string("Fehler an DTR ") + s.seite + ": " + r.Name()
                         + " Bibliothek: " + r.Bib() + " Netznennspannung DTR / " + s.knoten
                         + " weicht um mehr als 20% von Spannung in Knotenliste ab, DTR abgeschaltet");
            r.SetSKA(0);
            return false;
        }
    const long double urOS = b.Wert("UrOS"), urUS = b.Wert("UrUS"), urMS = b.Wert("UrTS");
    const TKomplex zps = PaarImpedanz(urOS, b.Wert("Sr1"), b.Wert("uk1"), b.Wert("Pvk1"), "KTps: ");
    const TKomplex zst = PaarImpedanz(urOS, b.Wert("Sr2"), b.Wert("uk2"), b.Wert("Pvk2"), "KTst: ");
    const TKomplex ztp = PaarImpedanz(urOS, b.Wert("Sr3"), b.Wert("uk3"), b.Wert("Pvk3"), "KTtp: ");
    const TKomplex zp = 0.5L * (zps - zst + ztp), zs = 0.5L * (zps + zst - ztp),
                   zt = 0.5L * (TKomplex{} - zps + zst + ztp);
    ShortSpur(zps, "Zik ps 1-2 ");
    ShortSpur(zst, "Zik st 2-3 ");
    ShortSpur(ztp, "Zik tp 3-1 ");
    ShortSpur(zp, "ZI p 1 ");
    ShortSpur(zs, "ZI s 2 ");
    ShortSpur(zt, "ZI t 3 ");
    const long double t1 = urOS / urUS, t2 = urOS / urMS;
    const TKomplex yp = Kehrwert(zp), ys = Kehrwert(zs), yt = Kehrwert(zt);
    const TKomplex s = yp + ys + yt;
    Y1AB = Quotient(t1 * yp * ys, s);
    Y1AC = Quotient(t2 * yp * yt, s);
    Y1BC = Quotient(t1 * t2 * ys * yt, s);
    Y1A0 = Quotient(yp * ((1 - t1) * ys + (1 - t2) * yt), s);
    Y1B0 = Quotient(t1 * ys * ((t1 - 1) * yp + (t1 - t2) * yt), s);
    Y1C0 = Quotient(t2 * yt * ((t2 - 1) * yp + (t2 - t1) * ys), s);
    Y0A0 = Y0B0 = Y0C0 = Y0AB = {};
    if (!NullsystemNoetig)
        return true;
    return NullsystemBerechnen(t1, zp, zs, zt);
}

bool TDtrSho::NullsystemBerechnen(long double t1, const TKomplex& Zp, const TKomplex& Zs,
                                  const TKomplex& Zt)
{
    const BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    const long double w = b.Kern == 0 ? 5 : 100;
    const TKomplex zeOS = 3 * TKomplex{r.F32(BM::Dtr::RMEOS), r.F32(BM::Dtr::XMEOS)};
    const TKomplex zeUS = 3 * t1 * t1 * TKomplex{r.F32(BM::Dtr::RMEUS), r.F32(BM::Dtr::XMEUS)};
    const uint8_t erdung = r.U8(BM::Dtr::Erdung);
    if (erdung == 3)
        return true;
    if (b.SG != 0)
        return false; // "YZD" with an earthed star point
    switch (erdung) {
    case 2: {
        const TKomplex wZp = w * Zp;
        const TKomplex ya = Kehrwert(Zp + zeOS), yb = Kehrwert(Zs + zeUS),
                       ym = Kehrwert({Zp.re == 0 ? 0 : Parallel(wZp.re, Zt.re),
                                      Parallel(wZp.im, Zt.im)});
        const TKomplex s0 = ya + yb + ym;
        const TKomplex S = Quotient(ya * yb, s0), SA = Quotient(ya * ym, s0),
                       SB = Quotient(yb * ym, s0);
        Y0A0 = (1 - t1) * S + SA;
        Y0B0 = t1 * t1 * SB + t1 * (t1 - 1) * S;
        Y0AB = t1 * S;
        return true;
    }
    case 0: {
        const TKomplex z0 = zeOS + Zp + Querzweig(w * Zp, Zp, Zt);
        ShortSpur(z0, "YYD+OS Z0:");
        Y0A0 = Kehrwert(z0);
        return true;
    }
    case 1: {
        const TKomplex z0 = zeUS + Zs + Querzweig(w * Zs, Zs, Zt);
        ShortSpur(z0, "YYD Z0 US");
        Y0B0 = Kehrwert((1 / (t1 * t1)) * z0);
        return true;
    }
    default: return false;
    }
}

void TDtrSho::YMatEintragen()
{
    const int32_t a = BM->KnotenNrA, b = BM->KnotenNrB, c = BM->KnotenNrC;
    QuerMitEintragen(a, Y1A0);
    QuerMitEintragen(b, Y1B0);
    QuerMitEintragen(c, Y1C0);
    const int32_t e = SerieMitEintragen(a, b, Y1AB);
    SerieMitEintragen(a, c, Y1AC);
    SerieMitEintragen(b, c, Y1BC);
    if (!NullsystemNoetig)
        return;
    // Both star points earthed couple the two sides through Y0AB, as in
    // the two-winding transformer; it is 0 in every other case.
    SerieNullEintragen(e, a, b, Y0AB);
    QuerNullEintragen(a, Y0A0);
    QuerNullEintragen(b, Y0B0);
    QuerNullEintragen(c, Y0C0);
}
