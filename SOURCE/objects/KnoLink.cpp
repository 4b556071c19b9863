// The node link's client data, the object it leads to, its position and
// its text.
#include "SOURCE/objects/KnoLink.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <cstdio>
#include <new>

namespace {

constexpr const char* kSrc = "KYXKNLNK";
constexpr int kTxtNoNode = 714;

// The node manager of the open network manager, or null.
CKyxObjArr* FirstMngr()
{
    return gNetzMngr && gNetzMngr->mMaxObj >= KNOMNGR ? gNetzMngr->Obj(KNOMNGR) : nullptr;
}

// The dummy object of the node manager, or null when that manager holds no slots.
CCoreGraficObj* FirstDummy()
{
    CKyxObjArr* first = FirstMngr();
    return first && first->ArrCount() > 0 ? first->GetSlot(0) : nullptr;
}

CWorldPoint* PosOf(CCoreGraficObj* obj)
{
    auto* movable = dynamic_cast<CFreeMoveObj*>(obj);
    return movable ? movable->Pos() : nullptr;
}

} // namespace

int KnoLinkSchematic()
{
    return gOptnGraf.Scheme ? 1 : 0;
}

CKnoLink::CKnoLink(const CKnoLink& other)
{
    *this = other;
}

CKnoLink& CKnoLink::operator=(const CKnoLink& other)
{
    if (this == &other)
        return *this;
    mData.reset();
    mLinkFlags &= ~KNOLINK_DATAVALID;
    mKnoNo = other.mKnoNo;
    mKnoMngr = other.mKnoMngr;
    if (other.mData) {
        mData.reset(new (std::nothrow) ClientData(*other.mData));
        if (!mData)
            InternalError("mData = new ClientData(*other.mData)", 0, kSrc, __LINE__);
    }
    if (mData)
        mLinkFlags |= other.mLinkFlags & KNOLINK_DATAVALID;
    return *this;
}

void CKnoLink::NewData()
{
    mData.reset(new (std::nothrow) ClientData());
    if (!mData) {
        InternalError("mData = new ClientData", 0, kSrc, __LINE__);
        mLinkFlags &= ~KNOLINK_DATAVALID;
        return;
    }
    mLinkFlags |= KNOLINK_DATAVALID;
}

void CKnoLink::Init(CKyxObjArr* owner)
{
    mData.reset();
    mLinkFlags &= ~KNOLINK_DATAVALID;
    const bool electric = gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
    if ((owner && owner->MngrIndex() == HLEIMNGR) || electric)
        NewData();
    mKnoMngr = nullptr;
    if (owner && owner->Desc() && gNetzMngr) {
        const int parent = owner->Desc()->GetParentMngr(KNOOBJ, 1);
        if (parent > 0 && parent <= gNetzMngr->mMaxObj)
            mKnoMngr = gNetzMngr->Obj(uint16_t(parent));
    }
    if (!mKnoMngr)
        mKnoMngr = FirstMngr();
}

ClientData* CKnoLink::Data() const
{
    return (mLinkFlags & KNOLINK_DATAVALID) ? mData.get() : nullptr;
}

void CKnoLink::ForgetData()
{
    mData.reset();
    mLinkFlags &= ~KNOLINK_DATAVALID;
}

void CKnoLink::FreeData()
{
    mData.reset();
    mLinkFlags &= ~KNOLINK_DATAVALID;
    mKnoMngr = nullptr;
}

int CKnoLink::IsLinked() const
{
    const ClientData* d = Data();
    return (d && d->mTarget.Valid()) || mKnoNo > 0 ? 1 : 0;
}

CCoreGraficObj* CKnoLink::KnoObj() const
{
    if (mKnoMngr && mKnoMngr->DataInMem() && mKnoMngr->ArrCount() > 0 && mKnoNo >= 0 && mKnoNo <= mKnoMngr->Count())
        return mKnoMngr->GetObj(mKnoNo);
    return FirstDummy();
}

int CKnoLink::KnoIsBar() const
{
    if (mKnoNo == 0)
        return 0;
    auto* node = dynamic_cast<CKnoObj*>(KnoObj());
    return node && node->IsBar() ? 1 : 0;
}

CCoreGraficObj* CKnoLink::TargetObj() const
{
    if (const ClientData* d = Data(); d && d->mTarget.mTyp != 0) {
        CKyxDrawObj* target = d->mTarget.GetObj(1);
        if (target && target->IsPntObj())
            return target;
    }
    return KnoObj();
}

int CKnoLink::IsLinkedTo(CCoreGraficObj* obj) const
{
    if (!obj)
        return 0;
    if (const ClientData* d = Data(); d && d->mTarget.mTyp != 0 && d->mTarget.mArrNo != 0)
        return obj->MngrIndex() == d->mTarget.mTyp && obj->ArrNo() == d->mTarget.mArrNo ? 1 : 0;
    return mKnoNo > 0 && obj->Manager() == mKnoMngr && obj->ArrNo() == mKnoNo ? 1 : 0;
}

int CKnoLink::SetKno(CMoveableObj* obj)
{
    ClientData* d = Data();
    if (!obj) {
        mKnoNo = 0;
        if (d)
            d->mTarget = CObjRef();
        return 0;
    }
    if (mKnoMngr && obj->Manager() == mKnoMngr) {
        if (mKnoNo < 0 || mKnoNo > mKnoMngr->Count()) {
            AssertFailed("mKnoNo >= 0 && mKnoNo <= KnoMngr()->Count()", kSrc, __LINE__);
            return -1;
        }
        mKnoNo = obj->ArrNo();
    } else {
        mKnoNo = 0;
    }
    if (d) {
        if (!CheckObjIDName(obj))
            return -1;
        d->mTarget.SetObj(obj);
    }
    return 0;
}

CWorldPoint* CKnoLink::Pos(int mode) const
{
    const int bar = KnoIsBar();
    if (mode == 2 && !bar)
        return PosOf(TargetObj());
    ClientData* d = Data();
    if (!d)
        return PosOf(TargetObj());
    if (mode != 1 && !bar && IsLinked())
        return PosOf(TargetObj());
    return &d->mPos;
}

void CKnoLink::SetOwnPos(const CWorldPoint& pos)
{
    ClientData* d = Data();
    if (!d)
        return;
    d->mPos = pos;
    if (!KnoIsBar())
        return;
    auto* bar = dynamic_cast<CPwrBusObj*>(KnoObj());
    if (!bar)
        return;
    StrPartGeom part{};
    part.mX1d = bar->mPos.x;
    part.mY1d = bar->mPos.y;
    part.mX2d = bar->mSecondPos.x;
    part.mY2d = bar->mSecondPos.y;
    StrPartCalcGeom(&part);
    StrPartClampPoint(&part, &d->mPos);
}

void CKnoLink::MoveOwnPos(const CWorldPoint& off, CKyxDrawObj* owner, int side)
{
    // Only the link's own position moves; a node's position is the node's.
    ClientData* d = Data();
    CWorldPoint* pos = Pos(0);
    if (!d || pos != &d->mPos)
        return;
    pos->SetDev(pos->x + off.x, pos->y + off.y);
    // Moving has no result: a record that could not be written has been
    // reported by the table engine, and the position stays in memory.
    (void)ReadWriteObjRec(owner, 1, 0, side);
    FreePictCache();
}

char* CKnoLink::LinkText(CCoreGraficObj* owner, char* out, size_t size) const
{
    if (!out || size == 0)
        return out;
    if (mKnoNo > 0) {
        if (auto* node = dynamic_cast<CGraficObjwDB*>(KnoObj()); node && node->ArrNo() == mKnoNo) {
            char name[256];
            std::snprintf(out, size, "\"%s\"", node->GetName(name));
            return out;
        }
    }
    if (const ClientData* d = Data(); d && d->mTarget.Valid() && d->mTarget.GetObj(1) != owner) {
        char text[256];
        std::snprintf(out, size, "%s", d->mTarget.Text(text));
        return out;
    }
    char none[256];
    std::snprintf(out, size, "<%s>", LoadResString(kTxtNoNode, none, sizeof none));
    return out;
}
