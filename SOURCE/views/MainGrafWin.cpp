// The main graphic window: creation, events and dropped free objects.
#include "SOURCE/views/MainGrafWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/elements/ObjAttach.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/GrafWinPict.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXPICT";
constexpr int kGrafWinFlags = 143;
constexpr int kTxtUndoMove = 3407;
constexpr int16_t kNodeType = 1001;
constexpr uint32_t kSymStateShift = 16;
constexpr uint32_t kSymStateMask = 7u << kSymStateShift;

// Whether a dragged object takes part: its manager moves free objects or
// it is an in-line link-dependent object, and it is no point client.
bool TakesPart(CCoreGraficObj* obj)
{
    CKyxObjArr* mngr = IsNetworkOpen() ? gNetzMngr->Obj(uint16_t(obj->MngrIndex())) : nullptr;
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!mngr || !desc)
        return false;
    return (mngr->IsFreeMoveable() || desc->IsInLineStrDep()) && !desc->IsPointClient();
}

void SetTargetMark(CCoreGraficObj* target, bool on)
{
    auto* obj = dynamic_cast<CDrawGraficObj*>(target);
    if (!obj)
        return;
    if (on)
        obj->MarkSelected();
    else
        obj->UnmarkSelected(0);
}

// A node moved by hand keeps a drawn symbol: a symbol state below 4
// becomes 3.
void KeepNodeSymbol(CCoreGraficObj* obj)
{
    if (obj->Typ() != kNodeType || ((obj->mState & kSymStateMask) >> kSymStateShift) >= 4)
        return;
    obj->mState = (obj->mState & ~kSymStateMask) | (3u << kSymStateShift);
}

} // namespace

CMainGrafWin::CMainGrafWin() : CKyxChildWin(0, W_DOC, kGrafWinFlags, CURSOR_ARROW)
{
}

long CMainGrafWin::EventHandler(EVENT* ev, WINDOW win)
{
    switch (ev->type) {
    case E_CREATE:
        OnlineMapCreate(win);
        break;
    case E_SIZE:
        if (IsNetworkOpen())
            gNetzMngr->SetVisibles();
        break;
    case E_TIMER:
        OnlineMapTimer(ev->v.timer.id);
        break;
    default:
        break;
    }
    if (gApplState.InitFinished)
        CKyxChildWin::EventHandler(ev, win);
    return GrafWinEvents(win, ev);
}

int CMainGrafWin::MoveObjTo(void* object, WINDOW, PNT where, int commit)
{
    auto* obj = static_cast<CCoreGraficObj*>(object);
    if (!obj || !TakesPart(obj))
        return 0;
    auto* free = dynamic_cast<CFreeMoveObj*>(obj);
    if (!free) {
        AssertFailed("dynamic_cast<CFreeMoveObj *>(theObj)", kSrc, __LINE__);
        return 0;
    }
    PNT p{};
    p.h = where.h;
    p.v = gApplWin.GSSyMax - where.v;
    if (commit)
        return Drop(obj, p);
    CCoreGraficObj* target = AttachFreeObjAt(free, nullptr, p, 1);
    if (target != mLastTarget) {
        SetTargetMark(mLastTarget, false);
        SetTargetMark(target, true);
        mLastTarget = target;
    }
    return target ? 1 : 0;
}

int CMainGrafWin::Drop(CCoreGraficObj* obj, PNT gss)
{
    auto* free = static_cast<CFreeMoveObj*>(obj);
    CWorldPoint* pos = free->Pos();
    if (!pos) {
        AssertFailed("((CFreeMoveObj *)theObj)->Pnt()", kSrc, __LINE__);
        return -1;
    }
    char descr[256] = "";
    char title[512];
    std::snprintf(title, sizeof title, GetStr1(kTxtUndoMove), free->Describe(descr));
    BeginUndoStepTitle(title);
    CCoreGraficObj* target = AttachFreeObjAt(free, nullptr, gss, 0);
    if (!target) {
        auto* drawn = dynamic_cast<CKyxDrawObj*>(obj);
        if (drawn)
            drawn->Draw(1, 0);
        free->MoveBy(CWorldPoint{double(gss.h) - pos->x, double(gss.v) - pos->y});
        if (drawn) {
            drawn->UpdateRec(1);
            KeepNodeSymbol(obj);
            UpdateChildObjs(drawn);
            drawn->Draw(0, 0);
            EdiRecordChanged(obj->MngrIndex(), drawn->RecNo());
        }
        FreePictCache();
    }
    EndUndoStep(1);
    mLastTarget = nullptr;
    return target ? 1 : 0;
}

std::unique_ptr<CMainGrafWin> CreateMainGrafWin()
{
    auto win = std::make_unique<CMainGrafWin>();
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT area{0, 0, 100, 100};
    if (task)
        xvt_vobj_get_client_rect(task, &area);
    // Until the docked layout places it, the window fills the task window.
    win->SetKitRect(area);
    win->Open();
    if (!win->mWin) {
        TraceMsg(0, "CreateMainGrafWin: the kit could not create the graphic window\n");
        return nullptr;
    }
    gDrawWin = win->mWin;
    return win;
}
