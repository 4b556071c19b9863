// Group servers: objects that belong to a group object through a client
// identifier (drawing objects of a GIS object) or, as children of a DXF
// picture, through the picture's number; the area column of figures and
// the removal of a whole group.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>

namespace {

// The class code of GIS objects.
constexpr int16_t kGisObj = 1101;
// A group member whose group object no longer exists; the last member of
// a group object was deleted.
constexpr int kTxtGroupGone = 2537;
constexpr int kTxtLastMemberGone = 2538;

// Object no of manager typ of the open network, or null.
CCoreGraficObj* NetObj(uint16_t typ, int32_t no)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* arr = gNetzMngr->mObjects[typ];
    if (!arr || no < 1 || no > arr->Count())
        return nullptr;
    return arr->GetObj(no);
}

int IsDxfChildType(CCoreGraficObj* obj)
{
    const CElementDesc* desc = obj->Manager() ? obj->Manager()->Desc() : nullptr;
    return desc && desc->IsDxfChild() ? 1 : 0;
}

int IsDrawingType(CCoreGraficObj* obj)
{
    const CElementDesc* desc = obj->Manager() ? obj->Manager()->Desc() : nullptr;
    return desc && desc->IsDrawingObj() ? 1 : 0;
}

// 1 when the objects of manager typ are in memory: allocated and not
// skipped by a low-memory read. Without a type, every GIS manager must be.
int GroupObjsInMem(uint16_t typ)
{
    if (!gNetzMngr)
        return 0;
    auto inMem = [](const CKyxObjArr* arr) { return arr && arr->mAlloced && arr->LoadWanted() ? 1 : 0; };
    if (typ >= 1 && typ <= gNetzMngr->mMaxObj)
        return inMem(gNetzMngr->mObjects[typ]);
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        const CKyxObjArr* arr = gNetzMngr->mObjects[i];
        if (arr && arr->Desc() && arr->Desc()->IsGisObj() && !inMem(arr))
            return 0;
    }
    return 1;
}

// The group whose members RemoveGroup is deleting: deleting its last
// member must not ask about the group object.
struct RemovingGroup {
    uint16_t typ = 0;
    int32_t no = 0;
};
RemovingGroup sRemoving;

} // namespace

int IsDxfPictManager(uint16_t mngr)
{
    return mngr == PICMNGR || mngr == DXFMNGR ? 1 : 0;
}

CKyxObjArr* DxfPictMngr()
{
    return gNetzMngr && PICMNGR <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[PICMNGR] : nullptr;
}

void SetCurrentGroup(CMoveableObj* obj)
{
    if (!gNetzMngr)
        return;
    CObjRef& group = gNetzMngr->Data()->mCurGroup;
    if (obj)
        group.SetObj(obj);
    else
        group = CObjRef();
}

int ToGisGroupObj(CKyxDrawObj** obj)
{
    auto* member = obj ? dynamic_cast<CGroupSrvr*>(*obj) : nullptr;
    if (!member || !IsDrawingType(member))
        return 0;
    auto* group = dynamic_cast<CKyxDrawObj*>(member->GroupObj());
    if (!group || group->Typ() != kGisObj)
        return 0;
    *obj = group;
    return 1;
}

int CGroupSrvr::CleanUp()
{
    mClientID.reset();
    return CFreeMoveObj::CleanUp();
}

double CGroupSrvr::Area()
{
    InternalError("Area", Typ(), "KYXDBLES", __LINE__);
    return -1.0;
}

int CGroupSrvr::WriteArea()
{
    CFldMap* map = HasDB() && Manager() ? Manager()->mFldMap.get() : nullptr;
    if (!map || !DB() || DB()->CheckFldRef((*map)[CFldMap::kArea]) <= 0)
        return 0;
    // The area in hectares: from square metres, or from square kilometres.
    const int metres = IsNetworkOpen() ? gNetzMngr->mLengthInMetres : 1;
    SetDouble((*map)[CFldMap::kArea], Area() * (metres ? 0.0001 : 100.0));
    EdiRecordChanged(MngrIndex(), RecNo());
    return 0;
}

CClientID* CGroupSrvr::ID(int create)
{
    if (!mClientID && create)
        mClientID = std::make_unique<CClientID>();
    return mClientID.get();
}

uint16_t CGroupSrvr::GroupTyp()
{
    if (IsDxfChildType(this))
        return PICMNGR;
    return mClientID ? mClientID->mTyp : 0;
}

int32_t CGroupSrvr::GroupNo()
{
    if (IsDxfChildType(this))
        return mDxfNo;
    if (!mClientID) {
        AssertFailed("mClientID", __FILE__, __LINE__);
        return 0;
    }
    return mClientID->mArrNo;
}

int CGroupSrvr::IsInGroup(uint16_t typ, int32_t no)
{
    if (IsDxfPictManager(typ))
        return IsDxfChildType(this) && mDxfNo == no ? 1 : 0;
    return mClientID && mClientID->mTyp == typ && mClientID->mArrNo == no ? 1 : 0;
}

int CGroupSrvr::IsGroupMemberOf(CKyxDrawObj* obj)
{
    return obj ? IsInGroup(uint16_t(obj->MngrIndex()), obj->ArrNo()) : 0;
}

CGraficObjwDB* CGroupSrvr::GroupObj()
{
    if (IsDxfChildType(this))
        return mDxfNo ? dynamic_cast<CGraficObjwDB*>(NetObj(PICMNGR, mDxfNo)) : nullptr;
    if (!mClientID || !IsDrawingType(this) || !mClientID->ObjExists())
        return nullptr;
    CCoreGraficObj* obj = NetObj(mClientID->mTyp, mClientID->mArrNo);
    return obj && obj->Typ() == kGisObj ? dynamic_cast<CGraficObjwDB*>(obj) : nullptr;
}

int CGroupSrvr::SetGroup(uint16_t typ, int32_t no)
{
    if (IsDxfPictManager(uint16_t(MngrIndex())) || Typ() == kGisObj) {
        AssertFailed("! IsDxfPictManager(MngrIndex()) && Typ() != GISOBJ", __FILE__, __LINE__);
        return -1;
    }
    if (IsDxfChildType(this)) {
        if (!IsDxfPictManager(typ)) {
            AssertFailed("IsDxfPictManager(x)", __FILE__, __LINE__);
            return -1;
        }
        mDxfNo = no;
        return 0;
    }
    if (typ == 0) {
        mClientID.reset();
        CFldMap* map = HasDB() && Manager() ? Manager()->mFldMap.get() : nullptr;
        for (int entry : {CFldMap::kClientID, CFldMap::kClientTyp, CFldMap::kClientNo})
            if (map)
                SetStr((*map)[entry], "");
        return 0;
    }
    ID(1)->Set(typ, no, nullptr);
    return 0;
}

int CGroupSrvr::SetGroupObj(CKyxDrawObj* obj)
{
    if (!obj) {
        AssertFailed("theCli", __FILE__, __LINE__);
        return -1;
    }
    return SetGroup(uint16_t(obj->MngrIndex()), obj->ArrNo());
}

void CGroupSrvr::JoinCurrentGroup()
{
    if (!gNetzMngr || IsDxfPictManager(uint16_t(MngrIndex())) || Typ() == kGisObj)
        return;
    const CObjRef& group = gNetzMngr->Data()->mCurGroup;
    if (group.Valid())
        SetGroup(group.mTyp, group.mArrNo);
}

int CGroupSrvr::Activate()
{
    JoinCurrentGroup();
    return CFreeMoveObj::Activate();
}

int CGroupSrvr::RemoveGroup()
{
    if (!IsGrpSrvr()) {
        AssertFailed("IsGrpSrvr()", __FILE__, __LINE__);
        return -1;
    }
    SetModified();
    const uint16_t typ = GroupTyp();
    const int32_t no = GroupNo();
    CKyxObjArr* mngr = Manager();
    const int32_t first = ArrNo();
    const RemovingGroup outer = sRemoving;
    sRemoving = {typ, no};
    auto member = [&](int32_t i) {
        auto* g = dynamic_cast<CGroupSrvr*>(mngr->GetObj(i));
        return g && g->IsInGroup(typ, no) ? g : nullptr;
    };
    // The run from this object on goes at once; the later objects move
    // down over it. This object is gone afterwards.
    int32_t run = 0;
    while (first + run <= mngr->Count() && member(first + run))
        ++run;
    for (int32_t i = 0; i < run; ++i)
        mngr->GetObj(first + i)->CleanUp();
    for (int32_t i = 0; i < run; ++i)
        mngr->RemoveObj(first);
    // Members elsewhere in the manager are deleted one by one; an object
    // without a table leaves the manager, one with a table stays marked.
    for (int32_t i = 1; i <= mngr->Count();) {
        CGroupSrvr* g = member(i);
        if (!g || g->IsDeleted()) {
            ++i;
            continue;
        }
        const int32_t before = mngr->Count();
        g->Delete();
        if (mngr->Count() == before)
            ++i;
    }
    sRemoving = outer;
    return 0;
}

int CGroupSrvr::CheckGroup()
{
    if (!mClientID)
        return 0;
    // A group manager skipped at load (low memory, hidden) holds no
    // objects: nothing can be resolved, and the members must stay.
    if (!GroupObjsInMem(mClientID->mTyp)) {
        TraceMsg(1, "CheckGroup: %s %d: the objects of group manager %d are not in memory; not checked\n",
                 Manager() ? Manager()->Name() : "", int(ArrNo()), int(mClientID->mTyp));
        return 0;
    }
    if (mClientID->RelinkAndStore(this) || !gNetzMngr || gNetzMngr->IsReadOnly())
        return 0;
    char idName[256];
    std::snprintf(idName, sizeof idName, "%s", mClientID->Name() ? mClientID->Name() : "");
    const int32_t no = ArrNo();
    const char* mngrName = Manager() ? Manager()->Name() : "";
    Delete();
    MessageDlog(GetStr1(kTxtGroupGone), mngrName, no, idName);
    return 0;
}

int CGroupSrvr::Delete()
{
    // The group object by number: this object may leave its manager.
    const bool inIdGroup = !IsDxfChildType(this) && mClientID;
    CGraficObjwDB* group = inIdGroup ? GroupObj() : nullptr;
    const uint16_t groupTyp = group ? uint16_t(group->MngrIndex()) : 0;
    const int32_t groupNo = group ? group->ArrNo() : 0;
    const int result = CFreeMoveObj::Delete();
    auto* groupObj = dynamic_cast<CKyxDrawObj*>(NetObj(groupTyp, groupNo));
    auto* clients = dynamic_cast<CGroupClientObj*>(groupObj);
    if (!groupObj || groupObj->IsDeleted() || (sRemoving.typ == groupTyp && sRemoving.no == groupNo) ||
        (clients && clients->HasLiveMember()))
        return result;
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtLastMemberGone), groupObj->TypeName(), int(groupNo));
    if (AskDlog(text, 1) == 1)
        groupObj->Delete();
    return result;
}
