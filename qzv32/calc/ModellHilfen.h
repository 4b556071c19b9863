// Checks shared by the load-flow and short-circuit element models: the 20 %
// rule between an element's voltage and its node's, the square root that
// refuses a negative argument, and the transformer models' trace line.
#pragma once

#include <cmath>
#include <stdexcept>

// u differs from the node's nominal voltage un by more than 20 %.
inline bool SpannungWeichtAb(long double u, long double un)
{
    return std::fabs(1 - u / un) > 0.2L;
}

// The square root; a negative or non-finite argument (inconsistent type
// data) throws std::domain_error, which the drivers report numerically.
inline long double WurzelPruefen(long double x)
{
    if (x < 0 || !std::isfinite(x))
        throw std::domain_error("square root of a negative value");
    return std::sqrt(x);
}

inline constexpr const char* kTrafoModellHinweis =
    "Modell wird f\xFCr UnAk=UrOS berechnet, ist UnAK=UrEK werden die Querglieder getauscht";
