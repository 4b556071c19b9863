// Marking the objects to copy: the selection, and with dependents the
// objects that cannot live without it, visited in the network's draw
// order so that a dependent marked early gets its own dependents when its
// manager comes.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

#include <algorithm>

namespace {

void Mark(CCoreGraficObj* obj)
{
    if (obj && obj->ArrNo() > 0 && !obj->IsDeleted())
        obj->mState |= OBJSTATE_COPYMARK;
}

// The objects of a manager whose objects are in memory, 1 .. count.
template <class F> void ForEachObj(CKyxObjArr* mngr, F f)
{
    if (!mngr || !mngr->mAlloced.load() || mngr->Count() < 1)
        return;
    for (int32_t n = 1; n <= mngr->Count() && n < mngr->ArrCount(); ++n)
        if (CCoreGraficObj* obj = mngr->GetSlot(n))
            f(obj);
}

// A chain of pipe-dependent objects from first through the next links;
// bounded by the chain manager's count, so a chain in a circle ends.
void MarkChain(CCoreGraficObj* first)
{
    CCoreGraficObj* obj = first;
    const int32_t limit = first && first->Manager() ? first->Manager()->Count() : 0;
    for (int32_t i = 0; obj && i < limit; ++i) {
        Mark(obj);
        auto* dep = dynamic_cast<CVirtStrDepObj*>(obj);
        obj = dep ? dep->Next() : nullptr;
    }
}

void MarkLinkEnd(const CKnoLink& link)
{
    if (link.IsLinked())
        Mark(link.TargetObj());
}

void MarkPipeChains(CLeiObj* pipe)
{
    if (gNetzMngr->mHysOwnTable)
        MarkChain(pipe->GetFirstDepObj(1011));
    for (uint16_t code : {uint16_t(1010), uint16_t(1032), uint16_t(1035), uint16_t(1041)})
        MarkChain(pipe->GetFirstDepObj(code));
}

void MarkDependents(CCoreGraficObj* obj, const CElementDesc& desc, uint16_t x)
{
    const uint16_t code = desc.TypeCode();
    if (desc.IsPointClient()) {
        if (auto* client = dynamic_cast<CPointClientObj*>(obj))
            for (int32_t i = client->Start(); i < client->Start() + client->Count(); ++i)
                Mark(client->PntSrvr(i));
    }
    if (desc.IsStrek()) {
        if (auto* link = dynamic_cast<CStrObj*>(obj)) {
            MarkLinkEnd(link->mStart);
            MarkLinkEnd(link->mEnd);
        }
    }
    if (code == 1005 || code == 1006) {
        if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj); dep && dep->mKnoLink.IsLinked())
            Mark(dep->mKnoLink.TargetObj());
    }
    if (code == 1002) {
        if (auto* pipe = dynamic_cast<CLeiObj*>(obj))
            MarkPipeChains(pipe);
    }
    if (desc.IsStrDep() && (x == PIPECONMNGR || x == SUPPORTMNGR || x == PIPE_DEFECTMNGR)) {
        if (auto* dep = dynamic_cast<CVirtStrDepObj*>(obj); dep && dep->LeiNo() > 0)
            Mark(dep->Lei());
    }
    if (desc.IsDrawingObj()) {
        if (auto* grp = dynamic_cast<CGroupSrvr*>(obj))
            Mark(grp->GroupObj());
    }
}

// Whether marking with dependents leaves manager x to the objects that
// bring its objects along.
bool SkippedWithDependents(uint16_t x, const CElementDesc& desc)
{
    if (x == HYSMNGR && !gNetzMngr->mHysOwnTable)
        return true;
    if (desc.IsPointSrvr())
        return true;
    return desc.IsStrDep() && x != PIPECONMNGR && x != SUPPORTMNGR && x != PIPE_DEFECTMNGR;
}

void Extend(CopyBox& box, CCoreGraficObj* obj)
{
    auto* r = dynamic_cast<CGraficObjwRect*>(obj);
    if (!r)
        return;
    float rect[4] = {};
    r->Rect(rect);
    box.x1 = std::min(box.x1, double(rect[0]));
    box.y1 = std::min(box.y1, double(rect[1]));
    box.x2 = std::max(box.x2, double(rect[2]));
    box.y2 = std::max(box.y2, double(rect[3]));
}

// The object's own selection: a link also answers Selected() for a
// selected end node, and a dependent for its selected parent, but a
// selected node brings no links into the copy.
bool IsSelected(CCoreGraficObj* obj)
{
    auto* d = dynamic_cast<CDrawGraficObj*>(obj);
    return d && d->CDrawGraficObj::Selected();
}

} // namespace

CopyBox MarkObjectsForCopy(int withDependents)
{
    CopyBox box;
    if (!gNetzMngr)
        return box;
    for (uint16_t x = 1; x <= gNetzMngr->mMaxObj; ++x) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[x];
        if (mngr && mngr->Desc() && mngr->Desc()->HasObjects())
            ForEachObj(mngr, [](CCoreGraficObj* obj) { obj->mState &= ~OBJSTATE_COPYMARK; });
    }
    for (int pos = std::min<int>(gNetzMngr->mMaxObj, int(gNetzMngr->mDrawOrder.size()) - 1); pos >= 0; --pos) {
        const uint16_t x = gNetzMngr->mDrawOrder[size_t(pos)];
        if (x == 0 || x > gNetzMngr->mMaxObj)
            continue;
        CKyxObjArr* mngr = gNetzMngr->mObjects[x];
        const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        if (!desc || !desc->HasObjects() || (withDependents && SkippedWithDependents(x, *desc)))
            continue;
        ForEachObj(mngr, [&](CCoreGraficObj* obj) {
            if (obj->IsDeleted() || !(IsSelected(obj) || (obj->mState & OBJSTATE_COPYMARK)))
                return;
            obj->mState |= OBJSTATE_COPYMARK;
            Extend(box, obj);
            if (withDependents)
                MarkDependents(obj, *desc, x);
        });
    }
    return box;
}
