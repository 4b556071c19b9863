// Predicates on a medium letter, each a fixed set of letters, and the
// element types that a medium leaves out.
#include "SOURCE/netmodel/MediaPredicates.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

int IsOneOf(char Medium, const char* Letters)
{
    return Medium != 0 && std::strchr(Letters, Medium) ? 1 : 0;
}

bool IsAny(uint16_t Typ, std::initializer_list<uint16_t> Types)
{
    return std::find(Types.begin(), Types.end(), Typ) != Types.end();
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

char BaseMedium(char Medium)
{
    if (IsWaterMedium(Medium))
        return 'W';
    if (IsGasMedium(Medium))
        return 'G';
    if (IsSteamMedium(Medium))
        return 'D';
    if (IsCoolingMedium(Medium))
        return 'C';
    if (IsThermalMedium(Medium))
        return 'F';
    return Medium;
}

int IsTypeUnusedInMedium(uint16_t Typ, char Medium)
{
    const bool Electric = IsElectricMedium(Medium);
    const bool Thermal = IsThermalMedium(Medium);
    const bool Water = IsWaterMedium(Medium);
    const bool Swmm = IsSWMMMedium(Medium);
    const bool Unused =
        (!Electric && IsAny(Typ, {TRAFOMNGR, DYNAMOMNGR, INFLOWMNGR, DROSSMNGR, ASYNCMMNGR})) ||
        (Electric && IsAny(Typ, {PUMMNGR, VENMNGR, REGMNGR, RUCKMNGR, HPIPEVALVEMNGR, SUPPORTMNGR, CHARTMNGR,
                                 REGKLAPMNGR, KKSENGINEMNGR})) ||
        (!Thermal && IsAny(Typ, {WAEMNGR, HEATGENERATORMNGR, CONDENSREMOVERMNGR, SUPERHEATERMNGR})) ||
        (Thermal && IsAny(Typ, {PIPECONMNGR, HKNOMNGR, HLEIMNGR})) || (!Water && !Swmm && Typ == BEHMNGR) ||
        (!Water && IsAny(Typ, {HYDMNGR, RESERVOIR2PMNGR, WELLMNGR, WPROBEMNGR, WCHLORMNGR, WCALZITMNGR})) ||
        (!Swmm && IsAny(Typ, {OUTLETMNGR, WEIRMNGR, FLAMNGR, SWMM_RAINGAGE_MNGR})) ||
        (Swmm && IsAny(Typ, {REGMNGR, HYSMNGR, PIPECONMNGR, HKNOMNGR, HLEIMNGR, CONSRESULTSMNGR, BEHRESULTSMNGR,
                             REGKLAPMNGR, KKSENGINEMNGR})) ||
        (!IsOptimisationMedium(Medium) && Typ == TEXTFILEMNGR) || (!IsSEMedium(Medium) && Typ == RESFLDMNGR) ||
        Typ == WELLMNGR;
    return Unused ? 1 : 0;
}

int IsTypeUnusedInNetwork(uint16_t Typ)
{
    return IsNetworkOpen() ? IsTypeUnusedInMedium(Typ, gNetzMngr->Medium()) : 1;
}

int IsTypeForMedium(int Typ)
{
    return IsNetworkOpen() ? !IsTypeUnusedInMedium(uint16_t(Typ), gNetzMngr->Medium()) : 1;
}
