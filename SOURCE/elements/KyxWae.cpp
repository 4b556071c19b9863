// Heat exchangers and condensate removers: the CONDIVERS value of the
// heat-exchanger table, and creation from the supply-side node.
#include "SOURCE/elements/LeiCreate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/tables/CFldRef.h"

#include <utility>

int CWaeObj::CondDivers()
{
    if (MngrIndex() != WAEMNGR) {
        AssertFailed("MngrIndex() == WAEMNGR", "KYXWAE", __LINE__);
        return 0;
    }
    static CFldRef condivers("CONDIVERS");
    return GetLogical(condivers) ? 1 : 0;
}

int CWaeObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                    int noSpread)
{
    // A heat exchanger always starts at its supply-side node.
    if (end && SupplyOf(end) == 1) {
        std::swap(start, end);
        std::swap(startPt, endPt);
    }
    return CStrObj::Create(start, end, startPt, endPt, noSpread);
}
