// Region 5 of the water and steam formulation (steam from 1073.15 K to
// 2273.15 K up to 10 MPa) in the form of the first, 1997 release: τ = 1000 K/T,
// six ideal-gas terms and five residual terms over powers of π and τ. The
// coefficients of the 2007 revision (range up to 50 MPa) are deliberately not
// used: results must match the 1997 verification values.
#include "calc/CCALC/WsGasEquation.h"
#include "calc/CCALC/WsRegions.h"

namespace ws {
namespace {

// n° and J° of the ideal-gas part (the I column is unused).
constexpr Term kRegion5Ideal[] = {
    {0, 0, -13.179983674201},      {0, 1, 6.8540841634434},
    {0, -3, -0.024805148933466},   {0, -2, 0.36901534980333},
    {0, -1, -3.1161318213925},     {0, 2, -0.32961626538917},
};

// I, J, n of the residual part, 1997 release.
constexpr Term kRegion5Residual1997[] = {
    {1, 0, -0.12563183589592e-3},  {1, 1, 0.21774678714571e-2},
    {1, 3, -0.45942820899910e-2},  {2, 9, -0.39724828359569e-5},
    {3, 3, 0.12919228289784e-6},
};

constexpr GasEquation kRegion5{1000.0, 0.0, kRegion5Ideal, kRegion5Residual1997};

} // namespace

Props R5Props(double p, double T) { return GasEquationProps(kRegion5, p, T); }

double R5Volume(const double& p, const double& T) { return R5Props(p, T).v; }
double R5Enthalpy(const double& p, const double& T) { return R5Props(p, T).h; }
double R5Entropy(const double& p, const double& T) { return R5Props(p, T).s; }
double R5HeatCapacity(const double& p, const double& T) { return R5Props(p, T).cp; }
double R5SoundSpeed(const double& p, const double& T) { return R5Props(p, T).w; }

} // namespace ws
