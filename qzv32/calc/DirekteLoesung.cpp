// The load flow by direct solution: the node matrix without the slack is
// factorised once; each iteration forms the currents that loads and
// generators draw at the present voltages, takes off the slack's share and
// solves for all other voltages at once. Generator nodes keep their
// voltage magnitude and find their reactive power by a damped update.
#include "qzv32/calc/ListePower.h"

#include "qzv32/calc/Knotensummen.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Header.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// The current conj(S / U) drawn at voltage u.
TKomplex Strom(const TKomplex& s, const TKomplex& u)
{
    return Konj(Quotient(s, u));
}

class Direkt {
public:
    explicit Direkt(TGS_Power& s)
        : s(s), n(s.NPower), nPQ(LastKnoten()), nPV(GeneratorKnoten()),
          uAlt(s.Uk1Power), diagRed(s.Ykk1Power), zweigeRed(size_t(kMaxZweige) + 1),
          qSchaetz(size_t(nPV) + 1), nachbarn(s)
    {
    }

    // Factorises the matrix without the slack; false on a fault.
    bool Vorbereiten()
    {
        s.ZweigeReduziert = 0;
        for (int32_t i = 1; i <= s.MPower; ++i) {
            const TZweigY& e = s.Yik1Power.at(size_t(i));
            if (e.Zeile != n && e.Spalte != n)
                zweigeRed.at(size_t(++s.ZweigeReduziert)) = e;
        }
        if (!Dreiecksform(eintraege, s.ZweigeReduziert, diagRed, zweigeRed, n - 1))
            return false;
        for (int32_t k = nPQ + 1; k <= nPQ + nPV; ++k)
            qSchaetz.at(size_t(k - nPQ)) = 0.75L * s.Knoten(k).Wert2;
        uAlt = s.Uk1Power;
        return true;
    }

    // One iteration; true when both bounds hold.
    bool Iteration()
    {
        bool konvergiert = true;
        auto& u = s.Uk1Power;
        for (int32_t k = nPQ + 1; k <= nPQ + nPV; ++k) {
            const long double phi = KomplexWinkel(u.at(size_t(k)));
            const long double betrag = s.Knoten(k).Wert1;
            u.at(size_t(k)) = {betrag * std::cos(phi), betrag * std::sin(phi)};
        }
        for (int32_t k = nPQ + 1; k <= nPQ + nPV; ++k) {
            const TKomplex uk = u.at(size_t(k));
            const TKomplex i = s.Ykk1Power.at(size_t(k)) * uk + nachbarn.Summe(k, u);
            const long double q = uk.im * i.re - uk.re * i.im;
            long double& schaetz = qSchaetz.at(size_t(k - nPQ));
            schaetz = schaetz + (q - schaetz) * PowerOptionen.DirektFaktor;
            s.Sk1Power.at(size_t(k)) = {s.Knoten(k).Wert2, schaetz};
        }
        uAlt = u;
        for (int32_t k = nPQ + 1; k <= nPQ + nPV; ++k)
            u.at(size_t(k)) = OhneSlack(k, Strom(s.Sk1Power.at(size_t(k)), u.at(size_t(k))));
        for (int32_t k = 1; k <= nPQ; ++k) {
            const TKomplex sk = SpannungsabhaengigeLast(s.Knoten(k), u.at(size_t(k)));
            s.Sk1Power.at(size_t(k)) = sk;
            const TKomplex j0 = Strom(sk, u.at(size_t(k)));
            u.at(size_t(k)) = OhneSlack(k, j0);
            const TKomplex rest = s.Ykk1Power.at(size_t(k)) * uAlt.at(size_t(k)) + nachbarn.Summe(k, uAlt) - j0;
            if (std::fabs(rest.re) > PowerOptionen.EpsilonMismatch)
                konvergiert = false;
        }
        if (!AbAufrechnen(n - 1, eintraege, u, diagRed, zweigeRed))
            throw std::domain_error("substitution failed");
        for (int32_t k = 1; k <= n - 1; ++k) {
            const TKomplex uk = u.at(size_t(k)), d = uk - uAlt.at(size_t(k));
            const long double betrag = KomplexBetrag(uk);
            if (!Endlich(uk) || !(betrag > 0))
                throw std::domain_error("node voltage lost");
            if (std::fabs(d.re) / betrag > PowerOptionen.EpsilonPower
                || std::fabs(d.im) / betrag > PowerOptionen.EpsilonPower)
                konvergiert = false;
        }
        return konvergiert;
    }

    // The slack's voltage and the power it feeds (load sign).
    void SlackAbschluss()
    {
        const TKnotenPower& kp = s.Knoten(n);
        const TKomplex un{kp.Wert1 * std::cos(static_cast<long double>(kp.Wert2)),
                          kp.Wert1 * std::sin(static_cast<long double>(kp.Wert2))};
        s.Uk1Power.at(size_t(n)) = un;
        const TKomplex i = s.Ykk1Power.at(size_t(n)) * un + nachbarn.Summe(n, s.Uk1Power);
        s.Sk1Power.at(size_t(n)) = un * Konj(i);
    }

private:
    // The right-hand side of node k: its current less the slack's coupling.
    TKomplex OhneSlack(int32_t k, TKomplex j) const
    {
        const TKomplex& un = s.Uk1Power.at(size_t(n));
        for (int32_t i : nachbarn.Von(k))
            if (nachbarn.Anderer(i, k) == n)
                j = j - s.Yik1Power[size_t(i)].Y * un;
        return j;
    }

    TGS_Power& s;
    int32_t n, nPQ, nPV;
    std::vector<TKomplex> uAlt, diagRed;
    std::vector<TZweigY> zweigeRed;
    std::vector<long double> qSchaetz; // generator node k in slot k - nPQ
    TKnotenEintraege nachbarn;
    int32_t eintraege = 0;
};

// The stop rule: with MaxIterationenAusfuehren a converged run stops only
// at MaxIterDirekt - 1; any run stops beyond MaxIterDirekt.
bool Anhalten(bool konvergiert, int32_t n)
{
    const auto& o = PowerOptionen;
    if (n > o.MaxIterDirekt)
        return true;
    return konvergiert && (o.MaxIterationenAusfuehren ? n == o.MaxIterDirekt - 1 : n < o.MaxIterDirekt - 1);
}

} // namespace

bool DirekteLoesung()
{
    MeldungAusgeben("Function Direkte_Lsg", kMeldungInfo, 0, 0, 1, "");
    LastflussKonvergiert = false;
    InfoAusgeben("Speicherplatz Power (Z-Bus) in kByte:" + os::FormatC("%8.3f", 1816.512));
    TGS_Power& s = *PowerSpeicher;
    if (s.NPower < 3) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 17, "");
        return false;
    }
    std::unique_ptr<Direkt> verfahren;
    try {
        verfahren = std::make_unique<Direkt>(s);
    } catch (const std::bad_alloc&) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 18, "0");
        return false;
    }
    bool konvergiert = false;
    int32_t n = 0;
    if (verfahren->Vorbereiten()) {
        try {
            bool stop = false;
            while (!stop) {
                konvergiert = verfahren->Iteration();
                ++n;
                if (n < 5)
                    konvergiert = false;
                stop = Anhalten(konvergiert, n);
            }
            if (n > PowerOptionen.MaxIterDirekt)
                konvergiert = true; // the limit test below decides
        } catch (const std::exception&) {
            MeldungAusgeben("Fehler Iterationsschleife Direkte L\xF6sung", kMeldungWarnung,
                            forms::Btn::OK, 0, 0, "");
            konvergiert = false; // nothing of a broken iteration counts as a result
        }
    }
    verfahren->SlackAbschluss();
    GanzzahlFormat(n, 4, s.IterationsText);
    if (n >= PowerOptionen.MaxIterDirekt)
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 19, s.IterationsText);
    const bool ok = konvergiert && n < PowerOptionen.MaxIterDirekt;
    MeldungAusgeben("Function Direkte_Lsg,Iterationsschritte:", kMeldungInfo, 0, 0, 2,
                    s.IterationsText);
    return ok;
}
