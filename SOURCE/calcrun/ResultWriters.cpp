// The result writers' worker pool and its start.
#include "SOURCE/calcrun/ResultWriters.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

CMultiThreader gResultWriterPool;

int CountResultTypes()
{
    return int(ResultTypes().size());
}

int StartResultWriters(CMultiThreader& pool)
{
    // Each job is prepared at once, so that the result tables are open and
    // sized before the run; every type counts, prepared or not.
    int count = 0;
    for (uint16_t t : ResultTypes()) {
        CResultWriterThread job("", t);
        job.mOwner = &pool;
        (void)job.Prepare();
        ++count;
    }
    if (count < 1 || pool.Start(count) != 0) {
        TraceMsg(0, "StartResultWriters: the pool of %d result writers could not be started\n", count);
        return -1;
    }
    return 0;
}
