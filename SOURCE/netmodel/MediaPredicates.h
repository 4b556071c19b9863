// Predicates on a medium letter: the families of media a network can be
// calculated for (gas, water, thermal, steam, cooling, electric, storm
// water, state estimation, optimisation), the base letter of a family and
// the element types that do not exist in a medium. Each predicate gives 1
// or 0.
#pragma once

#include <cstdint>

int IsGasMedium(char Medium);
int IsWaterMedium(char Medium);
int IsThermalMedium(char Medium);
int IsSteamMedium(char Medium);
int IsCoolingMedium(char Medium);
int IsElectricMedium(char Medium);
int IsSWMMMedium(char Medium);
int IsSEMedium(char Medium);
int IsOptimisationMedium(char Medium);

// The family's base letter: W for water media, else G for gas, D for
// steam, C for cooling, F for thermal; any other letter itself.
char BaseMedium(char Medium);

// 1 when element type Typ does not exist in networks of the medium.
int IsTypeUnusedInMedium(uint16_t Typ, char Medium);
// The same for the medium of the open network; 1 without one.
int IsTypeUnusedInNetwork(uint16_t Typ);
// 1 when element type Typ exists for the medium of the open network;
// 1 without one.
int IsTypeForMedium(int Typ);
