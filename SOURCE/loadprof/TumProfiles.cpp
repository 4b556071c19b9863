// The gas load-profile tables as far as they are read.
#include "SOURCE/loadprof/TumProfiles.h"

#include "SOURCE/base/Trace.h"

int ReadTumProfiles()
{
    TraceMsg(1, "ReadTumProfiles: the gas load-profile tables are not read: not available yet\n");
    return -1;
}
