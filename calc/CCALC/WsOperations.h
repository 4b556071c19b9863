// Region selection and dispatch of the water and steam library, in internal
// units (p in MPa, T in K, h in kJ/kg, s in kJ/(kg K)). Region codes: 0 out of
// range, 1, 2, 3, 5 the regions of the formulation, 9 wet steam.
#pragma once

#include "calc/CCALC/WsConstants.h"

namespace ws {

// Region of (p, T): 0, 1, 2, 3 or 5. One-entry cache per thread.
void RegionPT(const double& p, const double& T, int& code);

// Properties at (p, T) by the equation of region `code`; a code of 0 is
// first replaced by RegionPT. Any other code, and a region 3 state whose
// density iteration failed, give 0.
Props PropsByRegion(const double& p, const double& T, int& code);
double VolumeByRegion(const double& p, const double& T, int& code);
double EnthalpyByRegion(const double& p, const double& T, int& code);
double EntropyByRegion(const double& p, const double& T, int& code);
double HeatCapacityByRegion(const double& p, const double& T, int& code);
double SoundSpeedByRegion(const double& p, const double& T, int& code);

// Region of (p, s) and of (p, h): 0, 1, 2, 3, 5 or 9. One-entry cache each.
void RegionPS(const double& p, const double& s, int& code);
void RegionPH(const double& p, const double& h, int& code);

// Temperature [K] of (p, s) or (p, h) in region `code` (0: found first);
// 0 for an unknown code or a failed region 3 iteration.
double TemperatureByRegionPS(const double& p, const double& s, int& code);
double TemperatureByRegionPH(const double& p, const double& h, int& code);

} // namespace ws
