// Group objects: the rectangle of a GIS object or a background picture
// that owns drawing objects. The members are found by scanning the
// managers that may hold them; the group object fits its corners to them,
// moves and scales them, and takes them along when it is removed.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PointTransform.h"

#include <algorithm>
#include <vector>

namespace {

// The group object whose members are being moved or scaled: their moves
// do not refit it one by one.
CGroupClientObj* sAdjusting = nullptr;

struct AdjustGuard {
    explicit AdjustGuard(CGroupClientObj* g) : mSaved(sAdjusting) { sAdjusting = g; }
    ~AdjustGuard() { sAdjusting = mSaved; }
    AdjustGuard(const AdjustGuard&) = delete;
    AdjustGuard& operator=(const AdjustGuard&) = delete;
    CGroupClientObj* mSaved;
};

CKyxObjArr* NetArr(uint16_t i)
{
    return gNetzMngr && i <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[i] : nullptr;
}

} // namespace

int CGroupClientObj::MayHoldMembers(CKyxObjArr* arr)
{
    return arr && arr->mAlloced && Manager() && arr != Manager() && arr->CanBeChildOf(Manager()) ? 1 : 0;
}

template <class F>
void CGroupClientObj::ForMembers(int withDeleted, F&& f)
{
    if (!gNetzMngr)
        return;
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = NetArr(i);
        if (!MayHoldMembers(arr))
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* member = dynamic_cast<CGroupSrvr*>(arr->GetObj(n));
            if (member && (withDeleted || !member->IsDeleted()) && member->IsGroupMemberOf(this))
                f(member);
        }
    }
}

int CGroupClientObj::FitToMembers(int storeArea)
{
    double r[4] = {1e20, 1e20, -1e20, -1e20};
    bool any = false;
    ForMembers(0, [&](CGroupSrvr* m) {
        float rect[4] = {};
        m->CalcRect(rect);
        r[0] = std::min({r[0], double(rect[0]), double(rect[2])});
        r[1] = std::min({r[1], double(rect[1]), double(rect[3])});
        r[2] = std::max({r[2], double(rect[0]), double(rect[2])});
        r[3] = std::max({r[3], double(rect[1]), double(rect[3])});
        any = true;
    });
    if (any)
        SetCorners(r[0], r[1], r[2], r[3]);
    if (storeArea)
        (void)WriteArea(); // without an AREA column there is nothing to store
    return 0;
}

double CGroupClientObj::Area()
{
    // Only figures have an area; a label or a figure with too few points
    // adds nothing.
    double sum = 0;
    ForMembers(0, [&](CGroupSrvr* m) {
        if (dynamic_cast<CPointClientObj*>(m)) {
            const double a = m->Area();
            if (a > 0)
                sum += a;
        }
    });
    return sum;
}

int CGroupClientObj::CountClients(CKyxObjArr* arr, int withPoints, int* size)
{
    int count = 0;
    int bytes = 0;
    auto scan = [&](CKyxObjArr* a) {
        int here = 0;
        for (int32_t n = 1; n <= a->Count(); ++n) {
            CCoreGraficObj* obj = a->GetObj(n);
            if (auto* point = dynamic_cast<CPointSrvrObj*>(obj)) {
                auto* client = dynamic_cast<CGroupSrvr*>(point->GetClient());
                here += client && client->IsGroupMemberOf(this) ? 1 : 0;
            } else if (auto* member = dynamic_cast<CGroupSrvr*>(obj)) {
                here += member->IsGroupMemberOf(this) ? 1 : 0;
            }
        }
        count += here;
        bytes += here * int(a->mObjSize);
    };
    if (arr) {
        scan(arr);
    } else if (gNetzMngr) {
        for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
            CKyxObjArr* a = NetArr(i);
            const CElementDesc* desc = a && a->mAlloced ? a->Desc() : nullptr;
            if (MayHoldMembers(a) || (withPoints && desc && desc->IsPointSrvr()))
                scan(a);
        }
    }
    if (size)
        *size = bytes;
    return count;
}

int CGroupClientObj::HasLiveMember()
{
    int found = 0;
    ForMembers(0, [&](CGroupSrvr*) { found = 1; });
    return found;
}

void CGroupClientObj::DrawMembers(int erase, int flag)
{
    ForMembers(0, [&](CGroupSrvr* m) {
        m->IsInView();
        m->Draw(erase, flag);
    });
}

void CGroupClientObj::MoveMembers(const CWorldPoint& off, int skipSelected)
{
    if (gPasting)
        return;
    std::vector<CGroupSrvr*> members;
    ForMembers(0, [&](CGroupSrvr* m) {
        if (!(skipSelected && m->Selected()))
            members.push_back(m);
    });
    const AdjustGuard guard(this);
    for (CGroupSrvr* m : members)
        m->Move(off);
}

int CGroupClientObj::ScaleMembers(const CPointTransform& t, const CWorldPoint* extra)
{
    if (t.mMode == 0 && t.mA == 0) {
        AssertFailed("params.xScale != 0", "KYXGRPCS", __LINE__);
        return -1;
    }
    if (t.mMode == 0 && t.mB == 0) {
        AssertFailed("params.yScale != 0", "KYXGRPCS", __LINE__);
        return -1;
    }
    std::vector<CGroupSrvr*> members;
    ForMembers(0, [&](CGroupSrvr* m) { members.push_back(m); });
    const AdjustGuard guard(this);
    for (CGroupSrvr* m : members) {
        CWorldPoint d;
        m->TransformPos(&d, t);
        if (extra)
            d += *extra;
        m->Move(d);
    }
    return 0;
}

int CGroupClientObj::ScaleByCorner(int32_t i, const CWorldPoint& off)
{
    const int32_t opposite = i < Start() + 2 ? i + 2 : i - 2;
    const CWorldPoint* p = PntPos(i);
    const CWorldPoint* q = PntPos(opposite);
    if (!p || !q)
        return -1;
    const double px = p->x + off.x;
    const double py = p->y + off.y;
    CPointTransform t(0);
    t.mRef.SetDev(q->x, q->y);
    t.mA = p->x != q->x ? float((px - q->x) / (p->x - q->x)) : 1.0f;
    t.mB = p->y != q->y ? float((py - q->y) / (p->y - q->y)) : 1.0f;
    return ScaleMembers(t, nullptr);
}

void CGroupClientObj::RemoveMembers()
{
    if (!gNetzMngr)
        return;
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = NetArr(i);
        if (!MayHoldMembers(arr))
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* member = dynamic_cast<CGroupSrvr*>(arr->GetObj(n));
            if (member && member->IsGroupMemberOf(this)) {
                member->RemoveGroup();
                break;
            }
        }
    }
}

void CGroupClientObj::RenumberGroups()
{
    if (!gNetzMngr)
        return;
    const uint16_t typ = uint16_t(MngrIndex());
    const int32_t no = ArrNo();
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = NetArr(i);
        if (!MayHoldMembers(arr))
            continue;
        const bool dxf = arr->Desc() && arr->Desc()->IsDxfChild();
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* m = dynamic_cast<CGroupSrvr*>(arr->GetObj(n));
            if (!m)
                continue;
            if (dxf && IsDxfPictManager(typ) && m->mDxfNo > no)
                --m->mDxfNo;
            else if (!dxf && m->mClientID && m->mClientID->mTyp == typ && m->mClientID->mArrNo > no)
                --m->mClientID->mArrNo;
        }
    }
}

int CGroupClientObj::Remove()
{
    RemoveMembers();
    RenumberGroups();
    return CPointClientObj::Remove();
}

int CGroupClientObj::MemberMoved()
{
    return this == sAdjusting ? 0 : FitToMembers(1);
}
