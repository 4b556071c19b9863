// Constants of the water and steam formulation and the result record shared
// by its equations. Internal units throughout: p in MPa, T in K, v in m³/kg,
// h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

namespace ws {

inline constexpr double kTc = 647.096;    // critical temperature [K]
inline constexpr double kPc = 22.064;     // critical pressure [MPa]
inline constexpr double kRhoc = 322.0;    // critical density [kg/m³]
inline constexpr double kR = 0.461526;    // specific gas constant [kJ/(kg K)]

// Saturation pressure at 623.15 K [MPa]: the value of SatPressureT there,
// where regions 1, 2 and 3 meet.
inline constexpr double kP623 = 16.529164252604478;

// Region codes. Region 4 (the saturation line) is never a code; wet steam
// is found only from (p, s) and (p, h).
inline constexpr int kOutOfRange = 0;
inline constexpr int kWetSteam = 9;

// The five properties an equation of state yields at one state.
struct Props {
    double v = 0;   // specific volume [m³/kg]
    double h = 0;   // specific enthalpy [kJ/kg]
    double s = 0;   // specific entropy [kJ/(kg K)]
    double cp = 0;  // isobaric heat capacity [kJ/(kg K)]
    double w = 0;   // speed of sound [m/s]
};

// A term n·x^I·y^J of the formulation's power sums.
struct Term {
    double I;
    double J;
    double n;
};

// 1/x, or 0 where x is 0 (the library's value for "no result").
inline double Reciprocal(double x) { return x == 0 ? 0.0 : 1.0 / x; }

} // namespace ws
