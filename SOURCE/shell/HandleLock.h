// Scope guards of the dispatch: the network's handles locked, and the
// shift and control flags of the command or key being executed.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/TaskWinEvents.h"

// Locks the network's handles for the scope.
class CHandleLock {
public:
    CHandleLock() { LockHandles(1); }
    ~CHandleLock() { UnLockHandles(1); }
    CHandleLock(const CHandleLock&) = delete;
    CHandleLock& operator=(const CHandleLock&) = delete;
};

// Sets gMenuShift and gMenuControl for the scope; both are 0 afterwards,
// however the scope ends.
class CMenuFlagsScope {
public:
    CMenuFlagsScope(int shift, int control)
    {
        gMenuShift = shift;
        gMenuControl = control;
    }
    ~CMenuFlagsScope()
    {
        gMenuShift = 0;
        gMenuControl = 0;
    }
    CMenuFlagsScope(const CMenuFlagsScope&) = delete;
    CMenuFlagsScope& operator=(const CMenuFlagsScope&) = delete;
};
