// The short-circuit models' shared rules (matrix entries, traces,
// messages, branch currents, sequence currents at the fault) and the
// models of series reactors and couplers.
#include "qzv32/calc/BM_Short.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortAusgabe.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/MathProtokoll.h"

#include <stdexcept>

namespace {

// Adds y between i and k in one sequence system: entry e of the pair gains
// it, both diagonal values lose it.
void SerieAddieren(std::vector<TZweigY>& eintraege, std::vector<TKomplex>& diagonale, int32_t e, int32_t i,
                   int32_t k, const TKomplex& y)
{
    TZweigY& z = eintraege.at(size_t(e));
    z.Zeile = i;
    z.Spalte = k;
    z.Y = z.Y + y;
    diagonale.at(size_t(i)) = diagonale.at(size_t(i)) - y;
    diagonale.at(size_t(k)) = diagonale.at(size_t(k)) - y;
}

} // namespace

int32_t SerieMitEintragen(int32_t i, int32_t k, const TKomplex& y)
{
    int32_t e = 0;
    ZweigEintragShort(i, k, MShort, Yik1Short, e);
    SerieAddieren(Yik1Short, Ykk1Short, e, i, k, y);
    // The zero-sequence list uses the same entry numbers; its pair is set
    // even where no zero-sequence value follows, so that no entry of the
    // zero-sequence list stands without its nodes.
    TZweigY& z0 = Yik0Short.at(size_t(e));
    z0.Zeile = i;
    z0.Spalte = k;
    return e;
}

void SerieNullEintragen(int32_t e, int32_t i, int32_t k, const TKomplex& y)
{
    SerieAddieren(Yik0Short, Ykk0Short, e, i, k, y);
}

// A series admittance that is the same in both sequence systems.
void GleicheSerieEintragen(int32_t i, int32_t k, const TKomplex& y)
{
    const int32_t e = SerieMitEintragen(i, k, y);
    if (NullsystemNoetig)
        SerieNullEintragen(e, i, k, y);
}

void QuerMitEintragen(int32_t i, const TKomplex& y)
{
    Ykk1Short.at(size_t(i)) = Ykk1Short.at(size_t(i)) - y;
}

void QuerNullEintragen(int32_t i, const TKomplex& y)
{
    Ykk0Short.at(size_t(i)) = Ykk0Short.at(size_t(i)) - y;
}

void ZweigZeileAusgeben(TBetriebsmittel& bm, std::string_view typ, uint8_t einwertig,
                        const TKomplex& Y0B, const TKomplex& Y0A, const TKomplex& Y0s,
                        const TKomplex& Y1B, const TKomplex& Y1A, const TKomplex& Y1s, float Id,
                        float UB, float UA)
{
    const std::string name = bm.Rec.Name().substr(0, 15);
    if (FehlerShort == 3)
        SymmZweigausgabe(name, typ, einwertig, bm.Beschriftung, Y1B, Y1A, Y1s, Id, UB, UA,
                         bm.KnotenNrB, bm.KnotenNrA);
    else
        UnSymmZweigausgabe(name, typ, einwertig, bm.Beschriftung, Y0B, Y0A, Y0s, Y1B, Y1A, Y1s, Id,
                           UB, UA, bm.KnotenNrB, bm.KnotenNrA);
}

void ShortSpur(std::string_view text)
{
    if (PowerOptionen.ProtokollAdmittanzen)
        InfoAusgeben(text);
}

void ShortSpur(const TKomplex& z, std::string_view text)
{
    if (PowerOptionen.ProtokollAdmittanzen)
        KomplexProtokollieren(z, text);
}

void ShortMeldung(int32_t nr, const std::string& detail, bool warnung)
{
    MeldungAusgeben("", warnung ? kMeldungWarnung : kMeldungFehler, forms::Btn::OK, 0, nr, detail);
}

TKomplex Kehrwert(const TKomplex& z)
{
    return Quotient({1, 0}, z);
}

long double ShortSpannungsfaktor(long double Un)
{
    return Spannungsfaktor(Un, ZielShort != 0, Spannungstoleranz_gross);
}

void TBMShort::ErgebnisseZuruecksetzen()
{
    Ik = PhiIk = ip = Sk = Kappa = Zk0 = RX = UL1 = UL2 = UL3 = CShort = ZkRe = ZkIm = 0;
    Zk1 = {};
    Fehlerort = "???";
}

void TBMShort::FehlerstroemeBerechnen(const TKomplex& Z1, const TKomplex& Z0, float E)
{
    const TKomplex e{E, 0}, null{};
    TKomplex I1, I2, I0;
    switch (FehlerShort) {
    case 0:
        I1 = null - Quotient(e, 2 * Z1 + Z0);
        I2 = I0 = I1;
        break;
    case 1: {
        const TKomplex summe = Z1 + Z0;
        I1 = null - Quotient(e, Z1 + Quotient(Z1 * Z0, summe));
        I2 = null - Quotient(I1 * Z0, summe);
        I0 = null - Quotient(I1 * Z1, summe);
        break;
    }
    case 2:
        I1 = null - Quotient(e, 2 * Z1);
        I2 = null - I1;
        break;
    default:
        I1 = null - Quotient(e, Z1);
        break;
    }
    Fehlerstroeme = {I1, I2, I0};
}

bool TZweigSho::ZweigStroemeBerechnen(const TKomplex& Y1s, const TKomplex& Y1A, const TKomplex& Y0B,
                                      const TKomplex& Y0A, const TKomplex& Y0s, const TKomplex& Y1B,
                                      float Id, float UB, float UA)
{
    const int32_t A = BM->KnotenNrA, B = BM->KnotenNrB;
    if (FehlerShort == 3) {
        const TKomplex VA = Mitspannung(A, UA), VB = Mitspannung(B, UB);
        const TEndStroeme s = EndStroeme(VA, VB, Y1A, Y1B, Y1s);
        const TKomplex IA = KurzNull(s.A);
        const long double kA = KappaZweig(IA, BM->KnotenUnA);
        const long double betrag = KomplexBetrag(IA);
        IkId = Id > 0 ? double(betrag / Id) : 0;
        ipA = double(betrag * Wurzel2 * kA);
        SkA = double(KomplexBetrag(VA * Konj(IA)));
        IkL1 = IkL2 = IkL3 = double(betrag);
        KappaA = double(kA);
    } else {
        const auto [a, b] = UnsymmPhasen(Y0B, Y0A, Y0s, Y1B, Y1A, Y1s, UB, UA, B, A);
        (void)b;
        IkL1 = double(KomplexBetrag(a.I[0]));
        IkL2 = double(KomplexBetrag(a.I[1]));
        IkL3 = double(KomplexBetrag(a.I[2]));
        KappaA = double(a.kappa[0]);
    }
    Fehlerort = Fehlerknoten.substr(0, 17);
    return true;
}

bool TDroSho::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    ShortSpur("DRO: Admittanzberechnung f\xFCr Name: " + r.Name());
    const std::string detail = "DRO " + r.Name() + " Bib: " + r.Bib();
    if (r.Bib().empty()) {
        ShortMeldung(20, detail);
        return false;
    }
    const long double ur = b.Wert("Ur"), ir = b.Wert("Ir"), uk = b.Wert("uk");
    if (ir <= NullSchwelleAnzeige || uk <= NullSchwelleAnzeige) {
        ShortMeldung(43, detail);
        return false;
    }
    const long double x = uk / 100 * ur / (Wurzel3 * ir);
    const TKomplex z{x * b.Wert("rx"), x};
    Y1AB = Kehrwert(z);
    ShortSpur(z, "Z1DRO");
    ShortSpur(Y1AB, "Y1AB f\xFCr DRO");
    ShortSpur("DRO: Nullsystem = Mitsystem ! ");
    ShortSpur("DRO: Berechnung Ok");
    return true;
}

void TDroSho::YMatEintragen()
{
    GleicheSerieEintragen(BM->KnotenNrA, BM->KnotenNrB, Y1AB);
}

void TDroSho::ZweigAusgeben()
{
    ZweigZeileAusgeben(*BM, " DRO ", 2, {}, {}, Y1AB, {}, {}, Y1AB, BM->Rec.F32(BM::Dro::Id),
                       BM->KnotenUnB, BM->KnotenUnA);
}

bool TDroSho::ZweigStroeme()
{
    return ZweigStroemeBerechnen(Y1AB, {}, {}, {}, Y1AB, {}, BM->Rec.F32(BM::Dro::Id),
                                 BM->KnotenUnB, BM->KnotenUnA);
}

bool TKupSho::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    const bool zu = Eingeschaltet(r.SKA());
    ShortSpur("Admittanzberechnung f\xFCr Kupplung: " + r.Name());
    ShortSpur(zu ? "Kupplung geschlossen " : "Kupplung ge\xF6" "effnet");
    const TKomplex z = zu ? TKomplex{r.F32(BM::Kup::Rzu), r.F32(BM::Kup::Xzu)}
                          : TKomplex{r.F32(BM::Kup::Roffen), r.F32(BM::Kup::Xoffen)};
    Y1AB = Kehrwert(z);
    return true;
}

void TKupSho::YMatEintragen()
{
    GleicheSerieEintragen(BM->KnotenNrA, BM->KnotenNrB, Y1AB);
}

void TKupSho::ZweigAusgeben()
{
    if (Eingeschaltet(BM->Rec.SKA()))
        ZweigZeileAusgeben(*BM, " KUP ", 1, {}, {}, Y1AB, {}, {}, Y1AB, 0, BM->KnotenUnB,
                           BM->KnotenUnA);
}
