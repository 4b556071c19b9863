// Network name file and recovery copy. Neither can be written before the
// network files and tables are part of the program: both say so in the
// trace file and give -1 (the name file always, the recovery copy while a network is
// open).
#include "SOURCE/netfiles/NetRecovery.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"

int WriteNetNameFile()
{
    TraceMsg(0, "*** NETNAME.TXT not written: the network's file names are not known to this build\n");
    return -1;
}

int SaveNetworkRecoveryCopy()
{
    if (!IsNetworkOpen()) {
        TraceMsg(0, "*** No network open: no recovery copy needed\n");
        return 0;
    }
    TraceMsg(0, "*** Recovery copy of network \"%s\" NOT written: the tables cannot be saved by this build\n",
             gNetzMngr->NetName());
    return -1;
}
