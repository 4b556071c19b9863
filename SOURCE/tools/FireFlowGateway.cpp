// The fire-flow job gateway as far as it is built: saving and restoring
// the general parameters around the run.
#include "SOURCE/tools/FireFlowGateway.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"

namespace {

int NotAvailable(const char* what)
{
    TraceMsg(0, "CFireFlowAllClusterJobGateway::%s: the fire-flow run is not available yet\n", what);
    return -1;
}

} // namespace

CFireFlowAllClusterJobGateway::CFireFlowAllClusterJobGateway(int Typ, int Mode)
    : COneTableObjectsClusterClient(Typ, Mode)
{
    if (gNetzMngr && gNetzMngr->GenData())
        mSavedParams = *gNetzMngr->GenData();
    if (Mode == 0)
        (void)CFireFlowAllClusterJobGateway::BeforFirstJob();
}

CFireFlowAllClusterJobGateway::~CFireFlowAllClusterJobGateway()
{
    (void)CFireFlowAllClusterJobGateway::AfterLastJob();
}

int CFireFlowAllClusterJobGateway::BeforFirstJob()
{
    return NotAvailable("BeforFirstJob");
}

int CFireFlowAllClusterJobGateway::AfterLastJob()
{
    if (!gNetzMngr || !gNetzMngr->GenData())
        return -1;
    *gNetzMngr->GenData() = mSavedParams;
    return 0;
}

int CFireFlowAllClusterJobGateway::PreCheck()
{
    return NotAvailable("PreCheck");
}

int CFireFlowAllClusterJobGateway::RunJobs()
{
    return NotAvailable("RunJobs");
}

int CFireFlowAllClusterJobGateway::ShowResults()
{
    return NotAvailable("ShowResults");
}
