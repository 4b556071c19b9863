// Checks of the profile's node sequence: a node joins the sequence of
// picked nodes only when the profile points on it, and on the pipe that
// joins it to the last node, have a ground height (GEOH) and a height
// relative to the ground (GEOREL); a missing value is named to the user.
#include "SOURCE/edit/ProfileCheck.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"

#include <optional>

namespace {

constexpr const char* kProfileSrc = "KYXZLXLS";
constexpr int kTxtProfileFieldZero = 2739;
constexpr int kProfileDescSize = 512;

// The first profile point, deleted ones skipped, that lies on Host.
CZlxlsPntObj* ProfilePointOn(CCoreGraficObj* Host)
{
    if (!gNetzMngr || !gNetzMngr->Obj(SUPPORTMNGR))
        return nullptr;
    CObjPtrCore Walk;
    for (Walk.Init(gNetzMngr->Obj(SUPPORTMNGR), OBJPTR_SKIPDELETED); Walk.mArrNo <= Walk.mCount; Walk.Next()) {
        auto* Pnt = dynamic_cast<CZlxlsPntObj*>(Walk.Obj());
        if (Pnt && Pnt->Client() == Host)
            return Pnt;
    }
    return nullptr;
}

// The first pipe, deleted ones skipped, that joins the nodes A and B in
// either direction.
CStrObj* JoiningPipe(int32_t A, int32_t B)
{
    if (!gNetzMngr || !gNetzMngr->Obj(LEIMNGR))
        return nullptr;
    CObjPtrCore Walk;
    for (Walk.Init(gNetzMngr->Obj(LEIMNGR), OBJPTR_SKIPDELETED); Walk.mArrNo <= Walk.mCount; Walk.Next()) {
        auto* Link = dynamic_cast<CStrObj*>(Walk.Obj());
        if (!Link)
            continue;
        const int32_t From = Link->mStart.mKnoNo;
        const int32_t To = Link->mEnd.mKnoNo;
        if ((From == A && To == B) || (From == B && To == A))
            return Link;
    }
    return nullptr;
}

// The last entry of the picked objects, found again; nothing when the
// list is empty.
std::optional<CClientID> LastPicked()
{
    const int Count = gCurrentZlxlsObjList.Count();
    if (Count <= 0)
        return std::nullopt;
    return gCurrentZlxlsObjList.GetClientID(Count - 1);
}

} // namespace

int CheckFieldNonZero(CGraficObjwDB* Obj, CFldRef& Fld)
{
    const double Value = Obj->dGetFld(Fld);
    if (Value != 0.0)
        return 1;
    char Desc[kProfileDescSize] = {};
    MessageDlog(GetStr1(kTxtProfileFieldZero), Obj->Describe(Desc), Fld.Name(), Value);
    return 0;
}

int CheckProfilePoints(CCoreGraficObj* Obj)
{
    if (!Obj) {
        AssertFailed("theObj", kProfileSrc, __LINE__);
        return -1;
    }
    CZlxlsPntObj* Pnt = ProfilePointOn(Obj);
    if (!Pnt)
        return 1;
    CKyxObjArr* Mngr = Pnt->Manager();
    if (Mngr && Mngr->mFldMap && !CheckFieldNonZero(Pnt, (*Mngr->mFldMap)[CFldMap::kGeoH]))
        return 0;
    return CheckFieldNonZero(Pnt, SUPFLDGEOREL) ? 1 : 0;
}

int CheckProfileNode(CCoreGraficObj* Obj)
{
    if (CheckProfilePoints(Obj) != 1)
        return -1;
    const std::optional<CClientID> Last = LastPicked();
    if (!Last)
        return 0;
    if (Last->mTyp != KNOMNGR)
        return -1;
    if (Obj->MngrIndex() != KNOMNGR) {
        AssertFailed("theObj->MngrIndex() == KNOMNGR", kProfileSrc, __LINE__);
        return -1;
    }
    if (Last->mArrNo == Obj->ArrNo())
        return -1;
    // Heat exchangers join nodes too, but carry no profile points: only
    // the joining pipe is checked.
    if (CStrObj* Pipe = JoiningPipe(Last->mArrNo, Obj->ArrNo()); Pipe && CheckProfilePoints(Pipe) != 1)
        return -1;
    return 0;
}
