// The results of houses and meters, before they are built.
#include "SOURCE/calcrun/HouseMeterResults.h"

#include "SOURCE/base/Trace.h"

void AssignHouseMeterResults()
{
    TraceMsg(0, "AssignHouseMeterResults: the results of houses and meters are not available in this build; "
                "none were assigned\n");
}
