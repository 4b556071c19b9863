// Water, steam and carbon-dioxide properties of the solver stages beyond
// the saturation line of BerSteam.h: the short saturation formulas, the
// densities of superheated steam and of liquid water, the enthalpy of
// steam and the condensate a pipe forms. Temperatures in kelvin, pressures
// in bar (absolute), densities in kg/m3, enthalpies in kJ/kg. Out-of-range
// arguments give fixed boundary values; nothing fails.
#pragma once

// Saturation temperature and pressure of water, short formulas.
float bersatt0(float p);
float bersatp0(float T);
// Density of superheated steam (IAPWS-IF97 when the switch is on and the
// state lies above its lower bounds).
float berrhodampf(float T, float p);
// Density of liquid water, or of carbon dioxide when the CO2 content is
// positive.
float berrhowasser(float T, float p);
// Specific enthalpy of steam.
double berhdampf(float T, float p);
// Condensate flow of a pipe at T: flag 1 (text 15202, previous result) when
// the enthalpy difference is not positive, else 0.
float berkondrate(float T, float p, float unused1, float unused2, int& flag);
// Condensate flow of a pipe between two states.
float berkondbil(float T1, float T2, float p1, float p2, float z1, float z2, float G1, float G2,
                 float G3, int& flag);
