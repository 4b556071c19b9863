// The fields and page count of a field group of the network-parameter
// pages.
#include "SOURCE/elemdlg/NParmGroup.h"

int CNParmGroup::PageCount() const
{
    const int64_t Pages = (int64_t(mCount) + NPARM_FLDSPERPAGE - 1) / NPARM_FLDSPERPAGE;
    return Pages < 1 ? 1 : int(Pages);
}

void CNParmGroup::Add(int16_t fld)
{
    mFlds.push_back(fld);
    mCount = int32_t(mFlds.size());
}

void CNParmGroup::Clear()
{
    mFlds.clear();
    mCount = 0;
    mPage = 0;
    mGroupNo = 0;
}
