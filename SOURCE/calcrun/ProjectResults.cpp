// The calculation's state and project results as the network elements
// read them. No calculation stores project results yet, so every project
// is without a value: the answer says so instead of making one up.
#include "SOURCE/calcrun/ProjectResults.h"

#include "SOURCE/base/Trace.h"

#include <cstring>

int gQelaRunning = 0;

int GetProjectResult(const char* projectID, const char* fieldName, double* out)
{
    if (out)
        *out = 0;
    const bool known = fieldName && (std::strcmp(fieldName, "SUMZUFLUSS") == 0 ||
                                     std::strcmp(fieldName, "GESMENGE") == 0 || std::strcmp(fieldName, "VIOLATX") == 0);
    TraceMsg(0, "GetProjectResult: %s of project %s %s\n", fieldName ? fieldName : "(none)",
             projectID ? projectID : "(none)", known ? "not computed yet" : "is no project result");
    return -1;
}
