// Visibility and search over an object array: the view-option tests of a
// type, the hiding of scale-dependent types when the map is zoomed out,
// the visibility pass, the search for the topmost object at a position
// and the searches by ID name and by point for free-movable objects.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr int kTxtSearching = 2202;
constexpr int kTxtNotFound = 1681;
// Option bit of nodes that AllViewFlags ignores.
constexpr uint16_t kKnoIgnoredViewBit = 0x4;

const CElementDesc* DescOf(int mngr)
{
    if (!gElementMngr || mngr < 1 || mngr > gElementMngr->Count() || !gElementMngr->HasDesc(mngr))
        return nullptr;
    return gElementMngr->Get(mngr);
}

uint16_t LowBits(int count)
{
    return count >= 16 ? uint16_t(0xFFFF) : uint16_t((1u << count) - 1);
}

} // namespace

int NoViewFlags(const CElementDesc* desc, uint16_t bits)
{
    if (!desc || desc->LayerCount() <= 1)
        return bits == 0 ? 1 : 0;
    return (bits & LowBits(desc->LayerCount())) == 0 ? 1 : 0;
}

int AllViewFlags(const CElementDesc* desc, uint16_t bits)
{
    if (!desc || desc->LayerCount() <= 1)
        return bits;
    uint16_t mask = LowBits(desc->LayerCount());
    if (desc->MngrNo() == KNOMNGR)
        mask &= uint16_t(~kKnoIgnoredViewBit);
    return (bits & mask) == mask ? 1 : 0;
}

int IsScaleDependentMngr(int mngr)
{
    // Supports are never scale dependent.
    if (mngr == SUPPORTMNGR)
        return 0;
    if (IsHausMngr(mngr) || mngr == FIXMNGR || mngr == MEASUREPOINTSMNGR || mngr == WPROBEMNGR || mngr == WCHLORMNGR ||
        mngr == WCALZITMNGR)
        return 1;
    const CElementDesc* desc = DescOf(mngr);
    return desc && desc->IsInLineStrDep() ? 1 : 0;
}

double MapScaleNumber()
{
    const double unit = gNetzMngr && gNetzMngr->mLengthInMetres ? 1000.0 : 1000000.0;
    if (gWorldView.Scalx == 0)
        return 0;
    return gDeviceFactor * unit / gWorldView.Scalx;
}

int IsMngrScaleHiddenAt(int mngr, float threshold)
{
    return IsScaleDependentMngr(mngr) && threshold != 0 && threshold < MapScaleNumber() ? 1 : 0;
}

int IsMngrScaleHidden(int mngr)
{
    return IsMngrScaleHiddenAt(mngr, gOptn.DisableHAAboveScale);
}

int IsScaleAboveThreshold()
{
    return gOptn.DisableHAAboveScale != 0 && gOptn.DisableHAAboveScale < MapScaleNumber() ? 1 : 0;
}

int32_t CountScaleHiddenObjects()
{
    int32_t count = 0;
    if (!gNetzMngr)
        return 0;
    for (int m = 1; m <= gNetzMngr->mMaxObj; ++m)
        if (const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(m)]; arr && IsMngrScaleHidden(m))
            count += arr->mCount;
    return count;
}

int HideScaleHiddenObjects(CKyxObjArr* arr)
{
    if (!arr || !IsMngrScaleHidden(arr->MngrIndex()))
        return 0;
    for (int32_t i = 1; i <= arr->mCount; ++i)
        if (CCoreGraficObj* obj = arr->GetObj(i); obj && !obj->IsDeleted())
            obj->SetShown(0);
    return 1;
}

int CKyxObjArr::LoadWanted() const
{
    return mDesc && mDesc->LowMemSkip() && ViewFlagsOff() && gApplState.ReadingNetz ? 0 : 1;
}

void CKyxObjArr::SetVisibles(int first, int last)
{
    if (mCount == 0)
        return;
    if (first == 0 && last == 0) {
        mVisibleCount = 0;
        CGetVisiblesThread job{int16_t(mMngrIndex)};
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
        return;
    }
    TraceMsg(2, "SetVisibles() of %s\n", Name());
    const int hidden = IsMngrScaleHidden(mMngrIndex);
    for (int32_t i = first; i <= last; ++i) {
        auto* obj = dynamic_cast<CGraficObjwRect*>(GetObj(i));
        if (!obj)
            continue;
        if (hidden)
            obj->SetShown(0);
        else if (obj->IsInView())
            ++mVisibleCount;
    }
}

CCoreGraficObj* CKyxObjArr::SearchByPosition(const CWorldPoint* pos, int from, int selOnly, int to)
{
    TraceMsg(2, GetStr1(kTxtSearching), Name());
    if (mCount == 0 || !pos)
        return nullptr;
    if ((from == -1 || from == mCount) && to >= 0) {
        CSearchByPositionThread job(int16_t(mMngrIndex), *pos, selOnly);
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
        return job.mFound ? GetObj(job.mFound) : nullptr;
    }
    to = std::abs(to);
    if (from == -1)
        from = mCount;
    CWorldPoint at(*pos);
    for (int32_t i = from; i >= std::max(to, 1); --i) {
        auto* obj = dynamic_cast<CDrawGraficObj*>(GetObj(i));
        if (!obj || !(obj->IsShown() || gOptnDigi.Active))
            continue;
        if (obj->HitTest(&at) && (!selOnly || obj->Selected()))
            return obj;
    }
    TraceMsg(2, GetStr1(kTxtNotFound), from);
    return nullptr;
}

CGraficObjwDB* CKyxObjArr::FindByIDName(const char* name)
{
    if (!name)
        return nullptr;
    char idName[256];
    for (int32_t i = 1; i <= mCount; ++i) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(GetObj(i));
        if (obj && std::strcmp(GetObjIDName(obj, idName, sizeof idName), name) == 0)
            return obj;
    }
    return nullptr;
}

CKyxDrawObj* CKyxObjArr::FindFreeXY(const double* point, CKyxDrawObj* exclude, int byRect)
{
    if (!mDesc || !mDesc->IsFreeMoveable()) {
        InternalError("Desc()->IsFreexy()", mMngrIndex, kSrc, __LINE__);
        return nullptr;
    }
    const int x = int(point[0]);
    const int y = int(point[1]);
    CObjPtr<CFreeMoveObj> walk;
    walk.mFlags = OBJPTR_SKIPDELETED;
    walk.Start(this, 1);
    for (; walk.mArrNo <= walk.mCount; walk.Next()) {
        CFreeMoveObj* obj = walk.Obj();
        if (!obj || obj == exclude)
            continue;
        if (byRect) {
            int r[4];
            obj->DevRect(r);
            if (point[0] > std::min(r[0], r[2]) && point[0] < std::max(r[0], r[2]) &&
                point[1] > std::min(r[1], r[3]) && point[1] < std::max(r[1], r[3]))
                return obj;
            continue;
        }
        const CWorldPoint* pos = obj->Pos();
        if (pos && pos->IntX() >= x - gPickTolX && pos->IntX() <= x + gPickTolX && pos->IntY() >= y - gPickTolY &&
            pos->IntY() <= y + gPickTolY)
            return obj;
    }
    return nullptr;
}
