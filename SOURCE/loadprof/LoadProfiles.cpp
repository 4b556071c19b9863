// The load-profile services of an opened network. The profile tables are
// not part of the program yet: their reload writes one trace line and
// gives -1, so that no caller takes them as loaded.
#include "SOURCE/loadprof/LoadProfiles.h"

#include "SOURCE/base/Trace.h"

int ReloadGasLoadProfiles()
{
    TraceMsg(1, "ReloadGasLoadProfiles: the gas load profiles are not available; none are loaded\n");
    return -1;
}
