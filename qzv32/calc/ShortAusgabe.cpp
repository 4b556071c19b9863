// The short-circuit report lines: headings by section, the currents of a
// branch at both ends with their peak values and kappa, and the phase
// voltages of a node, in the variants the options choose.
#include "qzv32/calc/ShortAusgabe.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/calc/GS_Short.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

#include <cmath>

std::ofstream AusgabeText;

void ReportZeile(std::string_view text)
{
    AusgabeText << text << "\r\n";
}

std::string Name15(std::string_view text)
{
    std::string t(text);
    if (t.size() < 15)
        t.append(15 - t.size(), ' ');
    return t;
}

std::string F9(long double x)
{
    std::string t;
    ZahlFormat(9, t, x);
    return t;
}

std::string ErgebnisText(const char* format, long double x)
{
    return os::FormatC(format, double(x)).substr(0, 16);
}

TKomplex KurzNull(const TKomplex& z)
{
    auto null = [](long double x) { return std::fabs(x) < NullSchwelleKurz ? 0.0L : x; };
    return {null(z.re), null(z.im)};
}

TEndStroeme EndStroeme(const TKomplex& VA, const TKomplex& VB, const TKomplex& YA,
                       const TKomplex& YB, const TKomplex& Ys)
{
    const TKomplex d = VA - VB;
    return {YA * VA + Ys * d, YB * VB - Ys * d};
}

TKomplex Mitspannung(int32_t n, long double U)
{
    return Uk1Short.at(size_t(n)) * Fehlerstroeme[0] + TKomplex{U / Wurzel3, 0};
}

namespace {

std::string K(uint8_t nr)
{
    std::string t;
    KopfText(nr, t);
    return t;
}

bool Dreipolig()
{
    return FehlerShort == 3;
}

// The fault type's heading number: 10 to 13 for types 0 to 3.
uint8_t ArtKopf()
{
    return uint8_t(10 + (FehlerShort <= 3 ? FehlerShort : 3));
}

constexpr const char* kZweigKopf1 =
    "Zweig           Typ  Ik\"12/kA  ip12/kA  Phi/grd Ik\"21/kA  ip21/kA  Phi/grd  Kappa12  "
    "Kappa21 Ik\"12/Id";
constexpr const char* kPhasen =
    "                             Leiter L1                  Leiter L2                  Leiter L3";

void Dateikopf()
{
    ReportZeile(K(4));
    ReportZeile(K(2) + ", " + K(3) + DatumZeit());
    if (GlobalDaten.BatchModus == 0) {
        ReportZeile(K(0) + Programmeinstellungen.NetzDatei);
        ReportZeile(K(1) + GlobalDaten.BibPfad);
    } else {
        ReportZeile(K(0) + Austauschdatei.string());
        ReportZeile(K(1) + " ");
    }
    ReportZeile(K(6) + std::to_string(NShort) + ",  " + K(7) + std::to_string(MShort));
}

void Fehlerkopf()
{
    ReportZeile(ZielShort != 0 ? K(9) : K(8));
    ReportZeile(K(ArtKopf()) + " -->: " + Fehlerknoten);
    ReportZeile(K(14));
    ReportZeile(Name15(K(16))
                + "    Un/kV   Ik\"/kA   ip/kA  Phi/grd    Kappa  Sk\"/MVA  Zk/mOhm  Rk/mOhm  "
                  "Xk/mOhm      R/X   CShort");
}

void Spannungskopf()
{
    const auto& o = ShortOptionen;
    if (Dreipolig()) {
        ReportZeile(K(15));
        if (o.AusgabeSpannungenSym == 1)
            ReportZeile(Name15(K(16)) + "    Un/kV   U/Un/%     U/kV");
        else
            ReportZeile(Name15("Knoten")
                        + "    Un/kV   U/Un/%   |U|/kV  U.re/kV  U.im/kV  Phi/rad  Phi/grd");
        return;
    }
    ReportZeile(K(18));
    if (o.AusgabeSpannungenUnsym == 1)
        ReportZeile(Name15(K(16))
                    + "    Un/kV  U1/Un/%  U2/Un/%  U3/Un/%    U1/kV    U2/kV    U3/kV");
    else
        ReportZeile(Name15(K(16))
                    + "    Un/kV    U1/kV  Phi/grd    U2/kV  Phi/grd    U3/kV  Phi/grd");
}

void UnsymmZweigkopf()
{
    switch (ShortOptionen.AusgabeZweigstroemeUnsym) {
    case 1:
        ReportZeile(K(21));
        ReportZeile(kZweigKopf1);
        break;
    case 2:
        ReportZeile(K(21));
        ReportZeile("Zweig           Typ  Ik\"12.re Ik\"12.im  ip12/kA Ik\"21.re Ik\"21.im  ip21/kA  "
                    "Kappa12  Kappa21 Ik\"12/Id");
        break;
    case 3:
        ReportZeile(K(22));
        ReportZeile(kPhasen);
        ReportZeile("Zweig           Typ  Richtung   Ik\"/kA    ip/kA  Phi/grd   Ik\"/kA    ip/kA  "
                    "Phi/grd   Ik\"/kA    ip/kA  Phi/grd");
        break;
    default:
        ReportZeile(K(22));
        ReportZeile(kPhasen);
        ReportZeile("Zweig           Typ  Richtung   Ik\".re   Ik\".im  Phi/grd   Ik\".re   Ik\".im  "
                    "Phi/grd   Ik\".re   Ik\".im  Phi/grd");
        break;
    }
}

void Zweigkopf()
{
    if (!Dreipolig()) {
        UnsymmZweigkopf();
        return;
    }
    if (ShortOptionen.AusgabeZweigstroemeSym == 1) {
        ReportZeile(K(19));
        ReportZeile(kZweigKopf1);
    } else {
        ReportZeile(K(20));
        ReportZeile("Zweig           Typ  Ik\"12.re Ik\"12.im  IK21.re Ik\"21.im    U1.re    U1.im    "
                    "U2.re    U2.im   Z12.re   Z12.im   Z21.re   Z21.im");
    }
}

// The heading of the all-busbars run. Its unbalanced column line names the
// columns the node lines carry (Zk, Rk, Xk, R/X, CShort), as the fault
// heading does, so that its columns match the lines below it.
void WanderKopf()
{
    ReportZeile(K(23));
    ReportZeile(K(ArtKopf()) + " --> " + K(24));
    if (!Dreipolig())
        ReportZeile(Name15(K(16))
                    + "    Un/kV   Ik\"/kA   ip/kA  Phi/grd    Kappa  Sk\"/MVA  Zk/mOhm  Rk/mOhm  "
                      "Xk/mOhm      R/X   CShort");
}

} // namespace

void ShortAusgabe(uint8_t Abschnitt)
{
    const auto& o = ShortOptionen;
    switch (Abschnitt) {
    case 0: Dateikopf(); break;
    case 1: Fehlerkopf(); break;
    case 2:
        if (o.FehlerknotenGefunden && o.ShortAusgabeKnoten)
            Spannungskopf();
        break;
    case 3:
        if (o.FehlerknotenGefunden && o.ShortAusgabeZweige)
            Zweigkopf();
        break;
    case 4:
        if (o.ShortAusgabeFehlerWandert)
            WanderKopf();
        break;
    case 6:
        if (Dreipolig())
            ReportZeile(K(51));
        else
            UnsymmZweigkopf();
        break;
    default: break;
    }
}

namespace {

void Spur(uint8_t nr, std::string_view text)
{
    MeldungAusgeben(text, kMeldungInfo, 0, 0, nr, "");
}

std::string Kopf(std::string_view name, std::string_view typ)
{
    return Name15(name) + std::string(typ);
}

std::string Impedanz(const TKomplex& U, const TKomplex& I)
{
    if (KomplexBetrag(I) <= NullSchwelleAnzeige)
        return "";
    const TKomplex z = U / I;
    return F9(1000 * z.re) + F9(1000 * z.im);
}

} // namespace

void SymmZweigausgabe(std::string_view name, std::string_view typ, uint8_t einwertig,
                      TErgebnistexte& texte, const TKomplex& YB, const TKomplex& YA,
                      const TKomplex& Ys, float Id, float UnB, float UnA, int32_t NrB, int32_t NrA)
{
    Spur(1, "Short:SymmZweigausgabe");
    const TKomplex UA = Mitspannung(NrA, UnA), UB = Mitspannung(NrB, UnB);
    const TEndStroeme s = EndStroeme(UA, UB, YA, YB, Ys);
    const TKomplex I12 = KurzNull(s.A), I21 = KurzNull(s.B);
    const long double k12 = KappaZweig(I12, UnA), k21 = KappaZweig(I21, UnB);
    const long double b12 = KomplexBetrag(I12), b21 = KomplexBetrag(I21);
    const auto& o = ShortOptionen;
    if (o.ShortAusgabeZweige) {
        std::string idText = Id > 0 ? F9(b12 / Id) : " ....... ";
        if (NrA == FehlerknotenNr || NrB == FehlerknotenNr)
            idText += " *";
        std::string z = Kopf(name, typ);
        if (o.AusgabeZweigstroemeSym == 1) {
            z += F9(b12) + F9(Wurzel2 * k12 * b12) + F9(KomplexWinkelGrad(I12)) + F9(b21)
                 + F9(Wurzel2 * k21 * b21) + F9(KomplexWinkelGrad(I21)) + F9(k12) + F9(k21)
                 + idText;
        } else {
            z += F9(I12.re) + F9(I12.im) + F9(I21.re) + F9(I21.im) + F9(Wurzel3 * UA.re)
                 + F9(Wurzel3 * UA.im) + F9(Wurzel3 * UB.re) + F9(Wurzel3 * UB.im)
                 + Impedanz(UA, I12) + Impedanz(UB, I21);
        }
        ReportZeile(z);
        texte[1] = ErgebnisText("%6.2f kA ", b12);
        if (einwertig == 0)
            texte[2] = ErgebnisText("%6.2f kA ", b21);
    }
    if (o.ShortAusgabeFehlerWandert && b12 > NullSchwelleKurz) {
        std::string z = Kopf(name, typ) + F9(b12) + " kA";
        if (einwertig == 0)
            z += "  Ik\"(KB)= " + F9(b21) + " kA";
        ReportZeile(z);
    }
    Spur(2, "Short:SymmZweigausgabe");
}

namespace {

TPhasen PhasenAmEnde(const TKomplex& I1, const TKomplex& I2, const TKomplex& I0, long double Un)
{
    TPhasen p;
    p.I = SymmKomponenten(I1, I2, I0);
    for (size_t k = 0; k < 3; ++k) {
        p.kappa[k] = KappaZweig(p.I[k], Un);
        p.ip[k] = Wurzel2 * p.kappa[k] * KomplexBetrag(p.I[k]);
        p.I[k] = KurzNull(p.I[k]);
        if (p.ip[k] < NullSchwelleKurz)
            p.ip[k] = 0;
    }
    return p;
}

} // namespace

std::array<TPhasen, 2> UnsymmPhasen(const TKomplex& Y0B, const TKomplex& Y0A, const TKomplex& Y0s,
                                    const TKomplex& Y1B, const TKomplex& Y1A, const TKomplex& Y1s,
                                    float UnB, float UnA, int32_t NrB, int32_t NrA)
{
    const auto& I = Fehlerstroeme;
    const TEndStroeme s1 = EndStroeme(Mitspannung(NrA, UnA), Mitspannung(NrB, UnB), Y1A, Y1B, Y1s);
    const TEndStroeme s2 = EndStroeme(Uk1Short.at(size_t(NrA)) * I[1],
                                      Uk1Short.at(size_t(NrB)) * I[1], Y1A, Y1B, Y1s);
    const TEndStroeme s0 = EndStroeme(Uk0Short.at(size_t(NrA)) * I[2],
                                      Uk0Short.at(size_t(NrB)) * I[2], Y0A, Y0B, Y0s);
    return {PhasenAmEnde(s1.A, s2.A, s0.A, UnA), PhasenAmEnde(s1.B, s2.B, s0.B, UnB)};
}

void UnSymmZweigausgabe(std::string_view name, std::string_view typ, uint8_t einwertig,
                        TErgebnistexte& texte, const TKomplex& Y0B, const TKomplex& Y0A,
                        const TKomplex& Y0s, const TKomplex& Y1B, const TKomplex& Y1A,
                        const TKomplex& Y1s, float Id, float UnB, float UnA, int32_t NrB,
                        int32_t NrA)
{
    Spur(1, "Short:UnSymmZweigausgabe");
    const auto [a, b] = UnsymmPhasen(Y0B, Y0A, Y0s, Y1B, Y1A, Y1s, UnB, UnA, NrB, NrA);
    const long double q = Id > 0 ? KomplexBetrag(a.I[0]) / Id : 0;
    const std::string kopf = Kopf(name, typ);
    switch (ShortOptionen.AusgabeZweigstroemeUnsym) {
    case 1:
        ReportZeile(kopf + F9(KomplexBetrag(a.I[0])) + F9(a.ip[0]) + F9(KomplexWinkelGrad(a.I[0]))
                    + F9(KomplexBetrag(b.I[0])) + F9(b.ip[0]) + F9(KomplexWinkelGrad(b.I[0]))
                    + F9(a.kappa[0]) + F9(b.kappa[0]) + F9(q));
        break;
    case 2:
        ReportZeile(kopf + F9(a.I[0].re) + F9(a.I[0].im) + F9(a.ip[0]) + F9(b.I[0].re)
                    + F9(b.I[0].im) + F9(b.ip[0]) + F9(a.kappa[0]) + F9(b.kappa[0]) + F9(q));
        break;
    default: {
        const bool betrag = ShortOptionen.AusgabeZweigstroemeUnsym == 3;
        auto zeile = [&](const TPhasen& p, const char* richtung) {
            std::string z = kopf + richtung;
            for (size_t k = 0; k < 3; ++k)
                z += betrag ? F9(KomplexBetrag(p.I[k])) + F9(p.ip[k]) + F9(KomplexWinkelGrad(p.I[k]))
                            : F9(p.I[k].re) + F9(p.I[k].im) + F9(KomplexWinkelGrad(p.I[k]));
            ReportZeile(z);
        };
        zeile(a, " KA -> KB");
        zeile(b, " KB -> KA");
        break;
    }
    }
    texte[1] = ErgebnisText("%6.2f kA ", KomplexBetrag(a.I[0]));
    if (einwertig == 0)
        texte[2] = ErgebnisText("%6.2f kA ", KomplexBetrag(b.I[0]));
    Spur(2, "Short:UnSymmZweigausgabe");
}

void Knotenspannungenausgeben(std::string_view name, int32_t n, TErgebnistexte& texte, float Un)
{
    Spur(1, "Short:Knotenspannungenausgeben");
    const long double c = SpannungsfaktorC;
    const long double bezug = Un / Wurzel3;
    const bool fehlerknoten = n == FehlerknotenNr;
    std::string z = Name15(name);
    if (FehlerShort == 3) {
        TKomplex U = Mitspannung(n, c * Un);
        long double u = KomplexBetrag(U) / bezug * 100;
        if (u < NullSchwelleKurz)
            u = 0;
        U = Wurzel3 * U;
        z += F9(Un);
        z += !fehlerknoten && u > NullSchwelleKurz ? F9(u) : "  .......";
        z += F9(KomplexBetrag(U));
        if (ShortOptionen.AusgabeSpannungenSym != 1)
            z += F9(U.re) + F9(U.im) + F9(KomplexWinkel(U)) + F9(KomplexWinkelGrad(U));
        texte[1] = ErgebnisText("%6.2f %%", u);
    } else {
        const auto& I = Fehlerstroeme;
        const auto UL = SymmKomponenten(Mitspannung(n, c * Un), Uk1Short.at(size_t(n)) * I[1],
                                        Uk0Short.at(size_t(n)) * I[2]);
        z += F9(bezug);
        if (ShortOptionen.AusgabeSpannungenUnsym == 1) {
            for (const TKomplex& u : UL)
                z += KomplexBetrag(u) <= 0.001L ? "    ....." : F9(KomplexBetrag(u) / bezug * 100);
            for (const TKomplex& u : UL)
                z += F9(KomplexBetrag(u));
        } else {
            for (const TKomplex& u : UL)
                z += KomplexBetrag(u) <= 0.001L ? F9(0) + F9(0)
                                                : F9(KomplexBetrag(u)) + F9(KomplexWinkelGrad(u));
        }
        texte[1] = ErgebnisText("%6.2f %%", KomplexBetrag(UL[0]) / bezug * 100);
    }
    if (fehlerknoten)
        z += " *";
    ReportZeile(z);
    Spur(2, "Short:Knotenspannungenausgeben");
}
