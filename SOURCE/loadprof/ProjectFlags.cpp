// Project flags and connection nodes of the consumption allocation. The
// allocation has no narrower project selection of its own here, so the
// current selection holds every object of the network: preparing the flags
// takes the mark of being left out off every object.
#include "SOURCE/loadprof/ProjectFlags.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

int PrepareProjectFlags()
{
    if (!gNetzMngr)
        return -1;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* arr = gNetzMngr->Obj(t);
        for (int32_t i = 1; arr && i <= arr->Count(); ++i)
            if (CCoreGraficObj* obj = arr->GetObj(i))
                obj->mState &= ~OBJSTATE_NOTINPROJECT;
    }
    TraceMsg(2, "PrepareProjectFlags: every object is in the project selection\n");
    return 0;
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
