// Links with bends: after the start node, a press with Shift or with the
// second button places a bend in the bend manager without a record; it
// follows the mouse to the release, where its segment from the previous
// point stays drawn in XOR. Those pending bends get records and join the
// link, numbered from 1, when the link is made at the end node, and are
// deleted with their segments when the link is not made.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr int kBendClass = 1010;

CKyxObjArr* MngrAt(int index)
{
    if (index <= 0 || !gNetzMngr || index >= int(gNetzMngr->mObjects.size()))
        return nullptr;
    return gNetzMngr->mObjects[size_t(index)];
}

CKniObj* BendAt(CKyxObjArr* bends, int32_t no)
{
    return no >= 1 && no <= bends->Count() ? dynamic_cast<CKniObj*>(bends->GetObj(no)) : nullptr;
}

// Pending bends are the bend objects beyond the table's records.
int32_t FirstPending(CKyxObjArr* bends)
{
    return bends->RecCount() + 1;
}

} // namespace

CKyxObjArr* CStrKniInputMode::LinkBendMngr() const
{
    CKyxObjArr* links = mMngr2 ? Mngr2() : Mngr();
    CElementDesc* desc = links ? links->Desc() : nullptr;
    return desc ? MngrAt(desc->GetParentMngr(kBendClass, 1)) : nullptr;
}

int CStrKniInputMode::PlaceBend(const CWorldPoint& pnt)
{
    CKyxObjArr* bends = LinkBendMngr();
    if (!bends)
        return -1;
    int loaded = 0;
    if (PrepareMngrLoad(bends->MngrIndex(), 1, 1, &loaded) != 0)
        return -1;
    auto* bend = dynamic_cast<CKniObj*>(bends->AddObjects(1));
    if (!bend)
        return -1;
    // A pending bend has no pipe yet: it is placed as a free point, not
    // searched on a pipe as a bend clicked onto an existing pipe is.
    if (bend->CFreeMoveObj::NewMouseDown(&pnt) != 0) {
        bends->RemoveLast();
        return -1;
    }
    if (bend->ArrNo() == FirstPending(bends)) {
        mBendsFromX = gLastInputPnt.X;
        mBendsFromY = gLastInputPnt.Y;
    }
    bend->SetMoveAnchors(nullptr, nullptr);
    bend->CMoveableObj::BeginMove(pnt);
    mFoundObj = bend;
    mDragging = 1;
    mBendPending = 1;
    LockForDrag();
    return 0;
}

int CStrKniInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    mBendPending = 0;
    const bool bendGesture = ev && (ev->v.mouse.shift || ev->v.mouse.button == 2);
    if (!bendGesture || !mLastKnoNo)
        return CStrInputMode::MouseDown(pnt, ev);
    return PlaceBend(pnt);
}

int CStrKniInputMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    if (!mBendPending) {
        if (CStrInputMode::MouseUp(pnt, ev) != 0) {
            RemovePendingBends();
            return -1;
        }
        AttachBends();
        return 0;
    }
    auto* bend = dynamic_cast<CKniObj*>(mFoundObj);
    if (!bend)
        return -1;
    CWorldPoint off;
    bend->CMoveableObj::EndMove(&off);
    CWorldPoint p = pnt;
    if (gOptnGraf.Grid)
        p.SnapToGrid();
    bend->mPos = p;
    DrawXorLine(gLastInputPnt.X, gLastInputPnt.Y, p.IntX(), p.IntY());
    SetLastInputPnt(p.IntX(), p.IntY());
    mDragging = 0;
    mFoundObj = nullptr;
    mBendPending = 0;
    return 0;
}

int CStrKniInputMode::StartMode()
{
    (void)LoadRelatedMngrs(mMngr2 ? mMngr2 : mMngr); // the mode's own tables are prepared below
    return CInputMode::StartMode();
}

int CStrKniInputMode::ForgetObj()
{
    mBendPending = 0;
    mLastKnoNo = 0;
    mNoBends = 0;
    RemovePendingBends();
    mLastKnoNo = 0;
    return COpMode::ForgetObj();
}

void CStrKniInputMode::EndMode()
{
    CInputMode::EndMode();
    mBendPending = 0;
    RemovePendingBends();
}

int CStrKniInputMode::CreateStr(CKyxDrawObj* start, CKyxDrawObj* end, const CWorldPoint* startPnt,
                                const CWorldPoint* endPnt, CKyxDrawObj* templ)
{
    if (CStrInputMode::CreateStr(start, end, startPnt, endPnt, templ) != 0) {
        RemovePendingBends();
        return -1;
    }
    AttachBends();
    return 0;
}

void CStrKniInputMode::RemovePendingBends()
{
    CKyxObjArr* bends = LinkBendMngr();
    if (!bends)
        return;
    const int32_t first = FirstPending(bends);
    for (int32_t no = bends->Count(); no >= first; --no) {
        CKniObj* bend = BendAt(bends, no);
        if (bend) {
            // The segment to this bend is drawn once more, which removes it.
            CKniObj* before = no > first ? BendAt(bends, no - 1) : nullptr;
            const int x = before ? before->mPos.IntX() : mBendsFromX;
            const int y = before ? before->mPos.IntY() : mBendsFromY;
            if (mFoundObj != bend || !mBendPending)
                DrawXorLine(x, y, bend->mPos.IntX(), bend->mPos.IntY());
        }
        if (mFoundObj == bend)
            mFoundObj = nullptr;
        bends->RemoveLast();
    }
}

void CStrKniInputMode::AttachBends()
{
    CKyxObjArr* bends = LinkBendMngr();
    CKyxObjArr* links = mMngr2 ? Mngr2() : Mngr();
    if (mNoBends || !bends || !links || links->Count() < 1)
        return;
    const int32_t first = FirstPending(bends);
    if (first > bends->Count())
        return;
    auto* link = dynamic_cast<CStrObj*>(links->GetObj(links->Count()));
    if (!link)
        return;
    link->Draw(1, 0);
    int no = 1;
    for (int32_t at = first; at <= bends->Count(); ++at, ++no) {
        CKniObj* bend = BendAt(bends, at);
        if (!bend || bend->InitNewRec() != 0)
            break;
        if (bend->SetStr(link, no, 1) != 0 || bend->StorePos(1) < 0 || bend->FlushRec() != 0) {
            TraceMsg(0, "%s %d: the bend's record was not written\n", bend->TypeName(), int(bend->ArrNo()));
            break;
        }
        EdiRecordChanged(bend->MngrIndex(), bend->RecNo());
    }
    // Bends left without a record after a failure would be taken by the
    // next link: they go with their segments.
    RemovePendingBends();
    link->Draw(0, 0);
    link->UpdateLength();
    link->RecordChanged(0);
}
