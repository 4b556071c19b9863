// The load flow by Gauss-Seidel iteration: node after node, each voltage is
// solved from its own row of the node matrix with the newest voltages of
// the others, then moved on by a complex acceleration factor. Load nodes
// draw their voltage-dependent power; generator nodes keep their voltage
// magnitude and take the reactive power the network asks of them. The
// slack's power follows from the final voltages.
#include "qzv32/calc/ListePower.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/Knotensummen.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Header.h"

#include <cmath>
#include <stdexcept>

namespace {

class TGaussSeidel {
public:
    explicit TGaussSeidel(TGS_Power& s)
        : s(s), n(s.NPower), nachbarn(s),
          a{PowerOptionen.GaussSeidelFaktorRe, PowerOptionen.GaussSeidelFaktorIm}
    {
    }

    // One sweep over nodes 1..N-1; true when both bounds held at every node.
    bool Durchlauf()
    {
        bool konvergiert = true;
        auto& u = s.Uk1Power;
        for (int32_t k = 1; k < n; ++k) {
            const TKnotenPower& kp = s.Knoten(k);
            const bool generator = kp.Knotentyp == 1;
            const TKomplex uAlt = u.at(size_t(k));
            const TKomplex y = s.Ykk1Power.at(size_t(k));
            const TKomplex summe = nachbarn.Summe(k, u);
            const TKomplex sk = Leistung(k, summe);
            const TKomplex i = Konj(Quotient(sk, uAlt));
            const TKomplex rest = y * uAlt + summe - i;
            if (std::fabs(generator ? rest.im : rest.re) > PowerOptionen.EpsilonMismatch)
                konvergiert = false;
            TKomplex neu = Quotient(i - summe, y);
            if (generator)
                neu = AufSollwert(kp.Wert1, neu);
            const TKomplex du = neu - uAlt;
            u.at(size_t(k)) = uAlt + a * du;
            const long double betrag = KomplexBetrag(u.at(size_t(k)));
            if (!(betrag > 0) || !Endlich(u.at(size_t(k))))
                throw std::domain_error("node voltage lost");
            if (std::fabs(du.re) / betrag > PowerOptionen.EpsilonPower
                || std::fabs(du.im) / betrag > PowerOptionen.EpsilonPower)
                konvergiert = false;
        }
        return konvergiert;
    }

    // The node powers of the final voltages; the slack's from its current.
    void Abschluss()
    {
        for (int32_t k = 1; k < n; ++k)
            s.Sk1Power.at(size_t(k)) = Leistung(k, nachbarn.Summe(k, s.Uk1Power));
        const TKnotenPower& kp = s.Knoten(n);
        const long double winkel = kp.Wert2;
        const TKomplex un{kp.Wert1 * std::cos(winkel), kp.Wert1 * std::sin(winkel)};
        s.Uk1Power.at(size_t(n)) = un;
        const TKomplex i = s.Ykk1Power.at(size_t(n)) * un + nachbarn.Summe(n, s.Uk1Power);
        s.Sk1Power.at(size_t(n)) = un * Konj(i);
    }

private:
    // A load node's voltage-dependent load; a generator node's active power
    // with the reactive power its present voltage draws.
    TKomplex Leistung(int32_t k, const TKomplex& summe) const
    {
        const TKnotenPower& kp = s.Knoten(k);
        const TKomplex uk = s.Uk1Power.at(size_t(k));
        if (kp.Knotentyp != 1)
            return SpannungsabhaengigeLast(kp, uk);
        const TKomplex i = s.Ykk1Power.at(size_t(k)) * uk + summe;
        return {kp.Wert2, uk.im * i.re - uk.re * i.im};
    }

    static TKomplex AufSollwert(long double betrag, const TKomplex& u)
    {
        const long double phi = KomplexWinkel(u);
        return {betrag * std::cos(phi), betrag * std::sin(phi)};
    }

    TGS_Power& s;
    int32_t n;
    TKnotenEintraege nachbarn;
    TKomplex a; // acceleration factor
};

} // namespace

bool GaussSeidel()
{
    MeldungAusgeben("Power1: Function Gauss-Seidel", kMeldungInfo, 0, 0, 1, "");
    TGS_Power& s = *PowerSpeicher;
    const int32_t maxIter = PowerOptionen.MaxIterGaussSeidel;
    int32_t n = 1;
    bool ok = false;
    try {
        TGaussSeidel verfahren(s);
        bool konvergiert = false;
        do {
            konvergiert = verfahren.Durchlauf();
            if (maxIter < n)
                konvergiert = true; // the limit ends the loop; the test below decides
            ++n;
        } while (!konvergiert);
        verfahren.Abschluss();
        GanzzahlFormat(n, 4, s.IterationsText);
        if (n > maxIter)
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 19, s.IterationsText);
        ok = konvergiert && n < maxIter;
    } catch (const std::exception&) {
        GanzzahlFormat(n, 4, s.IterationsText);
        MeldungAusgeben("Power1: Exception: Function Gauss-Seidel", kMeldungFehler, forms::Btn::OK,
                        0, 0, s.IterationsText);
        ok = false;
    }
    MeldungAusgeben("Power1: Function Gauss-Seidel,Iterationsschritte:", kMeldungInfo, 0, 0, 2,
                    s.IterationsText);
    return ok;
}
