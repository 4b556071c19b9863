// The standard mode's press, release and double click: selecting by click,
// Ctrl-click and box, the context menu, the end of a drag and the element
// dialog.
#include "SOURCE/edit/StandardMode.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/edit/EditMenuState.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/KyxDrop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdlib>

namespace {

constexpr int kTxtSelectBox = 1391;
constexpr int kBoxMin = 10;
constexpr int kBendClass = 1010;
constexpr uint32_t kLayerNoPipeSelect = 0x100;
constexpr int kEditorFlag = 0x80;

CKyxDrawObj* AsDraw(CCoreGraficObj* obj)
{
    return dynamic_cast<CKyxDrawObj*>(obj);
}

bool IsSelectedBit(CKyxDrawObj* obj)
{
    return obj && (obj->mSelected & OBJSEL_SELECTED);
}

bool DescFlag(CKyxDrawObj* obj, uint32_t bit)
{
    CElementDesc* desc = obj && obj->Manager() ? obj->Manager()->Desc() : nullptr;
    return desc && (desc->Flags() & bit);
}

// Selects the object alone (a recount follows).
void SelectAlone(CKyxDrawObj* obj)
{
    if (!IsSelectedBit(obj))
        obj->SetSelected(1);
    SetCurMoveObj(obj);
}

} // namespace

void CStandardMode::ForgetFound()
{
    mFoundObj = nullptr;
    mFoundTyp = 0;
    mFoundNo = 0;
}

void CStandardMode::RememberFound()
{
    mFoundTyp = mFoundObj ? int16_t(mFoundObj->MngrIndex()) : 0;
    mFoundNo = mFoundObj ? int(mFoundObj->ArrNo()) : 0;
}

CKyxDrawObj* CStandardMode::ResolveFound()
{
    if (!mFoundObj)
        return nullptr;
    const CObjRef ref(uint16_t(mFoundTyp), mFoundNo);
    mFoundObj = ref.Valid() ? ref.GetObj(1) : nullptr;
    return mFoundObj;
}

void CStandardMode::UpdateMoveCursor(const CWorldPoint& pnt, int force)
{
    if (!gNetzMngr)
        return;
    int cursor = 0;
    if (GetIsSelect())
        cursor = gNetzMngr->SelectionCursor(pnt);
    else if (mMoveCursor == 0)
        return;
    if (cursor == mMoveCursor && !force)
        return;
    mMoveCursor = cursor;
    if (gApplWin.GrafWin != NULL_WIN)
        xvt_win_set_cursor(gApplWin.GrafWin, cursor);
}

int CStandardMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    mDropObj = nullptr;
    mBoxShown = false;
    mPipePart = 0;
    mVertexDrag = false;
    if (!gNetzMngr)
        return 0;
    const bool shift = ev && ev->v.mouse.shift;
    const bool ctrl = ev && ev->v.mouse.control;
    // The press's modifiers stay with the drag it may start: a drop reads
    // them (Ctrl keeps the dropped node), and so do the objects' hit tests.
    mDragShift = shift ? 1 : 0;
    mDragCtrl = ctrl ? 1 : 0;
    mDownModifier = mDragShift;
    // With Shift the search goes on from its last hit, so that repeated
    // presses step through objects lying on top of each other.
    if (!shift)
        gNetzMngr->ResetObjSearch();
    mFoundObj = nullptr;
    mFlagPipe = CObjRef();
    gLastHitWasFlag = 0;
    if (GetIsSelect() && mMoveCursor && !shift && !ctrl)
        mFoundObj = AsDraw(gNetzMngr->FindNextObj(pnt, 1, 0));
    if (!mFoundObj)
        mFoundObj = AsDraw(gNetzMngr->FindNextObj(pnt, 0, 0));
    RememberFound();
    mDragging = 0;
    gStndMode.PressedSelected = 0;
    const int button = ev ? ev->v.mouse.button : MOUSE_BUTTON_PRIMARY;
    if (button == MOUSE_BUTTON_PRIMARY && StartFlagDrag(pnt, ev))
        return 0;
    if (button == MOUSE_BUTTON_PRIMARY)
        return PrimaryDown(pnt, ev);
    return SecondaryDown(pnt, ev);
}

int CStandardMode::PrimaryDown(const CWorldPoint& pnt, EVENT* ev)
{
    const bool ctrl = ev && ev->v.mouse.control;
    if (mFoundObj && !ctrl) {
        if (IsSelectedBit(mFoundObj)) {
            // A drag now moves the selection; a release without one
            // leaves this object alone selected.
            gStndMode.PressedSelected = 1;
            return 0;
        }
        DeselectCurrent();
    }
    if (!mFoundObj) {
        if (!ctrl)
            DeselectCurrent();
        return 0;
    }
    // A press on a pipe's middle marker keeps the selection for the
    // vertex drag.
    DeterminePipePart();
    if (mPipePart)
        return 0;
    if (ctrl && IsSelectedBit(mFoundObj)) {
        mFoundObj->SetSelected(0);
    } else if (!IsSelectedBit(mFoundObj)) {
        mFoundObj->SetSelected(1);
        SetCurMoveObj(mFoundObj);
    }
    gNetzMngr->UpdateSelection();
    // A deselected current object hands over to the first selected one.
    if (!IsSelectedBit(dynamic_cast<CKyxDrawObj*>(gStndMode.CurObj)))
        ClearCurMoveObj();
    if (!gStndMode.CurObj && GetIsSelect() && gNetzMngr->mSelFoundMngr > 0)
        SetCurMoveObjByRef(gNetzMngr->mSelFoundMngr, gNetzMngr->mSelFoundArrNo);
    UpdateMoveCursor(pnt, 1);
    return 0;
}

int CStandardMode::SecondaryDown(const CWorldPoint& pnt, EVENT* ev)
{
    const bool ctrl = ev && ev->v.mouse.control;
    if (mFoundObj) {
        if (!ctrl && !IsSelectedBit(mFoundObj))
            gNetzMngr->SelectAll(1, 0, 1, 0);
        if (!IsSelectedBit(mFoundObj))
            mFoundObj->SetSelected(1);
        SetCurMoveObj(mFoundObj);
        gNetzMngr->UpdateSelection();
        ShowFoundInEditor(pnt, ev);
        if (gApplWin.GrafWin != NULL_WIN)
            xvt_scr_set_focus_vobj(gApplWin.GrafWin);
    } else {
        UndoHighLight(0);
    }
    mButton = 0;
    UpdateMenu();
    if (ev && gApplWin.GrafWin != NULL_WIN)
        (void)ShowGrafContextMenu(gApplWin.GrafWin, ev);
    return -1;
}

int CStandardMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    if (mFlagPipe.Valid()) {
        EndFlagDrag(pnt);
    } else if (mDragging && mFoundObj) {
        EndObjectDrag(pnt, ev);
    } else if (mDragging) {
        EndBox(pnt);
    } else if (!mFoundObj) {
        // A click on empty space took the selection back.
        UpdateEditMenuItems();
        return 0;
    } else {
        EndClick(pnt, ev);
    }
    gStndMode.PointSrvrDrag = 0;
    StatusBarDefault();
    UpdateMenu();
    return 0;
}

void CStandardMode::EndBox(const CWorldPoint& pnt)
{
    if (std::abs(pnt.IntX() - mDownPnt.IntX()) <= kBoxMin && std::abs(pnt.IntY() - mDownPnt.IntY()) <= kBoxMin)
        return;
    StatusBarTextId(3, kTxtSelectBox);
    gNetzMngr->SelectBox(mDownPnt.x, mDownPnt.y, pnt.x, pnt.y);
    if (GetIsSelect() && gNetzMngr->mSelFoundMngr > 0)
        SetCurMoveObjByRef(gNetzMngr->mSelFoundMngr, gNetzMngr->mSelFoundArrNo);
}

void CStandardMode::EndClick(const CWorldPoint& pnt, EVENT* ev)
{
    if (!gNetzMngr)
        return;
    if (gStndMode.PressedSelected) {
        gStndMode.PressedSelected = 0;
        DeselectCurrent();
        SelectAlone(mFoundObj);
    }
    // A click on a bend selects its pipe, unless the pipe's layer keeps
    // its pipes from being selected so.
    auto* bend = dynamic_cast<CKniObj*>(mFoundObj);
    CKyxDrawObj* pipe = bend ? AsDraw(bend->Lei()) : nullptr;
    if (pipe && !(pipe->mLayerWord & kLayerNoPipeSelect)) {
        DeselectCurrent();
        SelectAlone(pipe);
    }
    gNetzMngr->UpdateSelection();
    ShowFoundInEditor(pnt, ev);
    UpdateMoveCursor(pnt, 0);
}

int CStandardMode::MouseDouble(const CWorldPoint&, EVENT*)
{
    if (!mFoundObj || !gNetzMngr)
        return 0;
    if (!IsSelectedBit(mFoundObj)) {
        mFoundObj->SetSelected(1);
        gNetzMngr->UpdateSelection();
    }
    if (CanEditObjType(mFoundObj->MngrIndex(), OBJ_ACCESS_DATA, 0) && mFoundObj->HasEditDlg())
        (void)mFoundObj->OpenEditDlg();
    return 0;
}

void CStandardMode::ShowFoundInEditor(const CWorldPoint&, EVENT* ev)
{
    if (!mFoundObj)
        return;
    const bool ctrl = ev && ev->v.mouse.control;
    const bool hasTable = mFoundObj->HasDB() != 0;
    // Types whose editor opens on request only (Ctrl, or one already open).
    const bool onRequest = DescFlag(mFoundObj, kEditorFlag) && !FindEdiObjWin(mFoundObj->MngrIndex()) && !ctrl;
    CElementDesc* desc = mFoundObj->Manager() ? mFoundObj->Manager()->Desc() : nullptr;
    const bool freeDrawing = desc && desc->IsDrawingObj();
    if (!hasTable || !IsSingleSelect() || (!ctrl && freeDrawing)) {
        // A drawing of a GIS object shows the GIS object's record.
        CKyxDrawObj* gis = mFoundObj;
        if (!ctrl && ToGisGroupObj(&gis))
            (void)OpenEdiWin(gis->MngrIndex(), gis->RecNo(), 0);
        else if (hasTable && !onRequest)
            (void)OpenEdiWin(mFoundObj->MngrIndex(), mFoundObj->RecNo(), 0);
        return;
    }
    CKyxDrawObj* shown = mFoundObj;
    // On request only a bend answers, with its pipe's record (a bend on no
    // pipe with its own).
    if (onRequest) {
        if (!desc || desc->TypeCode() != kBendClass)
            return;
        auto* bend = dynamic_cast<CKniObj*>(mFoundObj);
        if (CKyxDrawObj* pipe = bend ? AsDraw(bend->Lei()) : nullptr)
            shown = pipe;
    }
    (void)OpenEdiWin(shown->MngrIndex(), shown->RecNo(), 0);
}
