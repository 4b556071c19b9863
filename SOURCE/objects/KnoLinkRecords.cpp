// The node link in its owner's table record: the columns of a side,
// linking an object and writing it, reading and writing the whole link,
// and relinking after a paste.
#include "SOURCE/objects/KnoLink.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr const char* kSrc = "KYXKNLNK";
constexpr const char* kNoFldMap = "FldMap = thisObj->Manager()->FldMap()";
constexpr int16_t kLinkTypeCode = 1002;

// The owner's field map; an assertion and null without one.
CFldMap* OwnerFldMap(const CKyxDrawObj* owner)
{
    CFldMap* map = owner && owner->Manager() ? owner->Manager()->mFldMap.get() : nullptr;
    if (!map)
        AssertFailed(kNoFldMap, kSrc, __LINE__);
    return map;
}

// Whether owner is a link of the manager the network's connection list is
// built for: its ends must be kept current there when it is re-linked.
bool IsListedLink(CKyxDrawObj* owner)
{
    return gKnoConList.IsBuilt() && owner->MngrIndex() == gKnoConList.mStrMngr;
}

bool HasColumn(CDbObj* table, CFldRef* ref)
{
    return table && ref && table->CheckFldRef(*ref) > 0;
}

// The client identifier of obj (null: the empty one) into the side's
// identifier columns of the current record.
// 0 or -1.
int WriteClientID(CDbObj* table, CFldMap* map, CCoreGraficObj* obj, int side)
{
    CClientID id(dynamic_cast<CGraficObjwDB*>(obj));
    return id.ReadWriteRec(table, map, 1, side);
}

} // namespace

int CKnoLink::GetLinkFlds(CFldMap* map, int side, int schematic, CKnoLinkFlds& out)
{
    if (!map) {
        AssertFailed("FldMap", kSrc, __LINE__);
        return -1;
    }
    const bool end = side == 1;
    out.name = &(*map)[end ? CFldMap::kEndName : CFldMap::kKnoName];
    out.no = &(*map)[end ? CFldMap::kEndNo : CFldMap::kKnoNo];
    out.id = &(*map)[end ? CFldMap::kClient2ID : CFldMap::kClientID];
    if (schematic) {
        out.x = &(*map)[end ? CFldMap::kXSchema2 : CFldMap::kXSchema];
        out.y = &(*map)[end ? CFldMap::kYSchema2 : CFldMap::kYSchema];
    } else {
        out.x = &(*map)[end ? CFldMap::kXPos2 : CFldMap::kXPos];
        out.y = &(*map)[end ? CFldMap::kYPos2 : CFldMap::kYPos];
    }
    return 0;
}

int CKnoLink::WriteRec(CKyxDrawObj* owner, CMoveableObj* obj, int quiet, int side)
{
    CFldMap* map = OwnerFldMap(owner);
    CKnoLinkFlds flds;
    if (!map || GetLinkFlds(map, side, 0, flds) != 0)
        return -1;
    CDbObj* table = owner->DB();
    if (!table || owner->GoToRec() != 0)
        return -1;
    if (obj && mKnoMngr && obj->Manager() == mKnoMngr) {
        char name[256];
        owner->SetStr(*flds.name, obj->GetName(name));
        owner->SetLong(*flds.no, obj->ArrNo());
    } else {
        owner->SetStr(*flds.name, "");
        owner->SetStr(*flds.no, "");
    }
    if (ClientData* d = Data())
        d->mTarget = obj ? CObjRef(uint16_t(obj->MngrIndex()), obj->ArrNo()) : CObjRef();
    if (HasColumn(table, flds.id)) {
        CClientID id(obj);
        if (id.ReadWriteObjRec(owner, 1, side) != 0)
            return -1;
    }
    const bool listed = IsListedLink(owner);
    if (listed)
        RemoveStrFromGlobalConList(owner, owner->ArrNo());
    const int linked = SetKno(obj);
    if (listed)
        AddObjToGlobalConList(owner, owner->ArrNo());
    // The link in memory is kept; a record that was not written fails the
    // call.
    const int flushed = owner->FlushRec();
    if (!quiet) {
        if (auto* pipe = dynamic_cast<CLeiObj*>(owner); pipe && pipe->Typ() == kLinkTypeCode)
            pipe->UpdateDependents();
        owner->RecordChanged(0);
    }
    return flushed < 0 ? -1 : linked;
}

void CKnoLink::ReadTarget(CKyxDrawObj* owner, CDbObj* table, CFldMap* map, const CKnoLinkFlds& flds, int side)
{
    ClientData* d = Data();
    d->mTarget.ReadWriteRec(table, map, 0, side);
    const int valid = d->mTarget.Valid();
    CKyxDrawObj* target = valid ? d->mTarget.GetObj(1) : nullptr;
    const bool notPoint = valid && !(target && target->IsPntObj());
    if (!notPoint && (valid || HasColumn(table, flds.name)))
        return;
    char id[256] = {};
    table->ReadWriteStrFld(0, *flds.id, id);
    ReportUnresolvedLink(owner->MngrIndex(), owner->ArrNo(), id, d->mTarget.mTyp, d->mTarget.mArrNo, valid);
    table->ReadRec(owner->RecNo());
    owner->mState |= OBJSTATE_LINKUNRESOLVED;
}

int CKnoLink::WriteTarget(CKyxDrawObj* owner, CDbObj* table, CFldMap* map, int side)
{
    if (table->ReadRec(owner->RecNo()) < 0)
        return -1;
    return WriteClientID(table, map, TargetObj(), side);
}

int CKnoLink::WriteKnoNo(CKyxDrawObj* /*owner*/, CDbObj* table, const CKnoLinkFlds& flds)
{
    if (mKnoNo != 0) {
        int32_t no = mKnoNo;
        table->ReadWriteLongFld(1, *flds.no, &no);
    }
    auto* target = dynamic_cast<CGraficObjwDB*>(TargetObj());
    if (!target || target->Typ() != KNOOBJ || target->ArrNo() == 0)
        return 0;
    char name[256];
    target->GetName(name);
    const int16_t fld = table->CheckFldRef(*flds.name);
    if (!table->CheckFldValue(fld, name, 0, nullptr))
        return -1;
    table->ReadWriteStrFld(1, *flds.name, name);
    return 0;
}

void CKnoLink::ReadKnoNo(CKyxDrawObj* owner, CDbObj* table, const CKnoLinkFlds& flds)
{
    int32_t no = 0;
    table->ReadWriteLongFld(0, *flds.no, &no);
    const ClientData* d = Data();
    if (no == 0 && d && d->mTarget.Valid()) {
        mKnoNo = 0;
        return;
    }
    // A stored 0 is an open end, not a bad reference.
    if (no != 0) {
        const int32_t stored = no;
        ValidateObjRef(owner->MngrIndex(), owner->ArrNo(), &no, mKnoMngr, table);
        if (no != stored)
            owner->mState |= OBJSTATE_LINKUNRESOLVED;
    }
    mKnoNo = no;
}

void CKnoLink::ReadWritePos(CKyxDrawObj* owner, CDbObj* table, CFldMap* map, int write, int side, int schematic)
{
    CKnoLinkFlds flds;
    GetLinkFlds(map, side, schematic, flds);
    if (!HasColumn(table, flds.x) || !HasColumn(table, flds.y))
        return;
    table->ReadRec(owner->RecNo());
    Data()->mPos.ReadWriteRec(write, *table, *flds.x, *flds.y, 0);
}

int CKnoLink::ReadWriteDbRec(CKyxDrawObj* owner, CDbObj* table, int write, int bothSets, int side)
{
    CFldMap* map = OwnerFldMap(owner);
    if (!map || !table)
        return -1;
    const int schematic = KnoLinkSchematic();
    CKnoLinkFlds flds;
    GetLinkFlds(map, side, schematic, flds);
    table->ReadRec(owner->RecNo());
    if (Data()) {
        if (!write)
            ReadTarget(owner, table, map, flds, side);
        else if (IsLinked() && WriteTarget(owner, table, map, side) != 0)
            return -1;
    } else if (write && HasColumn(table, flds.id) && IsLinked() && WriteTarget(owner, table, map, side) != 0) {
        return -1;
    }
    if (HasColumn(table, flds.name)) {
        table->ReadRec(owner->RecNo());
        if (write) {
            if (WriteKnoNo(owner, table, flds) != 0)
                return -1;
        } else {
            ReadKnoNo(owner, table, flds);
        }
    }
    if (const ClientData* d = Data(); !write && mKnoNo == 0 && d && d->mTarget.Valid() && mKnoMngr &&
                                      d->mTarget.mTyp == mKnoMngr->MngrIndex())
        mKnoNo = d->mTarget.mArrNo;
    if (!IsLinked() && !Data())
        NewData();
    if (Data()) {
        ReadWritePos(owner, table, map, write, side, schematic);
        if (write && bothSets)
            ReadWritePos(owner, table, map, write, side, !schematic);
        if (write && table->Flush() < 0)
            return -1;
    }
    return 0;
}

int CKnoLink::ReadWriteObjRec(CKyxDrawObj* owner, int write, int bothSets, int side)
{
    CDbObj* table = owner ? owner->DB() : nullptr;
    if (!table)
        return -1;
    return ReadWriteDbRec(owner, table, write, bothSets, side);
}

int CKnoLink::PasteRelink(CKyxDrawObj* owner, int side)
{
    CFldMap* map = OwnerFldMap(owner);
    CKnoLinkFlds flds;
    if (!map || GetLinkFlds(map, side, 0, flds) != 0 || owner->GoToRec() != 0)
        return -1;
    int32_t no = owner->GetLong(*flds.no);
    CKyxObjArr* mngr = mKnoMngr;
    if (no == 0 && Data()) {
        CObjRef stored;
        stored.ReadWriteRec(owner->DB(), map, 0, side);
        if (stored.mTyp != 0 && gNetzMngr && stored.mTyp <= gNetzMngr->mMaxObj) {
            mngr = gNetzMngr->Obj(stored.mTyp);
            no = stored.mArrNo;
        }
    }
    if (!mngr || no <= 0)
        return 0;
    const int32_t mapped = MapPasteArrNo(mngr, no, 0);
    if (mapped <= 0 || mapped > mngr->Count())
        return 0;
    return WriteRec(owner, dynamic_cast<CMoveableObj*>(mngr->GetObj(mapped)), 1, side);
}
