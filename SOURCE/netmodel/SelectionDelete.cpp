// Deleting the network's selection, managers from the highest index down.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/netmodel/SelectionMngrs.h"

void CNetzManager::DeleteSelected()
{
    mDeleting = 1;
    for (int i = mMaxObj; i >= 1; --i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (mngr && !IsPointSrvrMngr(mngr) && mngr->SelectCount() > 0)
            mngr->DeleteSelected();
    }
    mDeleting = 0;
    UpdateSelection();
}
