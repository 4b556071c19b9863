// Point clients and point servers: a figure (polygon, rectangle, oval,
// arc, chart, picture, GIS object) keeps its corners as a run of point
// servers in a second manager. The client reaches its points by number;
// a point finds its client by number or by the runs; moving a point moves
// that corner and writes it into the client's record.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <string>

namespace {

// Object i of arr as class T, or null outside 1 .. count or past the
// slots (a count read from a file runs ahead of the slots until the
// objects themselves are read).
template <class T>
T* ObjOf(CKyxObjArr* arr, int32_t i)
{
    if (!arr || i < 1 || i > arr->Count() || i >= arr->ArrCount())
        return nullptr;
    return dynamic_cast<T*>(arr->GetObj(i));
}

} // namespace

CFldRef CPointClientObj::XFldRef(int32_t i)
{
    return CFldRef(std::string("X").append(std::to_string(i + 1)).c_str());
}

CFldRef CPointClientObj::YFldRef(int32_t i)
{
    return CFldRef(std::string("Y").append(std::to_string(i + 1)).c_str());
}

CKyxObjArr* CPointClientObj::PointSrvr()
{
    return Manager() ? Manager()->mSrvrArr : nullptr;
}

uint16_t CPointClientObj::PointSrvrTyp()
{
    CKyxObjArr* srvr = PointSrvr();
    return srvr ? srvr->mMngrIndex : 0;
}

CPointSrvrObj* CPointClientObj::PntSrvr(int32_t i)
{
    return ObjOf<CPointSrvrObj>(PointSrvr(), i);
}

CWorldPoint* CPointClientObj::PntPos(int32_t i)
{
    CPointSrvrObj* p = PntSrvr(i);
    return p ? p->Pos() : nullptr;
}

int CPointClientObj::HasAllPoints()
{
    CKyxObjArr* srvr = PointSrvr();
    return srvr && mStart >= 1 && mStart + Count() - 1 <= srvr->Count() ? 1 : 0;
}

double* CPointClientObj::ViewRect(double* out)
{
    out[0] = out[1] = 1e20;
    out[2] = out[3] = -1e20;
    int found = 0;
    for (int32_t i = mStart; i < mStart + Count(); ++i) {
        const CWorldPoint* p = PntPos(i);
        if (!p)
            continue;
        found = 1;
        out[0] = std::min(out[0], p->x);
        out[1] = std::min(out[1], p->y);
        out[2] = std::max(out[2], p->x);
        out[3] = std::max(out[3], p->y);
    }
    if (!found)
        std::fill(out, out + 4, 0.0);
    return out;
}

float* CPointClientObj::CalcRect(float* out)
{
    double r[4] = {0, 0, 0, 0};
    if (HasAllPoints())
        ViewRect(r);
    for (int k = 0; k < 4; ++k)
        out[k] = float(r[k]);
    return out;
}

int CPointClientObj::Move(const CWorldPoint& off)
{
    for (int32_t i = mStart; i < mStart + Count(); ++i)
        if (CWorldPoint* p = PntPos(i))
            *p += off;
    const int result = CGroupSrvr::Move(off);
    if (HasDB())
        EdiRecordChanged(MngrIndex(), RecNo());
    return result;
}

int CPointClientObj::MovePoint(int32_t i, const CWorldPoint& off)
{
    CPointSrvrObj* point = PntSrvr(i);
    if (!point)
        return -1;
    CGraficObjwDB* group = GroupObj();
    if (group)
        group->UnDraw(1, 0);
    point->Move(off);
    int result = 0;
    if (HasDB() && DB()) {
        CFldRef x = XFldRef(i - mStart);
        CFldRef y = YFldRef(i - mStart);
        if (DB()->CheckFldRef(x) > 0 && DB()->CheckFldRef(y) > 0) {
            GoToRec();
            // World coordinates, whatever the view. The point stays moved on
            // the screen; a record that was not written fails the move.
            result = point->mPos.ReadWriteRec(1, *DB(), x, y, 0) < 0 || FlushRec() < 0 ? -1 : 0;
            EdiRecordChanged(MngrIndex(), RecNo());
        }
    } else {
        SetModified();
    }
    if (group)
        group->UnDraw(0, 0);
    return result;
}

CKyxObjArr* CPointSrvrObj::ClientArr()
{
    return Manager() ? Manager()->mClientArr : nullptr;
}

uint16_t CPointSrvrObj::ClientTyp()
{
    CKyxObjArr* clients = ClientArr();
    return clients ? clients->mMngrIndex : 0;
}

CPointClientObj* CPointSrvrObj::ClientObj(int32_t i)
{
    return ObjOf<CPointClientObj>(ClientArr(), i);
}

CPointClientObj* CPointSrvrObj::GetClient()
{
    if (mClientNo > 0)
        return ClientObj(mClientNo);
    CKyxObjArr* clients = ClientArr();
    if (!clients)
        return nullptr;
    for (int32_t k = 1; k <= clients->Count(); ++k) {
        CPointClientObj* c = ClientObj(k);
        if (c && c->Start() + c->Count() - 1 >= ArrNo()) {
            mClientNo = k;
            return c;
        }
    }
    mClientNo = clients->Count();
    return ClientObj(mClientNo);
}

int CPointSrvrObj::Activate()
{
    mClientNo = 0;
    return CCorePntObj::Activate();
}

int CPointSrvrObj::HitCode(const CWorldPoint* p)
{
    return IsPointInRect(p) ? 222 : 0;
}

int CPointSrvrObj::UnDraw(int a, int)
{
    CPointClientObj* client = GetClient();
    return client ? client->Draw(a, 0) : -1;
}

int CPointSrvrObj::IsGroupMemberOf(CKyxDrawObj* obj)
{
    CPointClientObj* client = GetClient();
    return client ? client->IsGroupMemberOf(obj) : 0;
}

int CPointSrvrObj::IsSelLocked() const
{
    // Looking the client up may remember its number; the lock is still a
    // question.
    CPointClientObj* client = const_cast<CPointSrvrObj*>(this)->GetClient();
    return client ? client->IsSelLocked() : CCorePntObj::IsSelLocked();
}

int CPointSrvrObj::MoveBy(const CWorldPoint& off)
{
    CPointClientObj* client = GetClient();
    if (!client)
        return -1;
    UnDraw(1, 0);
    const int result = client->MovePoint(ArrNo(), off);
    UnDraw(0, 0);
    return result;
}
