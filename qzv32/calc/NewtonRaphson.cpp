// The Newton-Raphson load flow: preparation, the Jacobian of the node
// balances at the present voltages, and the iteration with its stop rule.
// Inside the iteration voltages are phase values (kV / sqrt 3) and powers
// are those of all three phases, hence the factors 3.
#include "qzv32/calc/NewtonRaphson.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/calc/Knotensummen.h"
#include "qzv32/calc/ListePower.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Header.h"

#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

const long double kWurzel3 = std::sqrt(3.0L);

// A load's power at voltage |u| and the factor dP of its derivative
// (dPv/de = dP e, dPv/df = dP f): P0 (|u|/U0)^n with the exponent rounded
// to the nearest integer, halves to the even one.
struct Lastanteil {
    long double wert = 0, ableitung = 0;
};

Lastanteil Lastmodell(long double p0, float exponent, long double u0, long double betrag)
{
    const long double n = std::nearbyint(static_cast<long double>(exponent));
    if (!(u0 > 0) || !(betrag > 0))
        throw std::domain_error("voltage 0 at a load node");
    const long double a = betrag / u0;
    return {p0 * std::pow(a, n), n * p0 * std::pow(a, n) / (betrag * betrag)};
}

bool Anhalten(bool konv, int32_t k)
{
    const auto& o = PowerOptionen;
    const int32_t l = o.MaxIterNewtonRaphson;
    if (k > l)
        return true;
    return konv && (o.MaxIterationenAusfuehren ? k == l - 1 : k < l - 1);
}

// One iteration's corrections; false when a node's correction or current
// change is beyond its bound.
bool Korrigieren(TGS_Power& s, const TNRArbeit& a, const TKnotenEintraege& nachbarn)
{
    const int32_t n = s.NPower;
    auto& u = s.Uk1Power;
    for (int32_t p = 2; p <= n; ++p) {
        u.at(size_t(p)).re += a.x[size_t(n + p)];
        u.at(size_t(p)).im += a.x[size_t(p)];
        if (!Endlich(u[size_t(p)]))
            throw std::domain_error("node voltage lost");
    }
    bool konv = true;
    for (int32_t p = 2; p <= n; ++p) {
        if (std::hypot(a.x[size_t(p)], a.x[size_t(n + p)]) > PowerOptionen.EpsilonPower)
            konv = false;
        const TKomplex c =
            kWurzel3 * (nachbarn.Summe(p, u) + s.Ykk1Power.at(size_t(p)) * u[size_t(p)]);
        const TKomplex g = (1 / kWurzel3) * a.I3[size_t(p)];
        const uint8_t typ = s.Knoten(p).Knotentyp;
        if (typ == 0 && std::fabs(c.re - g.re) > PowerOptionen.EpsilonMismatch)
            konv = false;
        if (typ == 1 && std::fabs(c.im - g.im) > PowerOptionen.EpsilonMismatch)
            konv = false;
    }
    return konv;
}

} // namespace

TNRArbeit::TNRArbeit(int32_t n, int32_t m)
    : N(n), Saetze(4 * size_t(m) + size_t(n) + 1), d(size_t(2 * n) + 1), x(size_t(2 * n) + 1),
      I3(size_t(n) + 1), IstPV(size_t(n) + 1, false)
{
}

void NRVorbereiten(TGS_Power& s, TNRArbeit& a)
{
    for (int32_t m = 1; m <= s.MPower; ++m) {
        TZweigY& e = s.Yik1Power.at(size_t(m));
        if (e.Spalte < e.Zeile)
            std::swap(e.Zeile, e.Spalte);
    }
    s.Uk1Power.at(1) = (1 / kWurzel3) * s.Uk1Power.at(1);
    a.IstPV.at(1) = true;
    for (int32_t i = 2; i <= s.NPower; ++i) {
        const TKnotenPower& kp = s.Knoten(i);
        a.IstPV.at(size_t(i)) = kp.Knotentyp == 1;
        const long double betrag = a.IstPV[size_t(i)] ? kp.Wert1 : kp.Un;
        s.Uk1Power.at(size_t(i)) = {betrag / kWurzel3, 0};
    }
}

void JacobiAufbauen(const TGS_Power& s, TNRArbeit& a)
{
    const int32_t n = s.NPower, m = s.MPower;
    const auto& u = s.Uk1Power;
    std::fill(a.d.begin(), a.d.end(), 0.0);
    std::fill(a.x.begin(), a.x.end(), 0.0);
    std::fill(a.Saetze.begin(), a.Saetze.end(), TNRSatz{});
    std::fill(a.I3.begin(), a.I3.end(), TKomplex{});
    for (int32_t j = 1; j <= m; ++j) {
        const TZweigY& e = s.Yik1Power.at(size_t(j));
        a.I3.at(size_t(e.Zeile)) = a.I3[size_t(e.Zeile)] + 3 * (e.Y * u.at(size_t(e.Spalte)));
        a.I3.at(size_t(e.Spalte)) = a.I3[size_t(e.Spalte)] + 3 * (e.Y * u.at(size_t(e.Zeile)));
    }
    for (int32_t i = 1; i <= n; ++i)
        a.I3[size_t(i)] = a.I3[size_t(i)] + 3 * (s.Ykk1Power.at(size_t(i)) * u.at(size_t(i)));

    for (int32_t j = 1; j <= m; ++j) {
        const TZweigY& y = s.Yik1Power[size_t(j)];
        const int32_t i = y.Zeile, k = y.Spalte;
        const long double g = y.Y.re, b = y.Y.im;
        const long double ei = u[size_t(i)].re, fi = u[size_t(i)].im;
        const long double ek = u[size_t(k)].re, fk = u[size_t(k)].im;
        const bool slack = i == 1 || k == 1;
        const double ff1 = slack ? 0 : double(3 * (g * fi - b * ei));
        const double ff2 = slack ? 0 : double(3 * (g * fk - b * ek));
        const double fe1 = double(3 * (g * ei + b * fi)), fe2 = double(3 * (g * ek + b * fk));
        a.Saetze[size_t(j)] = {i, k, ff1, ff2};
        a.Saetze[size_t(m + j)] = {i, n + k, slack ? 0 : fe1,
                                   a.IstPV[size_t(k)] || i == 1 ? 0 : -fe2};
        a.Saetze[size_t(2 * m + j)] = {k, n + i, slack ? 0 : fe2,
                                       a.IstPV[size_t(i)] || k == 1 ? 0 : -fe1};
        a.Saetze[size_t(3 * m + j)] = {n + i, n + k, a.IstPV[size_t(i)] ? 0 : ff1,
                                       a.IstPV[size_t(k)] ? 0 : ff2};
    }

    for (int32_t i = 1; i <= n; ++i) {
        TNRSatz& diag = a.Saetze.at(size_t(4 * m + i));
        diag.Zeile = i;
        diag.Spalte = n + i;
        if (i == 1) {
            a.d[1] = a.d[size_t(n + 1)] = 1;
            continue;
        }
        const TKnotenPower& kp = s.Knoten(i);
        const long double e = u[size_t(i)].re, f = u[size_t(i)].im;
        const long double ai = a.I3[size_t(i)].re, bi = a.I3[size_t(i)].im;
        const long double g = s.Ykk1Power.at(size_t(i)).re, b = s.Ykk1Power[size_t(i)].im;
        Lastanteil pv, qv;
        if (kp.Knotentyp == 0) {
            const long double u0 = kp.Un / kWurzel3, betrag = std::hypot(e, f);
            pv = Lastmodell(kp.Wert1, kp.Wert3, u0, betrag);
            qv = Lastmodell(kp.Wert2, kp.Wert4, u0, betrag);
        } else if (kp.Knotentyp == 1) {
            pv.wert = kp.Wert2;
        }
        const long double dp = pv.ableitung, dq = qv.ableitung;
        a.x[size_t(i)] = double(pv.wert - (e * ai + f * bi));
        a.d[size_t(i)] = double(-3 * b * e + (3 * g - dp) * f + bi);
        diag.Oben = double((3 * g - dp) * e + 3 * b * f + ai);
        if (a.IstPV[size_t(i)]) {
            const long double soll = kp.Wert1;
            a.x[size_t(n + i)] = double(e * e + f * f - soll * soll / 3);
            a.d[size_t(n + i)] = double(-2 * e);
            diag.Unten = double(-2 * f);
        } else {
            a.x[size_t(n + i)] = double(qv.wert - (f * ai - e * bi));
            a.d[size_t(n + i)] = double(-(3 * b + dq) * e + 3 * g * f - bi);
            diag.Unten = double(-(3 * b + dq) * f - 3 * g * e + ai);
        }
    }
}

bool NewtonRaphson()
{
    MeldungAusgeben("Newton_Raphson ", kMeldungInfo, 0, 0, 1, "");
    TGS_Power& s = *PowerSpeicher;
    const int32_t n = s.NPower, m = s.MPower;
    if (n < 2) {
        MeldungAusgeben("Newton_Raphson ", kMeldungInfo, 0, 0, 2, "");
        return false;
    }
    InfoAusgeben("Speicherplatz Power (Newton-Raaphson) in kByte:" + os::FormatC("%8.3f", 9261.758));
    int32_t k = 0;
    bool ok = false;
    try {
        TNRArbeit a(n, m);
        TNRFaktoren faktoren;
        const TKnotenEintraege nachbarn(s);
        NRVorbereiten(s, a);
        bool faktorisiert = true;
        bool stop = false;
        while (!stop) {
            ++k;
            JacobiAufbauen(s, a);
            faktorisiert = faktoren.Faktorisieren(2 * n, 4 * m + n, a.d, a.Saetze, s.ZaehlerNR);
            if (!faktorisiert)
                break;
            faktoren.Loesen(a.x);
            stop = Anhalten(Korrigieren(s, a, nachbarn), k);
        }
        if (faktorisiert) {
            for (int32_t p = 1; p <= n; ++p) {
                TKomplex& u = s.Uk1Power.at(size_t(p));
                s.Sk1Power.at(size_t(p)) = u * Konj(a.I3[size_t(p)]);
                u = kWurzel3 * u;
            }
        }
        ok = faktorisiert && k < PowerOptionen.MaxIterNewtonRaphson;
    } catch (const std::bad_alloc&) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 18, "0");
    } catch (const std::exception&) {
        MeldungAusgeben("Exception: Newton_Raphson", kMeldungFehler, forms::Btn::OK, 0, 0, "");
    }
    GanzzahlFormat(k, 4, s.IterationsText);
    if (k >= PowerOptionen.MaxIterNewtonRaphson)
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 19, s.IterationsText);
    MeldungAusgeben("Newton_Raphson ", kMeldungInfo, 0, 0, 2, s.IterationsText);
    return ok;
}
