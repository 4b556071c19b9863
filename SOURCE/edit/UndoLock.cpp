// The undo lock's nesting count and the table headers written when the
// outermost lock ends.
#include "SOURCE/edit/UndoLock.h"

#include "SOURCE/netmodel/NetzManager.h"

int gUndoLockCount = 0;

CUndoLock::CUndoLock(bool active) : mActive(active)
{
    if (mActive)
        ++gUndoLockCount;
}

CUndoLock::~CUndoLock()
{
    if (!mActive)
        return;
    if (gUndoLockCount == 1 && gNetzMngr)
        gNetzMngr->CheckInAllTables();
    --gUndoLockCount;
}

int IsUndoLocked()
{
    return gUndoLockCount > 0 ? 1 : 0;
}
