// Project flags and connection nodes of the consumption allocation. The
// project selection of the allocation and its list do not exist in the
// program yet: preparing the flags says so and fails, and there are no
// counters to clear.
#include "SOURCE/loadprof/ProjectFlags.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ObjectTree.h"

int PrepareProjectFlags()
{
    TraceMsg(1, "PrepareProjectFlags: the project selection of the allocation is not available; no flags set\n");
    return -1;
}

CCoreGraficObj* LeiConnectKno(CCoreGraficObj* pipe)
{
    auto* link = dynamic_cast<CStrObj*>(pipe);
    if (!link)
        return nullptr;
    for (const CKnoLink* end : {&link->mStart, &link->mEnd}) {
        CCoreGraficObj* node = end->IsLinked() ? end->TargetObj() : nullptr;
        if (node && !(node->mState & OBJSTATE_NOTINPROJECT))
            return node;
    }
    return nullptr;
}

void ClearAllocEntryCounts()
{
    TraceMsg(2, "ClearAllocEntryCounts: the allocation's list is not available; nothing to clear\n");
}
