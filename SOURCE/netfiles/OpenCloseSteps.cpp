// Steps of the network files run at open and close: the heat-exchanger
// migration is not available yet and says so instead of pretending; the
// closing step offers the log comment.
#include "SOURCE/netfiles/OpenCloseSteps.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"

int MigrateHeatExchangers()
{
    TraceMsg(1, "MigrateHeatExchangers: the heat exchangers are not migrated: the migration is not available yet\n");
    return -1;
}

int CloseNetworkFiles()
{
    if (gNetzMngr && gNetzMngr->mIsOpen && !gNetzMngr->IsReadOnly() && gOptn.ShowLogEntryDlog)
        AskNetLogComment();
    return 0;
}
