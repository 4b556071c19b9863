// Predicates on a medium letter, each a fixed set of letters.
#include "SOURCE/netmodel/MediaPredicates.h"

#include <cstring>

namespace {

int IsOneOf(char Medium, const char* Letters)
{
    return Medium != 0 && std::strchr(Letters, Medium) ? 1 : 0;
}

} // namespace

int IsGasMedium(char Medium) { return IsOneOf(Medium, "AGIP"); }
int IsWaterMedium(char Medium) { return IsOneOf(Medium, "OQRW"); }
int IsThermalMedium(char Medium) { return IsOneOf(Medium, "CDFHT"); }
int IsSteamMedium(char Medium) { return IsOneOf(Medium, "DH"); }
int IsCoolingMedium(char Medium) { return IsOneOf(Medium, "CK"); }
int IsElectricMedium(char Medium) { return IsOneOf(Medium, "EV"); }
int IsSWMMMedium(char Medium) { return IsOneOf(Medium, "S"); }
int IsSEMedium(char Medium) { return IsOneOf(Medium, "AHKRT"); }
int IsOptimisationMedium(char Medium) { return IsOneOf(Medium, "OPV"); }
