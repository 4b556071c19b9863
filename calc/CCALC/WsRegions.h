// Explicit equations of the water and steam formulation: the Gibbs free
// energy equations of region 1 (compressed liquid), region 2 (steam) and
// region 5 (high-temperature steam, 1997 coefficients), the saturation line
// and the boundary B23 between regions 2 and 3. Internal units (MPa, K).
// No function checks its state against the range of its region.
#pragma once

#include "calc/CCALC/WsConstants.h"

namespace ws {

// All five properties at (p [MPa], T [K]) by the equation of one region.
Props R1Props(double p, double T);
Props R2Props(double p, double T);
Props R5Props(double p, double T);

double R1Volume(const double& p, const double& T);
double R1Enthalpy(const double& p, const double& T);
double R1Entropy(const double& p, const double& T);
double R1HeatCapacity(const double& p, const double& T);
double R1SoundSpeed(const double& p, const double& T);

double R2Volume(const double& p, const double& T);
double R2Enthalpy(const double& p, const double& T);
double R2Entropy(const double& p, const double& T);
double R2HeatCapacity(const double& p, const double& T);
double R2SoundSpeed(const double& p, const double& T);

double R5Volume(const double& p, const double& T);
double R5Enthalpy(const double& p, const double& T);
double R5Entropy(const double& p, const double& T);
double R5HeatCapacity(const double& p, const double& T);
double R5SoundSpeed(const double& p, const double& T);

// Saturation pressure [MPa] at T [K], and saturation temperature [K] at p [MPa].
double SatPressureT(const double& T);
double SatTemperatureP(const double& p);

// Boundary B23: pressure [MPa] at T [K], and temperature [K] at p [MPa].
double B23Pressure(const double& T);
double B23Temperature(const double& p);

} // namespace ws
