// Predicates on a medium letter: the families of media a network can be
// calculated for (gas, water, thermal, steam, cooling, electric, storm
// water, state estimation, optimisation). Each gives 1 or 0.
#pragma once

int IsGasMedium(char Medium);
int IsWaterMedium(char Medium);
int IsThermalMedium(char Medium);
int IsSteamMedium(char Medium);
int IsCoolingMedium(char Medium);
int IsElectricMedium(char Medium);
int IsSWMMMedium(char Medium);
int IsSEMedium(char Medium);
int IsOptimisationMedium(char Medium);
