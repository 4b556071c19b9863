// The walk over the elements of one type that the storm-water check and
// the node marks share.
#pragma once

#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <cstdint>

// Calls Visit with every object of the manager that is not deleted, in
// manager order.
template <class Visit>
void ForSwmmObjs(uint16_t Mngr, Visit&& VisitObj)
{
    const int32_t count = epa::CountOf(Mngr);
    for (int32_t n = 1; n <= count; ++n)
        if (CGraficObjwDB* obj = epa::LiveObj(Mngr, n))
            VisitObj(*obj);
}
