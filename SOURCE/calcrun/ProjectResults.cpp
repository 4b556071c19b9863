// The calculation's state and project results as the network elements
// read them. A project's results are the statistics its record keeps from
// the last calculation: the inflow (SUMZUFLUSS), the withdrawal (GESMENGE)
// and the violations of the lower and upper bounds (VIOLATX, both counts
// together).
#include "SOURCE/calcrun/ProjectResults.h"

#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstring>

int gQelaActive = 0;

int GetProjectCalcValue(int projectID, const char* fieldName, double* out)
{
    if (!out)
        return 0;
    *out = 0;
    if (!fieldName || !gNetzMngr || !gNetzMngr->Data() || projectID <= 0 || projectID > PRJ_MAXID)
        return 0;
    const CProjectRec* project = gNetzMngr->Data()->ProjectMap().FindID(uint16_t(projectID));
    if (!project)
        return 0;
    const CProjectResults& results = project->mResults;
    if (std::strcmp(fieldName, "SUMZUFLUSS") == 0)
        *out = results.mInflow;
    else if (std::strcmp(fieldName, "GESMENGE") == 0)
        *out = results.mOutflow;
    else if (std::strcmp(fieldName, "VIOLATX") == 0)
        *out = double(results.mBoundErrP) + double(results.mBoundErrX);
    else
        return 0;
    return 1;
}
