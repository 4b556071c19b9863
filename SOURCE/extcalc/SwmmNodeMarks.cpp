// The node marks both storm-water writers set before their inflow cards,
// and the Manning coefficient of the conduits' roughness.
#include "SOURCE/extcalc/DrainAreaNode.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmElements.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <cmath>

int32_t KnosWithFla = 0;

namespace {

// Manning's formula with the roughness height in m.
constexpr double kStricklerFactor = 25.7;

} // namespace

void MarkSWMMNodes()
{
    ForSwmmObjs(KNOMNGR, [](CGraficObjwDB& node) { node.mState &= ~(SWMM_MARK_DRAINAREA | SWMM_MARK_CONSUMER); });
    ForSwmmObjs(FLAMNGR, [](CGraficObjwDB& area) {
        if (CGraficObjwDB* node = epa::LiveObj(KNOMNGR, DrainAreaNode(area)))
            node->mState |= SWMM_MARK_DRAINAREA;
    });
    ForSwmmObjs(ABNMNGR, [](CGraficObjwDB& consumer) {
        auto* dep = dynamic_cast<CKnoDependentObj*>(&consumer);
        CKnoObj* node = dep && dep->mKnoLink.IsLinked() ? dep->KnoObj() : nullptr;
        if (node && node->ArrNo() > 0)
            node->mState |= SWMM_MARK_CONSUMER;
    });
    KnosWithFla = 0;
    ForSwmmObjs(KNOMNGR, [](CGraficObjwDB& node) { KnosWithFla += (node.mState & SWMM_MARK_DRAINAREA) ? 1 : 0; });
}

double RoughnessToManning(double k)
{
    if (k == 0)
        return 0;
    const double root = std::exp(std::log(k / 1000) / 6);
    // A negative height has no sixth root: NaN must never reach a file.
    if (!(root > 0)) {
        AssertFailed("d2", __FILE__, __LINE__);
        return 0;
    }
    return 1 / (kStricklerFactor / root);
}
