// The critical-pipe analysis's hook into each solver run.
#include "SOURCE/elemdlg/CriticalPipesCallback.h"

#include "SOURCE/calcctl/CalcBind.h"
#include "calc/CCALC/CalcData.h"

int32_t gCriticalPipeNo = 0;

namespace {

constexpr int16_t kLinkClosedBit = 0x1;

} // namespace

void CriticalPipesCalcCallback(CCalcData* Cd, int Phase)
{
    if (Phase != 0 || !Cd || !Cd->sni)
        return;
    // A number outside the run's links would write beside the array.
    if (gCriticalPipeNo < 1 || gCriticalPipeNo > Cd->lmax)
        return;
    Cd->sni[gCriticalPipeNo - 1] = int16_t(Cd->sni[gCriticalPipeNo - 1] | kLinkClosedBit);
}

void InstallCriticalPipesCallback()
{
    (void)SetCalcCallback(CriticalPipesCalcCallback);
}
