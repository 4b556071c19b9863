// Saturated states of water and steam in internal units: the auxiliary
// saturated densities and the two saturated densities above 623.15 K, where
// both phases lie in region 3.
#pragma once

namespace ws {

// Saturated liquid and vapour density [kg/m³] at T [K] by the auxiliary
// equations of the 1992 supplementary release on saturation properties.
double SatLiquidDensityAux(double T);
double SatVapourDensityAux(double T);

// Saturated vapour and liquid densities [kg/m³] of region 3 at the saturation
// temperature T [K] with its pressure p [MPa]. Within 1e-5 MPa of the critical
// pressure they are the auxiliary densities at SatTemperatureP(p), which is
// written to Tout; elsewhere they are refined on the region 3 equation and
// Tout = T. A density whose refinement failed is 0.
void SatDensitiesR3(double T, double p, double& rhoVap, double& rhoLiq, double& Tout);

} // namespace ws
