// The border job of one manager: each clone collects its slice, the
// master unites what the clones found.
#include "SOURCE/loadprof/BorderJobs.h"

void CGetBorderThread::Run()
{
    GetBorderSlice(this, mData, mMngrIndex, mFirst, mLast);
}

void CGetBorderThread::Merge(CZOLVEXThread* target)
{
    auto* master = dynamic_cast<CGetBorderThread*>(target);
    if (!master || !mData.found)
        return;
    if (master->mData.found)
        master->mData.border.Union(mData.border);
    else
        master->mData.border = mData.border;
    master->mData.found = 1;
}
