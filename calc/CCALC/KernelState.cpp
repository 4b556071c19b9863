// The reset of the state the kernel's stages keep between calculations.
#include "calc/CCALC/KernelState.h"

#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/Berker.h"

void ResetKernelState()
{
    ResetBerkerState();
    ResetDyQuaState();
    ResetTemperatureStageState();
}
