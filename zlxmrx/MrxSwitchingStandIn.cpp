// Transient gas simulation: a switching check that finds no change, so
// that the time loop links before its real check is joined to it.
#include "zlxmrx/MrxSwitching.h"

void SAENZU(const MrxData&, int32_t& IAEND, const SaenzuArgs&)
{
    IAEND = 0;
}
