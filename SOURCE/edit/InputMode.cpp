// The input mode of an element type: a press appends one new object and
// lets it check the place, types that are dragged into place follow the
// mouse, and the release places the object for good or removes it again,
// so that the element table never keeps a half-placed record.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinRefresh.h"

namespace {

constexpr int kTxtDefaultInputStatus = 1839;
constexpr int kCouplingMode = 131;
constexpr int kHouseCouplingMode = 158;

// Type codes whose new objects are not dragged into place.
bool IsUndraggedTypeCode(int code)
{
    return code == 0 || code == 1047 || code == 1084 || code == 1070;
}

bool IsFreeDrawingType(int mngr)
{
    CElementDesc* desc = mngr > 0 ? GetElementDesc(mngr) : nullptr;
    return desc && desc->IsDrawingObj();
}

// A geographic network becomes a network of plane coordinates before
// anything is entered; always true for any other network.
bool LeaveOnlineMap()
{
    return !gGeoNetwork || ConvertGeoNetwork() == 0;
}

bool MayCreate(int mngr)
{
    return mngr <= 0 || CanEditObjType(mngr, OBJ_ACCESS_CREATE, 0) != 0;
}

} // namespace

bool CInputMode::DragOnInsert() const
{
    CKyxObjArr* mngr = Mngr();
    CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    return desc && !IsUndraggedTypeCode(desc->TypeCode()) && mngr->IsMoveable();
}

int CInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    CKyxObjArr* mngr = Mngr();
    if (!mngr) {
        AssertFailed("Manager()", __FILE__, __LINE__);
        return -1;
    }
    mFoundObj = nullptr;
    CWorldPoint p = pnt;
    if (gOptnGraf.SnapToDxf)
        SnapToPicture(p);
    gInputGesture = ev && (ev->v.mouse.shift || ev->v.mouse.button == 2) ? 1 : 0;
    auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->AddObjects(1));
    if (!obj)
        return -1;
    if (obj->NewMouseDown(&p) != 0) {
        mngr->RemoveLast();
        return -1;
    }
    // A type that is dragged into place follows the mouse; with flag bit 2
    // it stays at the press and is placed there at the release.
    const bool dragged = DragOnInsert();
    if (!dragged && !(mFlags & OPMODE_NODRAG))
        return 0;
    mFoundObj = obj;
    if (dragged && !(mFlags & OPMODE_NODRAG)) {
        if (auto* moveable = dynamic_cast<CMoveableObj*>(obj))
            moveable->BeginMove(p);
        mDragging = 1;
        LockForDrag();
    }
    return 0;
}

int CInputMode::MouseMove(const CWorldPoint& pnt, EVENT*)
{
    auto* moveable = dynamic_cast<CMoveableObj*>(mFoundObj);
    if (moveable && mButton && mDragging && DragOnInsert()) {
        CWorldPoint off;
        moveable->DragMove(&off, pnt, 0);
        return 0;
    }
    if (gOptnGraf.SnapToDxf) {
        CWorldPoint p = pnt;
        SnapToPicture(p);
    }
    return 0;
}

int CInputMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    CKyxDrawObj* obj = mFoundObj;
    CKyxObjArr* mngr = Mngr();
    if (!obj || !mngr)
        return 0;
    // Without a drag the object is placed where it was pressed.
    CWorldPoint p = mDragging ? pnt : mDownPnt;
    if (gOptnGraf.SnapToDxf)
        SnapToPicture(p);
    if (mDragging)
        if (auto* moveable = dynamic_cast<CMoveableObj*>(obj)) {
            CWorldPoint off;
            moveable->EndMove(&off);
        }
    mDragging = 0;
    if (obj->NewMouseMove(&p) != 0) {
        if (obj->Selected())
            obj->UnmarkSelected(1);
        obj->Draw(1, 0);
        mFoundObj = nullptr;
        mngr->RemoveLast();
        if (gNetzMngr)
            gNetzMngr->UpdateSelection();
        return -1;
    }
    obj->Draw(0, 0);
    if (mModeNo == kCouplingMode || mModeNo == kHouseCouplingMode)
        EdiRecordChanged(obj->MngrIndex(), obj->RecNo());
    else if (!IsFreeDrawingType(mMngr) && !IsFreeDrawingType(mMngr2))
        EdiNewObjInput(mMngr);
    return 0;
}

int CInputMode::StartMode()
{
    if (!LeaveOnlineMap() || !MayCreate(mMngr) || !MayCreate(mMngr2))
        return -1;
    if (UsesPalette() && gOptn.EingaModelessDlg)
        OpenInputPalette();
    return COpMode::StartMode();
}

void CInputMode::EndMode()
{
    if (gNetzMngr && gNetzMngr->Data())
        gNetzMngr->Data()->mCurGroup = CObjRef();
    CloseInputPalette();
    COpMode::EndMode();
}

char* CInputMode::StatusText(char* buffer, size_t length)
{
    return LoadResString(mStatusTextId ? mStatusTextId : kTxtDefaultInputStatus, buffer, length);
}

int CInputMode::PrepareInputMngr()
{
    if (mMngr <= 0)
        return 0;
    int loaded = 0;
    if (PrepareMngrLoad(uint16_t(mMngr), 1, 1, &loaded) != 0)
        return -1;
    if (loaded)
        InvalidateGrafWin();
    return 0;
}

int CInputMode::InsertAt(const CWorldPoint& pnt, EVENT* ev)
{
    if (PrepareInputMngr() != 0 || MouseDown(pnt, ev) != 0)
        return -1;
    mDownPnt = pnt;
    mLastPnt = pnt;
    const int result = MouseUp(pnt, ev);
    // No release of the mouse handler follows to unlock the drag's lock.
    if (mLocked) {
        UnLockHandles(1);
        mLocked = 0;
    }
    return result != 0 ? -1 : 0;
}
