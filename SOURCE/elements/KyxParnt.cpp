// Parent relations: what follows, is redrawn with, is deleted with or is
// found at a point of an object through the parent types of the element
// types; the room that the value texts of links need beside the area of
// their objects.
#include "SOURCE/elements/ParentRelations.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/KnoMngrJobs.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netfiles/PipeMigrate.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char* kSrc = "KYXPARNT";
constexpr int kTxtChildKept = 2694;
constexpr int kBendMngr = 10;

// Calls fn for every manager 1..count whose element type names mngr as
// parent (recursive or directly only).
void ForChildMngrs(int mngr, int recursive, const std::function<void(CKyxObjArr*)>& fn)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(i)];
        if (arr && arr->Desc() && arr->Desc()->HasParentMngr(mngr, recursive, nullptr))
            fn(arr);
    }
}

CKyxDrawObj* DrawObj(CKyxObjArr* arr, int32_t n)
{
    return dynamic_cast<CKyxDrawObj*>(arr->GetObj(n));
}

} // namespace

int InvalidateLinkedArea(CKyxDrawObj* obj)
{
    if (!obj) {
        AssertFailed("Parent", kSrc, 226);
        return -1;
    }
    if (gApplState.ReadingNetz || gBulkRead)
        return 0;
    // The object's own repaint rectangle enlarged by 5 units.
    float area[4];
    obj->RedrawRect(area);
    const float fx = 5.0f * float(gSize.UnitX);
    const float fy = 5.0f * float(gSize.UnitY);
    area[0] = std::min(area[0], area[2]) - fx;
    area[1] = std::min(area[1], area[3]) - fy;
    area[2] = std::max(area[0] + fx, area[2]) + fx;
    area[3] = std::max(area[1] + fy, area[3]) + fy;
    const int own = obj->MngrIndex();
    const CElementDesc* ownDesc = obj->Manager() ? obj->Manager()->Desc() : nullptr;
    for (int i = 1; gNetzMngr && ownDesc && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(i)];
        if (!arr || !arr->Desc())
            continue;
        if (!arr->Desc()->HasParentMngr(own, 1, nullptr) && !ownDesc->HasParentMngr(i, 1, nullptr))
            continue;
        CGetTotalUnDrawBoundRectThread job(int16_t(i), obj);
        RunKnoJob(job);
        if (!job.mFound)
            continue;
        area[0] = std::min(area[0], float(std::min(job.mRect.x1, job.mRect.x2)));
        area[1] = std::min(area[1], float(std::min(job.mRect.y1, job.mRect.y2)));
        area[2] = std::max(area[2], float(std::max(job.mRect.x1, job.mRect.x2)));
        area[3] = std::max(area[3], float(std::max(job.mRect.y1, job.mRect.y2)));
    }
    CWRect box(GSS, 0);
    box.Set(area[0], area[1], area[2], area[3], GSS);
    AddDataBoxSpace(own, box);
    int dev[4] = {RectDevInt(float(box.x1)), RectDevInt(float(box.y1)), RectDevInt(float(box.x2)),
                  RectDevInt(float(box.y2))};
    InvalidateGrafWinRect(dev);
    FreePictCache();
    return 0;
}

int DeleteChildObjs(CKyxDrawObj* parent)
{
    if (!parent) {
        AssertFailed("Parent", kSrc, 41);
        return 0;
    }
    int deleted = 0;
    int result = 0;
    ForChildMngrs(parent->MngrIndex(), 0, [&](CKyxObjArr* arr) {
        for (int32_t n = 1; result == 0 && n <= arr->mCount; ++n) {
            CKyxDrawObj* obj = DrawObj(arr, n);
            if (!obj || obj->IsDeleted() || !obj->IsVisible() || !obj->IsChildOf(parent))
                continue;
            const bool leavesArray = !obj->HasDB();
            if (obj->AskAndDelete() != 0) {
                char text[256] = {};
                MessageDlog(GetStr1(kTxtChildKept), parent->Describe(text));
                // Deletions before the refusal stand (the undo restores
                // them); the log keeps the partial stop visible.
                if (deleted > 0)
                    TraceMsg(-1, "DeleteChildObjs: %s kept after %d of its dependants were deleted\n", text,
                             deleted);
                result = -1;
                return;
            }
            ++deleted;
            // A dependant without a table left its manager: the next one
            // now has its number.
            if (leavesArray)
                --n;
        }
    });
    return result;
}

CKyxDrawObj* FindChildAt(CKyxDrawObj* parent, const CWorldPoint& pos)
{
    if (!parent) {
        AssertFailed("Parent", kSrc, 24);
        return nullptr;
    }
    CKyxDrawObj* hit = nullptr;
    ForChildMngrs(parent->MngrIndex(), 0, [&](CKyxObjArr* arr) {
        if (hit)
            return;
        auto* obj = dynamic_cast<CKyxDrawObj*>(arr->SearchByPosition(&pos, -1, 0, 0));
        if (obj && obj->IsChildOf(parent))
            hit = obj;
    });
    return hit;
}

int RefitChildLinks(CKyxDrawObj* bus, const CWorldPoint& offset)
{
    if (!bus) {
        AssertFailed("Parent", kSrc, 118);
        return -1;
    }
    ResetStrPartCache();
    ForChildMngrs(bus->MngrIndex(), 1, [&](CKyxObjArr* arr) {
        const CElementDesc* desc = arr->Desc();
        for (int32_t n = 1; n <= arr->mCount; ++n) {
            CKyxDrawObj* obj = DrawObj(arr, n);
            if (!obj || !obj->DependsOn(bus, 0))
                continue;
            if (desc->IsStrek()) {
                if (auto* link = dynamic_cast<CStrObj*>(obj)) {
                    const bool atStart = link->mStart.IsLinkedTo(bus);
                    (atStart ? link->mStart : link->mEnd).MoveOwnPos(offset, link, atStart ? 0 : 1);
                }
            } else if (desc->IsKnoDependent()) {
                if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj))
                    dep->mKnoLink.MoveOwnPos(offset, dep, 0);
            }
        }
    });
    return 0;
}

CKyxObjArr* GetChildMngrArr(CKyxObjArr* mngr, int typeCode, int /*flag*/)
{
    if (!mngr) {
        AssertFailed("Parent", kSrc, 64);
        return nullptr;
    }
    if (!gNetzMngr)
        return nullptr;
    if (mngr->MngrIndex() == kBendMngr) {
        if (typeCode == 1002)
            return gNetzMngr->Obj(2);
        if (typeCode == 1011)
            return gNetzMngr->Obj(11);
    }
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(i)];
        if (!arr || !arr->Desc())
            continue;
        if ((typeCode == 0 || arr->Desc()->TypeCode() == typeCode) &&
            arr->Desc()->HasParentMngr(mngr->MngrIndex(), 0, nullptr))
            return arr;
    }
    return nullptr;
}

CKyxObjArr* GetRelatedMngrArr(CKyxObjArr* mngr, int typeCode, int flag)
{
    if (!mngr) {
        AssertFailed("Parent", kSrc, 86);
        return gNetzMngr ? gNetzMngr->Obj(1) : nullptr;
    }
    const int parent = mngr->Desc() ? mngr->Desc()->GetParentMngr(typeCode, 1) : 0;
    if (parent > 0 && gNetzMngr && parent <= gNetzMngr->mMaxObj)
        return gNetzMngr->Obj(uint16_t(parent));
    return GetChildMngrArr(mngr, typeCode, flag);
}

void AddDataBoxSpace(int mngr, CWRect& rect)
{
    if (!gOptnGraf.FachData || !gNetzMngr)
        return;
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(mngr));
    if (!arr || !arr->Desc() || !arr->Desc()->IsStrek())
        return;
    const double n = arr->mDB ? double(arr->mDB->GrafFlds().Count(0)) : 0.0;
    // The value-text size in points, of the print preview or the screen.
    const float points = gModes.OptnPreview ? gUserSizes.ScalPrint / 100.0f * gUserSizes.PltFach : gUserSizes.SigFach;
    const double u = PtToMm(points + 1.0f);
    rect.x1 -= u;
    rect.SyncPixels();
    rect.y1 -= n * u + 1;
    rect.SyncPixels();
    rect.x2 += n * u - 1;
    rect.SyncPixels();
    rect.y2 += u;
    rect.SyncPixels();
}
