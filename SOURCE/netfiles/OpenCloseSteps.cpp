// The closing step of the network files: the log comment.
#include "SOURCE/netfiles/OpenCloseSteps.h"

#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"

int CloseNetworkFiles()
{
    if (gNetzMngr && gNetzMngr->mIsOpen && !gNetzMngr->IsReadOnly() && gOptn.ShowLogEntryDlog)
        AskNetLogComment();
    return 0;
}
