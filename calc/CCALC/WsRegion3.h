// Region 3 of the water and steam formulation (near-critical states above
// 623.15 K and above the boundary B23): the Helmholtz free energy equation in
// (v, T), and the iteration that finds v from (p, T). Internal units.
#pragma once

#include "calc/CCALC/WsConstants.h"

namespace ws {

// All five properties at (v [m³/kg], T [K]); the v member is v itself.
Props R3Props(double v, double T);

double R3Pressure(const double& v, const double& T);      // [MPa]
double R3Enthalpy(const double& v, const double& T);
double R3Entropy(const double& v, const double& T);
double R3HeatCapacity(const double& v, const double& T);
double R3SoundSpeed(const double& v, const double& T);
double R3GibbsEnergy(const double& v, const double& T);   // g = h − T s [kJ/kg]

// Specific volume of the region 3 state (p [MPa], T [K]); 0 when the density
// refinement fails. Keeps a one-entry cache per thread: a call within 1e-6
// of the previous call's (p, T) returns the previous volume.
double R3VolumePT(const double& p, const double& T);

// Start-value subregion 1 to 7 of (p, T): 1 liquid side, 4 vapour side below
// the critical pressure; 2, 3 and 5, 6 either side of the line
// pL(T) = pc + (T − Tc)/3.727888 above it; 7 above 40 MPa.
void R3Subregion(const double& p, const double& T, int& k);

// Approximate volume of the region 3 state (p, T) in subregion k by the
// region 3 backward equations v(p, T): within 0.1 % of the converged volume
// except within about 0.2 K and 0.1 MPa of the critical point (up to 1.4 %),
// where the refinement's secant leaves its bracket and still converges.
double R3StartVolume(const double& p, const double& T, const int& k);

// Density [kg/m³] with R3Pressure(1/ρ, T) = p, refined from ρ_start on a
// bracket of ±0.1 % that never straddles the critical density; 0 on failure.
double R3RefineDensity(const double& p, const double& T, const double& rhoStart,
                       const double& tol);

// R3Pressure(1/ρ, T) − p, the residual of the density refinement.
double R3PressureResidual(double rho, double T, double p);

} // namespace ws
