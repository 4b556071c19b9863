// The sparse LU factorisation of the Newton-Raphson Jacobian with KLU: the
// diagonal and the records become one compressed-column matrix (entries of
// the same place added), KLU orders it by its own fill-reducing ordering
// and factorises it with partial pivoting; the substitution solves in
// place. Storage grows with the network; nothing has a fixed capacity.
#include "qzv32/calc/NewtonRaphson.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"

#include <klu.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

struct TNRFaktoren::Impl {
    klu_common common{};
    klu_symbolic* symbolic = nullptr;
    klu_numeric* numeric = nullptr;
    int n = 0;
    std::vector<int> ap, ai;
    std::vector<double> ax;

    Impl() { klu_defaults(&common); }
    ~Impl() { Freigeben(); }
    void Freigeben()
    {
        if (numeric)
            klu_free_numeric(&numeric, &common);
        if (symbolic)
            klu_free_symbolic(&symbolic, &common);
    }
    // The matrix in compressed columns, 0-based, entries of one place added.
    void Aufbauen(int32_t groesse, int32_t r, const std::vector<double>& d, const std::vector<TNRSatz>& saetze)
    {
        std::vector<std::tuple<int, int, double>> eintraege; // column, row, value
        eintraege.reserve(size_t(groesse) + 2 * size_t(r));
        for (int32_t u = 1; u <= groesse; ++u)
            eintraege.emplace_back(u - 1, u - 1, d.at(size_t(u)));
        for (int32_t j = 1; j <= r; ++j) {
            const TNRSatz& s = saetze.at(size_t(j));
            if (s.Zeile < 1 || s.Spalte < 1 || s.Zeile > groesse || s.Spalte > groesse || s.Zeile == s.Spalte)
                throw std::out_of_range("record outside the matrix");
            eintraege.emplace_back(s.Spalte - 1, s.Zeile - 1, s.Oben);
            eintraege.emplace_back(s.Zeile - 1, s.Spalte - 1, s.Unten);
        }
        std::sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        n = groesse;
        ap.assign(size_t(n) + 1, 0);
        ai.clear();
        ax.clear();
        for (const auto& [spalte, zeile, wert] : eintraege) {
            if (!std::isfinite(wert))
                throw std::domain_error("entry not finite");
            if (!ai.empty() && ap[size_t(spalte) + 1] > 0 && ai.back() == zeile) {
                ax.back() += wert;
                continue;
            }
            ai.push_back(zeile);
            ax.push_back(wert);
            ++ap[size_t(spalte) + 1];
        }
        for (int k = 0; k < n; ++k)
            ap[size_t(k) + 1] += ap[size_t(k)];
    }
};

TNRFaktoren::TNRFaktoren() : mImpl(std::make_unique<Impl>()) {}

TNRFaktoren::~TNRFaktoren() = default;

bool TNRFaktoren::Faktorisieren(int32_t n, int32_t r, const std::vector<double>& d,
                                const std::vector<TNRSatz>& Saetze, int32_t& Anzahl)
{
    auto& m = *mImpl;
    try {
        if (n < 1 || size_t(n) >= d.size() || size_t(r) >= Saetze.size())
            throw std::out_of_range("Jacobian beyond the working storage");
        const std::vector<int> altAp = m.ap, altAi = m.ai;
        m.Aufbauen(n, r, d, Saetze);
        // The pattern stays from one iteration to the next: its ordering is
        // found once.
        if (!m.symbolic || m.ap != altAp || m.ai != altAi) {
            m.Freigeben();
            m.symbolic = klu_analyze(n, m.ap.data(), m.ai.data(), &m.common);
            if (!m.symbolic)
                throw std::runtime_error("ordering failed");
        } else if (m.numeric) {
            klu_free_numeric(&m.numeric, &m.common);
        }
        m.numeric = klu_factor(m.ap.data(), m.ai.data(), m.ax.data(), m.symbolic, &m.common);
        if (!m.numeric || m.common.status != KLU_OK)
            throw std::domain_error("singular Jacobian");
        // The factor's entries off the diagonal, counted in pairs as the
        // Jacobian's records are.
        Anzahl = int32_t((m.numeric->lnz + m.numeric->unz - 2 * n + 1) / 2);
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        m.Freigeben();
        MeldungAusgeben("EXeption: UnsDreiecksform", kMeldungFehler, forms::Btn::OK, 0, 0, "");
        return false;
    }
}

void TNRFaktoren::Loesen(std::vector<double>& x) const
{
    auto& m = *mImpl;
    if (!m.numeric || size_t(m.n) >= x.size())
        throw std::domain_error("no factors to solve with");
    if (!klu_solve(m.symbolic, m.numeric, m.n, 1, x.data() + 1, &m.common))
        throw std::domain_error("substitution failed");
}
