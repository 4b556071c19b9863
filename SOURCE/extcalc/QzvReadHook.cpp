// The read hook of the electrical program: the results of the calculation
// kind go into the open network and its styles show them. A result file
// that is missing or refused fails the hook, so that results of an earlier
// run are never taken for new ones.
#include "SOURCE/extcalc/ExtCalcHooks.h"

#include "SOURCE/extcalc/QzvResults.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/NetChangedState.h"

int32_t QzvReadResults()
{
    (void)LockHandles(0);
    QzvSetExchangeDir();
    const int rc = QzvIsShortCircuit() ? QzvReadShortData(QzvExchangeDir()) : QzvReadPower(QzvExchangeDir());
    (void)SetNetChangedState(0);
    (void)UnLockHandles(0);
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    return rc == 0 ? 0 : 1;
}
