// The density grid of carbon dioxide: densities (kg/m3) and phase codes
// (1 gas, 2 liquid, 4 supercritical) over 201 pressures 0 .. 550 bar by
// 2.75 (rows) and 20 temperatures 228.15 .. 323.15 K by 5 (columns).
#pragma once

inline constexpr int kCO2GridRows = 201;
inline constexpr int kCO2GridCols = 20;
extern const double kCO2GridDensity[kCO2GridRows][kCO2GridCols];
extern const unsigned char kCO2GridPhase[kCO2GridRows][kCO2GridCols];
