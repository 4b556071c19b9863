// The result writers' worker pool and its start.
#include "SOURCE/calcrun/ResultWriters.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

CMultiThreader gResultWriterPool;

int CountResultTypes()
{
    int count = 0;
    if (!gElementMngr)
        return 0;
    for (int t = 1; t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t) && gElementMngr->Get(t)->mResultMngr != 0)
            ++count;
    return count;
}

int StartResultWriters(CMultiThreader& pool)
{
    const int count = CountResultTypes();
    if (count < 1 || pool.Start(count) != 0) {
        TraceMsg(0, "StartResultWriters: the pool of %d result writers could not be started\n", count);
        return -1;
    }
    return 0;
}
