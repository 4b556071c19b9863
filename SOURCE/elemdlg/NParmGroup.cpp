// The page count of a field group of the network-parameter pages.
#include "SOURCE/elemdlg/NParmGroup.h"

int CNParmGroup::PageCount() const
{
    const int64_t Pages = (int64_t(mCount) + NPARM_FLDSPERPAGE - 1) / NPARM_FLDSPERPAGE;
    return Pages < 1 ? 1 : int(Pages);
}
