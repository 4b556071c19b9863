// The short circuit's equation core. The factorisation and substitution
// are those of the load flow's store (one elimination for both), reported
// here in the short circuit's own words.
#include "qzv32/calc/GS_Short.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"

#include <cmath>
#include <stdexcept>

std::vector<TKomplex> Ykk1Short, Ykk0Short, Uk1Short, Uk0Short;
std::vector<TZweigY> Yik1Short, Yik0Short;
int32_t NShort = 0, MShort = 0, MaxZwShort = 0, MDreieck1 = 0, MDreieck0 = 0;
int32_t FehlerknotenNr = 0;
float FehlerknotenUn = 0, Fehlerspannung = 0;
std::array<TKomplex, 3> Fehlerstroeme{};
bool NullsystemNoetig = false, Dreieck1OK = false, Dreieck0OK = false;
int32_t FehlerElementIndex = -1;
TShortOptionen ShortOptionen;

void ZweigEintragShort(int32_t i, int32_t k, int32_t& M, std::vector<TZweigY>& Liste, int32_t& e)
{
    ++MaxZwShort;
    int32_t o = 1;
    do {
        const TZweigY& z = Liste.at(size_t(o));
        if ((z.Zeile == i && z.Spalte == k) || (z.Zeile == k && z.Spalte == i)) {
            e = o;
            return;
        }
        ++o;
    } while (o <= M);
    if (M >= kMaxZweige)
        throw std::out_of_range("more than 45000 branch entries");
    e = ++M;
}

namespace {

void Spur(uint8_t nr, std::string_view text)
{
    MeldungAusgeben(text, kMeldungInfo, 0, 0, nr, "");
}

void Ausnahme(std::string_view text)
{
    MeldungAusgeben(text, kMeldungFehler, forms::Btn::OK, 0, 0, "");
}

} // namespace

bool Short::Dreiecksform(int32_t& Eintraege, int32_t m, int32_t n,
                         std::vector<TKomplex>& Diagonale, std::vector<TZweigY>& Liste)
{
    Spur(1, "Short:Dreiecksform ");
    try {
        DreiecksformRechnen(Eintraege, m, Diagonale, Liste, n);
    } catch (const std::exception&) {
        Eintraege = 0;
        Ausnahme("Exception Short:Dreiecksform ");
        return false;
    }
    Spur(2, "Short:Dreiecksform ");
    return true;
}

bool Short::Ab_Und_Auf(int32_t n, int32_t Eintraege, const std::vector<TZweigY>& Liste,
                       std::vector<TKomplex>& x, const std::vector<TKomplex>& Diagonale)
{
    Spur(1, "Short:Ab_Und_Auf ");
    try {
        SubstitutionRechnen(Eintraege, x, Diagonale, Liste);
        DiagonaleTeilen(n, x, Diagonale);
    } catch (const std::exception&) {
        Ausnahme("Exception Short: Ab_Und_Auf");
        return false;
    }
    Spur(2, "Short:Ab_Und_Auf ");
    return true;
}

std::array<TKomplex, 3> SymmKomponenten(const TKomplex& X1, const TKomplex& X2, const TKomplex& X0)
{
    const TKomplex a{-0.5L, Wurzel3 / 2}, a2{-0.5L, -Wurzel3 / 2};
    return {X1 + X2 + X0, a2 * X1 + a * X2 + X0, a * X1 + a2 * X2 + X0};
}

long double RXVerhaeltnis(const TKomplex& I)
{
    return std::fabs(I.im) > NullSchwelleAnzeige ? std::fabs(I.re / I.im) : 16.0L;
}

namespace {

long double Formel(long double r)
{
    return (1.02L + 0.98L * std::exp(-3 * r)) * ip_mit_Sicherheit;
}

} // namespace

long double KappaZweig(const TKomplex& I, long double Un)
{
    const long double r = RXVerhaeltnis(I);
    long double k = r > 15 ? 1.02L : r > NullSchwelleAnzeige ? Formel(r) : 2.0L;
    if (k > 2)
        k = 2;
    if (k > 1.8L && Un <= 1)
        k = 1.8L;
    return k;
}

long double KappaKnoten(long double r, long double Un)
{
    long double k = r > 15 ? 1.02L : r > 1e-8L ? Formel(r) : 2.0L;
    if (k > 2)
        k = 2;
    if (k > 1.8L && Un < 1)
        k = 1.8L;
    return k;
}
