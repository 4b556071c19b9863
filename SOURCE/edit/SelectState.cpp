// The standard mode's selection state and the helpers over the selection
// of the open network.
#include "SOURCE/edit/SelectState.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

int gMoveNoDraw = 0;
StndModeState gStndMode;

namespace {

constexpr int kPictureTypeCode = 1030;

bool IsPointSrvrMngr(const CKyxObjArr* mngr)
{
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    return desc && desc->IsPointSrvr();
}

bool IsPictureMngr(int index, const CKyxObjArr* mngr)
{
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    return index == PICTPOINTMNGR || index == PICMNGR || (desc && (desc->IsDxfChild() || desc->TypeCode() == kPictureTypeCode));
}

// Whether a selected object lies in a manager for which pred holds.
template <class Pred>
bool AnySelected(Pred pred)
{
    if (!gNetzMngr)
        return false;
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        const CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (mngr && mngr->SelectCount() > 0 && pred(i, mngr))
            return true;
    }
    return false;
}

} // namespace

int GetIsSelect()
{
    return gNetzMngr ? gNetzMngr->mSelSummary : 0;
}

void SetIsSelect(int count)
{
    if (gNetzMngr)
        gNetzMngr->mSelSummary = count <= 0 ? 0 : (count == 1 ? 1 : 100);
}

void ResetIsSelect()
{
    SetIsSelect(0);
}

int GetSelectCount()
{
    int count = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        const CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (mngr && !IsPointSrvrMngr(mngr))
            count += mngr->SelectCount();
    }
    return count;
}

bool IsSingleSelect()
{
    const int state = GetIsSelect();
    return state == 1 || (state == 100 && GetSelectCount() == 1);
}

bool HasSelectedPictures()
{
    return AnySelected([](int i, const CKyxObjArr* mngr) { return IsPictureMngr(i, mngr); });
}

bool HasSelectedNetObjects()
{
    return AnySelected([](int i, const CKyxObjArr* mngr) { return !IsPictureMngr(i, mngr); });
}

void SetSelectObj(int16_t mngr, int32_t arrNo)
{
    if (!gNetzMngr)
        return;
    gNetzMngr->mSelFoundMngr = mngr;
    gNetzMngr->mSelFoundArrNo = arrNo;
}

CCoreGraficObj* GetLastFoundObj()
{
    if (!gStndMode.CurObj)
        return nullptr;
    CKyxDrawObj* obj = gStndMode.LastFoundObj.Valid() ? gStndMode.LastFoundObj.GetObj(1) : nullptr;
    if (!obj)
        return nullptr;
    // A point of a polygon or picture stands for its selected owner.
    if (IsPointSrvrMngr(obj->Manager()))
        if (auto* srvr = dynamic_cast<CPointSrvrObj*>(obj))
            if (CPointClientObj* client = srvr->GetClient(); client && client->Selected())
                return client;
    return obj;
}

void SetLastFoundObj(CCoreGraficObj* obj)
{
    if (obj)
        SetCurMoveObj(obj);
    else
        ClearCurMoveObj();
}

void SetCurMoveObj(CCoreGraficObj* obj)
{
    LockHandles(1);
    gStndMode.CurObj = obj;
    if (obj)
        gStndMode.LastFoundObj.SetObj(obj);
    else
        gStndMode.LastFoundObj = CObjRef();
    // The element dialog and the tools on the current object work on the
    // object picked last.
    gCurObjRef = gStndMode.LastFoundObj;
    UnLockHandles(1);
}

void SetCurMoveObjByRef(int16_t mngr, int32_t arrNo)
{
    LockHandles(1);
    gStndMode.LastFoundObj = CObjRef(uint16_t(mngr), arrNo);
    gStndMode.CurObj = gStndMode.LastFoundObj.Valid() ? gStndMode.LastFoundObj.GetObj(1) : nullptr;
    gCurObjRef = gStndMode.LastFoundObj;
    UnLockHandles(1);
}

void ClearCurMoveObj()
{
    gStndMode.CurObj = nullptr;
    gCurObjRef = CObjRef();
}

void DeselectCurrent()
{
    CCoreGraficObj* cur = gStndMode.CurObj ? GetLastFoundObj() : nullptr;
    if (!gStndMode.CurObj || !gNetzMngr)
        return;
    if (GetIsSelect() == 100) {
        gNetzMngr->SelectAll(1, 0, 1, 0);
    } else if (auto* obj = dynamic_cast<CDrawGraficObj*>(cur); obj && (obj->mSelected & OBJSEL_SELECTED)) {
        obj->SetSelected(0);
        if (GetIsSelect() != 1) {
            InternalError("Fehler in MouseDown, gStndMode.IsSelect != NULL", GetIsSelect(), __FILE__, __LINE__);
            SetIsSelect(0);
        }
    }
    ClearCurMoveObj();
    gNetzMngr->UpdateSelection();
}
