// Taking point clients out with their points: one client without table,
// the points of the last client, and a whole group of clients. The later
// clients' runs and their points' client numbers move down with them.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>

namespace {

// Lowers the non-zero client numbers of points from .. the last by by.
void LowerClientNos(CKyxObjArr* srvr, int32_t from, int32_t by)
{
    for (int32_t i = std::max<int32_t>(from, 1); i <= srvr->Count(); ++i)
        if (auto* p = dynamic_cast<CPointSrvrObj*>(srvr->GetObj(i)); p && p->mClientNo != 0)
            p->mClientNo -= by;
}

// Moves the runs of clients from .. the last down by n points.
void LowerStarts(CKyxObjArr* mngr, int32_t from, int32_t n)
{
    for (int32_t k = from; k <= mngr->Count(); ++k)
        if (auto* c = dynamic_cast<CPointClientObj*>(mngr->GetObj(k)))
            c->SetStart(c->Start() - n);
}

// Removes n points from number first on; the later points move down.
void RemovePoints(CKyxObjArr* srvr, int32_t first, int32_t n)
{
    for (int32_t k = 0; k < n && first >= 1 && first <= srvr->Count(); ++k)
        srvr->RemoveObj(first);
}

} // namespace

int CPointClientObj::Remove()
{
    if (HasDB()) {
        AssertFailed("! HasDB()", __FILE__, __LINE__);
        return -1;
    }
    CKyxObjArr* mngr = Manager();
    CKyxObjArr* srvr = PointSrvr();
    if (!mngr || !srvr)
        return CBasicPaintObj::Remove();
    const int32_t start = mStart;
    const int32_t count = Count();
    const int32_t pos = ArrNo();
    LowerClientNos(srvr, start, 1);
    UnmarkSelected(1);
    // This object is gone after the base removal.
    const int result = CBasicPaintObj::Remove();
    if (result != 0)
        return result;
    RemovePoints(srvr, start, count);
    LowerStarts(mngr, pos, count);
    return 0;
}

int CPointClientObj::CleanUpDependents()
{
    if (CKyxObjArr* srvr = PointSrvr()) {
        const int32_t keep = StartAfterPrevious() - 1;
        while (srvr->Count() > keep && srvr->Count() > 0)
            srvr->RemoveLast();
    }
    return CleanUp();
}

int CPointClientObj::RemoveGroup()
{
    const uint16_t typ = GroupTyp();
    if (typ == 0) {
        AssertFailed("myGroupTyp", __FILE__, __LINE__);
        return -1;
    }
    const int32_t no = GroupNo();
    if (no == 0) {
        AssertFailed("myGroupNo", __FILE__, __LINE__);
        return -1;
    }
    CKyxObjArr* mngr = Manager();
    CKyxObjArr* srvr = PointSrvr();
    if (mngr && srvr) {
        // The run of directly following members and the points they use.
        int32_t behind = ArrNo();
        while (behind <= mngr->Count()) {
            auto* c = dynamic_cast<CPointClientObj*>(mngr->GetObj(behind));
            if (!c || !c->IsInGroup(typ, no))
                break;
            ++behind;
        }
        const int32_t clients = behind - ArrNo();
        auto* next = behind <= mngr->Count() ? dynamic_cast<CPointClientObj*>(mngr->GetObj(behind)) : nullptr;
        const int32_t n = (next ? next->Start() : srvr->Count() + 1) - mStart;
        LowerStarts(mngr, behind, n);
        LowerClientNos(srvr, mStart + n, clients);
        RemovePoints(srvr, mStart, n);
    }
    // The group server's removal takes the clients; this object is gone
    // afterwards.
    return CGroupSrvr::RemoveGroup();
}
