// The job gateway of the fire-flow analysis over all objects of a type:
// it keeps the network's general parameters as they were when it was built
// and puts them back after the last job, also when it is destroyed. The
// preparation of the run and the fire-flow jobs themselves are not
// available yet: they say so and fail.
#pragma once

#include "SOURCE/calcrun/ClusterClient.h"
#include "SOURCE/netmodel/GenFileParams.h"

class CFireFlowAllClusterJobGateway : public COneTableObjectsClusterClient {
public:
    // Typ: the objects of the jobs (32 hydrants, 8 houses); Mode 0 prepares
    // the run at once.
    CFireFlowAllClusterJobGateway(int Typ, int Mode);
    ~CFireFlowAllClusterJobGateway() override;

    int BeforFirstJob() override;
    // Restores the general parameters saved at construction; 0, or -1 when
    // there is no network manager to restore them into.
    int AfterLastJob() override;
    int PreCheck() override;
    int RunJobs() override;
    int ShowResults() override;

    const GenFileParams& SavedParams() const { return mSavedParams; }

private:
    GenFileParams mSavedParams;
};
