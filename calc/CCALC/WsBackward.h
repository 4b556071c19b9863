// Temperature [K] of a state from pressure [MPa] and enthalpy [kJ/kg] or
// entropy [kJ/(kg K)], region by region. Regions 1 and 2 by the explicit
// backward equations of the formulation, regions 3 and 5 by the root finder
// on the basic equations. No function checks that the state lies in its region.
#pragma once

namespace ws {

double R1TemperaturePH(const double& p, const double& h);
double R1TemperaturePS(const double& p, const double& s);
double R2TemperaturePH(const double& p, const double& h);
double R2TemperaturePS(const double& p, const double& s);

// Region 3: 0 when the iteration fails.
double R3TemperaturePH(const double& p, const double& h);
double R3TemperaturePS(const double& p, const double& s);

// Region 5: the last point of the iteration, converged or not.
double R5TemperaturePH(const double& p, const double& h);
double R5TemperaturePS(const double& p, const double& s);

// Region 3 start temperatures (fits near the critical point) and the
// bracketed iterations from them.
double R3StartTemperaturePH(double p, double h);
double R3StartTemperaturePS(double p, double s);
double R3SolveTemperaturePH(double p, double h, double T0);
double R3SolveTemperaturePS(double p, double s, double T0);

// Residuals of the iterations: property at (p, T) less its target.
double R3EnthalpyResidual(double T, double p, double h);
double R3EntropyResidual(double T, double p, double s);
double R5EnthalpyResidual(double T, double p, double h);
double R5EntropyResidual(double T, double p, double s);

} // namespace ws
