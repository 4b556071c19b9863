// Group servers: objects that belong to a group object through a client
// identifier (drawing objects of a GIS object) or, as children of a DXF
// picture, through the picture's number; the area column of figures, the
// removal of a whole group, and the paint attributes of paint objects.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>

namespace {

// The managers of DXF pictures, and the class code of GIS objects.
constexpr uint16_t kDxfPictMngr = 22;
constexpr uint16_t kDxfPictMngr2 = 30;
constexpr int16_t kGisObj = 1101;
// A group member whose group object no longer exists.
constexpr int kTxtGroupGone = 2537;

int IsDxfPictManager(uint16_t mngr)
{
    return mngr == kDxfPictMngr || mngr == kDxfPictMngr2 ? 1 : 0;
}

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

} // namespace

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
        return kDxfPictMngr;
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
        return mDxfNo ? dynamic_cast<CGraficObjwDB*>(NetObj(kDxfPictMngr, mDxfNo)) : nullptr;
    if (!mClientID || !IsDrawingType(this))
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

int CGroupSrvr::MoveBy(const CWorldPoint& off)
{
    CGraficObjwDB* group = GroupObj();
    if (group)
        group->UnDraw(1, 0);
    const int result = CFreeMoveObj::MoveBy(off);
    if (group)
        group->UnDraw(0, 0);
    return result;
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
    return 0;
}

int CBasicPaintObj::IsFilled()
{
    const int pattern = FillPattern();
    return pattern != 0 && pattern != 1 ? 1 : 0;
}

void CBasicPaintObj::SetLineType(const char* type)
{
    std::memcpy(mLineType, type, sizeof mLineType);
    if (mLineType[0] != 0)
        mPaintFlags |= 1;
}

int CGroupSrvr::CheckGroup()
{
    if (!mClientID)
        return 0;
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
