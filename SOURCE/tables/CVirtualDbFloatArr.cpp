// The single-float view of a field cache, for callers that hold float
// columns (results and parameters stored as TYPFLOAT).
#include "SOURCE/tables/CVirtualDb.h"

float* CVirtualDb::fCacheArr(CFldRef& Ref, int FirstIndex)
{
    return static_cast<float*>(CacheArr(Ref, TYPFLOAT, FirstIndex));
}
