// Saturation line of water and the ambient pressure at a height, as the
// solver stages use them: temperatures in kelvin, pressures in bar
// (absolute), heights in metres. The arguments and results are 32-bit
// floats, the arithmetic is done in doubles. Out-of-range arguments give
// fixed boundary values; nothing fails.
#pragma once

// Saturation pressure of water at T: 0.0001 at or below 273.15 K, 221.28706
// at or above 647.3 K, else the vapour-pressure correlation of the solver.
float bersatp(float T);
// Saturation temperature of water at p: 273.15 for p <= 1e-7, 647.3 above
// 221.287 bar, else a start value refined by two secant steps on bersatp.
float bersatt(float p);
// Ambient pressure at height h from the reference pressure patm and the
// ambient temperature tu of the shared cells (tu 0 is taken as 273.15 K).
float AtmPressAtHeight(float h);
