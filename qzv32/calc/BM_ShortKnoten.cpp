// The short circuit at a node: the unit current at the fault node solved in
// both sequence systems gives the driving-point values, the fault type
// composes the sequence currents, and Ik'', ip, kappa, Sk'' and R/X follow;
// every other node gets its phase voltages during that fault. The node's
// report lines, and the legend's captions of the plan's results.
#include "qzv32/calc/BM_Short.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/calc/ShortAusgabe.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"

#include <cmath>
#include <stdexcept>

namespace {

// Solves -Y x = e_f of one sequence system into x.
bool Loesen(std::vector<TKomplex>& x, int32_t f, int32_t m, const std::vector<TZweigY>& liste,
            const std::vector<TKomplex>& diagonale)
{
    std::fill(x.begin(), x.begin() + NShort + 1, TKomplex{});
    x.at(size_t(f)) = {1, 0};
    return Short::Ab_Und_Auf(NShort, m, liste, x, diagonale);
}

} // namespace

bool TKtnSho::FehlerBerechnen()
{
    const int32_t f = BM->KnotenNrA;
    FehlerknotenNr = f;
    Fehlerknoten = BM->Rec.KA();
    FehlerknotenUn = BM->KnotenUnA;
    const long double un = FehlerknotenUn;
    const long double c = ShortSpannungsfaktor(un);
    Fehlerspannung = float(c * un / Wurzel3);
    ErgebnisseZuruecksetzen();
    Fehlerort = Fehlerknoten.substr(0, 17);
    CShort = double(c);
    std::fill(Uk0Short.begin(), Uk0Short.begin() + NShort + 1, TKomplex{});
    if (!Loesen(Uk1Short, f, MDreieck1, Yik1Short, Ykk1Short))
        return false;
    if (FehlerShort <= 1 && !Loesen(Uk0Short, f, MDreieck0, Yik0Short, Ykk0Short))
        return false;
    const TKomplex z1 = Uk1Short.at(size_t(f)), z0 = Uk0Short.at(size_t(f));
    try {
        FehlerstroemeBerechnen(z1, z0, Fehlerspannung);
    } catch (const std::domain_error&) {
        return false; // a driving-point value of 0: no fault current to give
    }
    Zk1 = z1;
    if (FehlerShort == 3) {
        const TKomplex& I1 = Fehlerstroeme[0];
        const long double rx = RXVerhaeltnis(I1);
        Kappa = double(KappaKnoten(rx, un));
        Ik = double(KomplexBetrag(I1));
        PhiIk = double(KomplexWinkelGrad(I1));
        ZkRe = double(z1.re);
        ZkIm = double(z1.im);
        Zk0 = 0;
        RX = double(rx);
    } else {
        auto IL = SymmKomponenten(Fehlerstroeme[0], Fehlerstroeme[1], Fehlerstroeme[2]);
        std::array<long double, 3> rx{}, kappa{};
        for (size_t k = 0; k < 3; ++k) {
            rx[k] = RXVerhaeltnis(IL[k]);
            kappa[k] = KappaKnoten(rx[k], un);
            IL[k] = KurzNull(IL[k]);
        }
        size_t k = 0;
        if (FehlerShort == 2)
            k = 1;
        else if (FehlerShort == 1)
            k = KomplexBetrag(IL[1]) > KomplexBetrag(IL[2]) ? 1 : 2;
        Ik = double(KomplexBetrag(IL[k]));
        PhiIk = double(KomplexWinkelGrad(IL[k]));
        Kappa = double(kappa[k]);
        Zk0 = double(KomplexBetrag(z0));
        RX = double(rx[k]);
        if (FehlerShort <= 1) {
            ZkRe = double(z0.re);
            ZkIm = double(z0.im);
        }
    }
    ip = Wurzel2 * Ik * Kappa;
    Sk = Wurzel3 * Ik * double(un);
    return true;
}

bool TKtnSho::SpannungBerechnen()
{
    const int32_t n = BM->KnotenNrA;
    const long double un = BM->KnotenUnA, bezug = un / Wurzel3;
    const bool fehlerknoten = n == FehlerknotenNr;
    if (!fehlerknoten) {
        ErgebnisseZuruecksetzen();
        Fehlerort = Fehlerknoten.substr(0, 17);
    }
    const long double c = SpannungsfaktorC;
    TKomplex U1 = Mitspannung(n, c * un);
    if (FehlerShort == 3) {
        if (U1.re < NullSchwelleKurz)
            U1.re = 0;
        if (!fehlerknoten)
            UL1 = UL2 = UL3 = double(KomplexBetrag(U1) / bezug);
        return true;
    }
    const auto& I = Fehlerstroeme;
    const auto UL = SymmKomponenten(U1, Uk1Short.at(size_t(n)) * I[1], Uk0Short.at(size_t(n)) * I[2]);
    if (!fehlerknoten) {
        UL1 = double(KomplexBetrag(UL[0]) / bezug);
        UL2 = double(KomplexBetrag(UL[1]) / bezug);
        UL3 = double(KomplexBetrag(UL[2]) / bezug);
    }
    return true;
}

std::string KnotenZahlFormat(long double x, int32_t breite)
{
    const long double b = std::fabs(x);
    std::string t;
    if (b < NullSchwelleKurz)
        t = "0";
    else if (b < 1e-4L) {
        t = os::FormatC("%.5f", double(x));
        if (t.back() == '0')
            t.pop_back();
    } else
        t = os::FormatC(b < 0.01L ? "%.3f" : b <= 100 ? "%.2f" : "%.1f", double(x));
    if (int32_t(t.size()) < breite)
        t.insert(0, size_t(breite) - t.size(), ' ');
    return t;
}

namespace {

std::string KnotenText1(TBetriebsmittel& bm)
{
    const std::string t =
        (Programmeinstellungen.KPstattNamen ? bm.Rec.KA() : bm.Rec.Name()).substr(0, 15);
    bm.Beschriftung[0] = t;
    return t;
}

} // namespace

void TKtnSho::SpannungAusgeben()
{
    Knotenspannungenausgeben(KnotenText1(*BM), BM->KnotenNrA, BM->Beschriftung, BM->KnotenUnA);
}

void TKtnSho::KnotenAusgeben()
{
    const std::string t = KnotenText1(*BM);
    const long double z = KomplexBetrag(Zk1) * 1000;
    ReportZeile(Name15(t) + KnotenZahlFormat(BM->KnotenUnA, 9) + KnotenZahlFormat(Ik, 9)
                + KnotenZahlFormat(ip, 8) + KnotenZahlFormat(PhiIk, 9) + KnotenZahlFormat(Kappa, 9)
                + KnotenZahlFormat(Sk, 9) + KnotenZahlFormat(z, 9)
                + KnotenZahlFormat(std::fabs(Zk1.re) * 1000, 9)
                + KnotenZahlFormat(std::fabs(Zk1.im) * 1000, 9) + KnotenZahlFormat(RX, 9)
                + KnotenZahlFormat(CShort, 9));
    BM->Beschriftung[1] = ErgebnisText("%6.2f kA ", Ik);
}

namespace {

TLegende* LegendeLeeren(TBetriebsmittel* bm)
{
    auto* leg = dynamic_cast<TLegende*>(bm);
    if (!leg)
        return nullptr;
    leg->Rec.SetName("Kurzschluss");
    for (size_t zeile = 0; zeile < 3; ++zeile)
        for (size_t zelle = 0; zelle < 5; ++zelle)
            leg->SetText(zeile, zelle, "");
    return leg;
}

} // namespace

void TLegSho::ZweigAusgeben()
{
    TLegende* leg = LegendeLeeren(BM);
    if (!leg || !ShortOptionen.ShortAusgabeZweige)
        return;
    leg->SetText(0, 0, "Name");
    leg->SetText(1, 0, "Name");
    leg->SetText(0, 1, "Ik\"OS/kA");
    leg->SetText(0, 2, "Ik\"US/kA");
    leg->SetText(1, 1, "Ik\"/ kA");
}

void TLegSho::SpannungAusgeben()
{
    TLegende* leg = LegendeLeeren(BM);
    if (!leg)
        return;
    leg->SetText(2, 0, "Name");
    leg->SetText(2, 1, "U/%");
}

void TLegSho::KnotenAusgeben()
{
    TLegende* leg = LegendeLeeren(BM);
    if (!leg)
        return;
    for (size_t zeile = 0; zeile < 3; ++zeile)
        leg->SetText(zeile, 0, "Name");
    std::string_view ik = "Ik\"/kA";
    const auto& o = ShortOptionen;
    if (FehlerShort != 3 && (o.ShortAusgabeFehlerstelle || o.ShortAusgabeFehlerWandert))
        ik = FehlerShort == 2 ? "Ik\"(L2)/kA" : "Ik\"(L1)/kA";
    leg->SetText(2, 1, ik);
}
