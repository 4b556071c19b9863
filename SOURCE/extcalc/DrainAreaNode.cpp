#include "SOURCE/extcalc/DrainAreaNode.h"

#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"

int32_t DrainAreaNode(CGraficObjwDB& Area)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (gen && gen->USESWMM5) {
        const int32_t second = Area.GetLong(FLAFLDKNOTEN2NO);
        if (second != 0)
            return second;
    }
    return Area.GetLong(FLAFLDKNOTENNO);
}
