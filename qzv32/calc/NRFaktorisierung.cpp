// Sparse unsymmetric elimination of the Newton-Raphson Jacobian: the pivot
// is the unknown of smallest degree (ties to the lower number), its records
// move in front of the live ones in elimination order, the fill-ins of
// every pair of its neighbours are appended and merged with the live
// records of the same pair. The substitution replays the records forward,
// backward in reverse, then divides by the pivots.
#include "qzv32/calc/NewtonRaphson.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int32_t kEliminiert = 2000;

struct Elimination {
    std::vector<double>& d;
    std::vector<TNRSatz>& satz;
    int32_t n;
    std::vector<int32_t> grad;
    std::vector<bool> fertig;
    std::vector<double> oben, unten; // a_pq and a_qp of the pivot's neighbours q
    std::vector<int32_t> nachbarn;
    int32_t erster = 1, naechster = 1;

    TNRSatz& Satz(int32_t i) { return satz.at(size_t(i)); }

    static void Drehen(TNRSatz& s)
    {
        std::swap(s.Zeile, s.Spalte);
        std::swap(s.Oben, s.Unten);
    }

    int32_t Pivot() const
    {
        int32_t p = 0;
        for (int32_t u = 1; u <= n; ++u)
            if (!fertig[size_t(u)] && (p == 0 || grad[size_t(u)] < grad[size_t(p)]))
                p = u;
        return p;
    }

    // Moves the c records of p in front of the live ones, turned to row p.
    void ZeileHolen(int32_t p, int32_t c)
    {
        nachbarn.clear();
        for (int32_t j = erster; j < naechster && int32_t(nachbarn.size()) < c; ++j) {
            TNRSatz& s = Satz(j);
            if (s.Zeile != p && s.Spalte != p)
                continue;
            if (s.Spalte == p)
                Drehen(s);
            const int32_t q = s.Spalte;
            oben.at(size_t(q)) = s.Oben;
            unten.at(size_t(q)) = s.Unten;
            grad.at(size_t(q)) += c - 2;
            nachbarn.push_back(q);
            std::swap(Satz(erster), Satz(j));
            ++erster;
        }
        if (int32_t(nachbarn.size()) != c)
            throw std::logic_error("degree and records disagree");
        std::sort(nachbarn.begin(), nachbarn.end());
    }

    // Fill-ins of every pair of neighbours, merged with the live records of
    // the same pair. False when they would pass the capacity.
    bool Auffuellen(int32_t p)
    {
        const int32_t c = int32_t(nachbarn.size());
        if (naechster + c * (c - 1) / 2 > kMaxSaetzeNR) {
            InfoAusgeben("Fehler   Speicherplatz\xFC" "berschreitung bei geordneter Elimination");
            return false;
        }
        const double dp = d[size_t(p)];
        int32_t ende = naechster;
        for (size_t i = 0; i < nachbarn.size(); ++i)
            for (size_t j = i + 1; j < nachbarn.size(); ++j) {
                const auto s = size_t(nachbarn[i]), t = size_t(nachbarn[j]);
                Satz(ende++) = {int32_t(s), int32_t(t), -unten[s] * oben[t] / dp,
                                -unten[t] * oben[s] / dp};
            }
        for (int32_t k = erster; k < naechster && ende > naechster; ++k) {
            TNRSatz& alt = Satz(k);
            for (int32_t f = naechster; f < ende; ++f) {
                TNRSatz& neu = Satz(f);
                if (neu.Zeile != alt.Zeile || neu.Spalte != alt.Spalte)
                    continue;
                alt.Oben += neu.Oben;
                alt.Unten += neu.Unten;
                --grad.at(size_t(alt.Zeile));
                --grad.at(size_t(alt.Spalte));
                neu = Satz(--ende);
                break;
            }
        }
        naechster = ende;
        return true;
    }

    bool Schritt()
    {
        const int32_t p = Pivot();
        const int32_t c = grad[size_t(p)];
        if (c > 0) {
            const double dp = d.at(size_t(p));
            if (dp == 0 || !std::isfinite(dp))
                throw std::domain_error("zero pivot");
            ZeileHolen(p, c);
            for (int32_t q : nachbarn) {
                d.at(size_t(q)) -= oben[size_t(q)] * unten[size_t(q)] / dp;
                if (!std::isfinite(d[size_t(q)]))
                    throw std::domain_error("overflow");
            }
            if (c > 1 && !Auffuellen(p))
                return false;
        }
        grad[size_t(p)] += kEliminiert;
        fertig[size_t(p)] = true;
        return true;
    }
};

} // namespace

bool UnsDreiecksform(int32_t n, int32_t r, std::vector<double>& d, std::vector<TNRSatz>& Saetze,
                     int32_t& Anzahl)
{
    try {
        if (n < 1 || n > 2 * kMaxKnotenNR || r > kMaxSaetzeNR || size_t(n) >= d.size()
            || size_t(kMaxSaetzeNR) >= Saetze.size())
            throw std::out_of_range("Jacobian beyond the working storage");
        Elimination e{d, Saetze, n, std::vector<int32_t>(size_t(n) + 1, 0),
                      std::vector<bool>(size_t(n) + 1, false), std::vector<double>(size_t(n) + 1),
                      std::vector<double>(size_t(n) + 1), {}};
        for (int32_t j = 1; j <= r; ++j) {
            TNRSatz& s = e.Satz(j);
            if (s.Zeile < 1 || s.Spalte < 1 || s.Zeile > n || s.Spalte > n || s.Zeile == s.Spalte)
                throw std::out_of_range("record outside the matrix");
            if (s.Spalte < s.Zeile)
                Elimination::Drehen(s);
            ++e.grad[size_t(s.Zeile)];
            ++e.grad[size_t(s.Spalte)];
        }
        e.naechster = r + 1;
        for (int32_t schritt = 0; schritt < n; ++schritt)
            if (!e.Schritt())
                return false;
        Anzahl = e.naechster - 1;
        return true;
    } catch (const std::exception&) {
        MeldungAusgeben("EXeption: UnsDreiecksform", kMeldungFehler, forms::Btn::OK, 0, 0, "");
        return false;
    }
}

void UnsAbUndAuf(int32_t n, int32_t Anzahl, const std::vector<double>& d,
                 const std::vector<TNRSatz>& Saetze, std::vector<double>& x)
{
    auto pivot = [&](int32_t u) {
        const double p = d.at(size_t(u));
        if (p == 0)
            throw std::domain_error("zero pivot in the substitution");
        return p;
    };
    for (int32_t k = 1; k <= Anzahl; ++k) {
        const TNRSatz& s = Saetze.at(size_t(k));
        x.at(size_t(s.Spalte)) -= s.Unten / pivot(s.Zeile) * x.at(size_t(s.Zeile));
    }
    for (int32_t k = Anzahl; k >= 1; --k) {
        const TNRSatz& s = Saetze.at(size_t(k));
        x.at(size_t(s.Zeile)) -= s.Oben / pivot(s.Spalte) * x.at(size_t(s.Spalte));
    }
    for (int32_t u = 1; u <= n; ++u)
        x.at(size_t(u)) /= pivot(u);
}
