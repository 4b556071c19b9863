// The common form of the steam equations of regions 2 and 5: a dimensionless
// Gibbs free energy γ = γ° + γr, with the ideal-gas part
// γ° = ln π + Σ n° τ^J° and the residual part γr = Σ n π^I (τ − τ0)^J, where
// π = p/1 MPa and τ = T*/T.
#pragma once

#include <span>

#include "calc/CCALC/WsConstants.h"

namespace ws {

struct GasEquation {
    double Tstar;                    // reducing temperature [K]: τ = T*/T
    double tauShift;                 // τ0 of the residual sums
    std::span<const Term> ideal;     // n°, J° of the ideal-gas part (I unused)
    std::span<const Term> residual;  // n, I, J of the residual part
};

// All five properties at (p [MPa], T [K]) by the equation `eq`.
Props GasEquationProps(const GasEquation& eq, double p, double T);

} // namespace ws
