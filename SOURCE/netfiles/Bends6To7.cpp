// Version-6 bend nodes into curve points.
#include "SOURCE/netfiles/Bends6To7.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/MigrateCommon.h"

int Migrate6To7Bends()
{
    if (!SixTo7Run())
        return 0;
    TraceMsg(0, "Migrate6To7Bends: the bend conversion is not available yet\n");
    return -1;
}
