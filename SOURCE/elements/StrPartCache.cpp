// The shared part geometry of links and its reset.
#include "SOURCE/elements/StrPartCache.h"

CStrPartCache gStrPartCache;

void ResetStrPartCache()
{
    gStrPartCache.mStr = nullptr;
}
