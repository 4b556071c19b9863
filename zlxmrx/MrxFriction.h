// Transient gas simulation: the Darcy friction factor of a pipe from its
// flow (ALAM): laminar below a Reynolds number of 2320, two fixed-point
// steps of Colebrook-White from 4000, a straight line in between.
#pragma once

#include "zlxmrx/MrxData.h"

// Friction factor for the magnitude of a mass flow (kg/s), the inner
// diameter (m) and the roughness (m), with the gas viscosity ETA (Pa s).
float ALAM(const MrxData& d, float flow, float diameter, float roughness);
