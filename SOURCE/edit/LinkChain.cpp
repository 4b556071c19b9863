// Chain input of nodes and links (modes 131 and 158): the primary button
// in free space places a new node and joins it to the previous one by a
// new link, Shift or the third button places bends of that link, the
// second button joins existing nodes, the fifth starts a new chain at a
// new node without a link, and two releases of the fourth zoom to their
// rectangle.
#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/Zoom.h"

namespace {

constexpr int kTxtSecondZoomCorner = 1695;

int ButtonOf(const EVENT* ev)
{
    return ev ? ev->v.mouse.button : 0;
}

} // namespace

int CKuSInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (!Mngr()) {
        AssertFailed("Manager()", __FILE__, __LINE__);
        return -1;
    }
    const int button = ButtonOf(ev);
    const bool shift = ev && ev->v.mouse.shift;
    if (button == 0 || button == 2) {
        mBendPending = 0;
        if ((!shift && button == 0) || !mLastKnoNo)
            return CInputMode::MouseDown(pnt, ev);
        int loaded = 0;
        if (!Mngr2() || PrepareMngrLoad(uint16_t(mMngr2), 1, 1, &loaded) != 0)
            return -1;
        return PlaceBend(pnt);
    }
    if (button == 1) {
        // A click of the digitizer's puck on an existing node ends the
        // chain drawn so far: the node starts a new link instead of
        // closing one from the last chain node.
        if (mChainOpen && gDigiInput)
            AbandonChain();
        return CStrInputMode::MouseDown(pnt, ev);
    }
    return 0;
}

void CKuSInputMode::AbandonChain()
{
    EraseRubberStroke();
    RemovePendingBends();
    mLastKnoNo = 0;
    mChainOpen = 0;
}

int CKuSInputMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    CWorldPoint p = pnt;
    if (ButtonOf(ev) != 1) {
        EraseRubberRect();
        EraseRubberStroke();
        CInputMode::MouseMove(pnt, ev);
        if (gOptnGraf.Grid)
            p.SnapToGrid();
    }
    return CStrInputMode::MouseMove(p, ev);
}

int CKuSInputMode::ChainNodeUp(const CWorldPoint& pnt, EVENT* ev)
{
    if (CInputMode::MouseUp(pnt, ev) != 0) {
        StatusText1();
        return -1;
    }
    CKyxObjArr* nodes = Mngr();
    if (mLastKnoNo && mLastKnoNo <= nodes->Count()) {
        auto* linkMode = dynamic_cast<CStrInputMode*>(OpModeAt(mMngr2));
        auto* prev = dynamic_cast<CKyxDrawObj*>(nodes->GetObj(mLastKnoNo));
        auto* node = dynamic_cast<CKyxDrawObj*>(nodes->GetObj(nodes->Count()));
        const CWorldPoint from = mWorkPnt;
        if (linkMode)
            (void)linkMode->CreateStr(prev, node, &from, &pnt, nullptr); // a refusal has said why
    }
    mLastKnoNo = nodes->Count();
    mLastKnoMngr = uint16_t(mMngr);
    mWorkPnt = pnt;
    mChainOpen = 1;
    mFoundObj = nullptr;
    StatusText2();
    return 0;
}

int CKuSInputMode::NewChainUp(const CWorldPoint& pnt, EVENT* ev)
{
    RemovePendingBends();
    auto* nodeMode = dynamic_cast<CInputMode*>(OpModeAt(mMngr));
    if (!nodeMode || nodeMode->InsertAt(pnt, ev) != 0)
        return -1;
    mLastKnoNo = Mngr()->Count();
    mLastKnoMngr = uint16_t(mMngr);
    mWorkPnt = pnt;
    mFoundObj = nullptr;
    return 0;
}

// 1 after the first corner (the zoom state stays), else 0.
int CKuSInputMode::ZoomCornerUp(const CWorldPoint& pnt)
{
    if (!mZoomCornerSet) {
        mZoomCorner = pnt;
        mZoomCornerSet = 1;
        StatusBarTextId(3, kTxtSecondZoomCorner);
        return 1;
    }
    if (ZoomToWorldCoords(float(mZoomCorner.IntX()), float(mZoomCorner.IntY()), float(pnt.IntX()),
                          float(pnt.IntY()), 0) == 0)
        InvalidateGrafWin();
    return 0;
}

int CKuSInputMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    const int button = ButtonOf(ev);
    gInputGesture = (ev && ev->v.mouse.shift) || button == 2 ? 1 : 0;
    if (mZoomCornerSet)
        StatusBarDefault();
    int result = 0;
    bool keepZoom = false;
    if (button == 0 || button == 2) {
        if (mBendPending)
            return CStrKniInputMode::MouseUp(pnt, ev);
        result = ChainNodeUp(pnt, ev);
        keepZoom = result != 0;
    } else if (button == 1) {
        // An existing node under the pointer starts the next link or ends
        // the link from the previous node.
        const int nodeMngr = mMngr;
        mMngr = mMngr2;
        (void)CStrKniInputMode::MouseUp(pnt, ev);
        mMngr = nodeMngr;
        mFoundObj = nullptr;
    } else if (button == 4) {
        result = NewChainUp(pnt, ev);
        keepZoom = result != 0;
    } else if (button == 3) {
        keepZoom = ZoomCornerUp(pnt) != 0;
    }
    if (!keepZoom)
        mZoomCornerSet = 0;
    return result;
}

int CKuSInputMode::ForgetObj()
{
    mZoomCornerSet = 0;
    mChainOpen = 0;
    return CStrKniInputMode::ForgetObj() != 0 ? -1 : 0;
}

void CKuSInputMode::StatusText1()
{
    mStatusTextId = gOptnDigi.Active ? 2001 : 2002;
    StatusBarDefault();
}

void CKuSInputMode::StatusText2()
{
    mStatusTextId = gOptnDigi.Active ? 2003 : 2004;
    StatusBarDefault();
}
