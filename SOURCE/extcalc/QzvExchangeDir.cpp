// The exchange directory of the electrical program and the calculation
// kind read from the general parameters.
#include "SOURCE/extcalc/QzvExchangeDir.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/netmodel/NetzManager.h"

namespace {

std::filesystem::path& ExchangeDirSlot()
{
    static std::filesystem::path dir;
    return dir;
}

} // namespace

int QzvSetExchangeDir()
{
    ExchangeDirSlot() = gApplSetup.TEMPDir;
    return 0;
}

const std::filesystem::path& QzvExchangeDir()
{
    return ExchangeDirSlot();
}

int QzvIsShortCircuit()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return gen && gen->CALCSHORT == 1 ? 0 : 1;
}
