// The pipe reference of pipe-dependent objects: the pipe by number in the
// parent manager, its checks, what the object's record keeps of the pipe,
// and the chain link to the next object of the same manager on the pipe.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr const char* kSrc = "KYXSDEPV";

// The column of obj's table that keeps the pipe's start-node name: the
// start-node entry of its type's field map (ANFNAM for objects on links),
// else KNAM; 0 when the table has neither.
int16_t StartNameCol(CKyxDrawObj* obj)
{
    CKyxObjArr* mngr = obj->Manager();
    CFldMap* map = mngr ? mngr->FldMap() : nullptr;
    if (map)
        if (const int16_t col = ObjCol(obj, map->Get(CFldMap::kKnoName).Name()); col > 0)
            return col;
    return ObjCol(obj, "KNAM");
}

} // namespace

int16_t ObjCol(CGraficObjwDB* obj, const char* name)
{
    if (!obj || !obj->HasDB())
        return 0;
    return TableCol(obj->DB(), name);
}

int16_t TableCol(CDbObj* table, const char* name)
{
    return table && table->HasFile() ? table->FldNo(name) : 0;
}

CStrDepObj* AsStrDep(CCoreGraficObj* obj)
{
    return dynamic_cast<CStrDepObj*>(obj);
}

CKniObj* AsKni(CCoreGraficObj* obj)
{
    return dynamic_cast<CKniObj*>(obj);
}

void CVirtStrDepObj::AttachLei(CKyxDrawObj* self, CStrObj* lei)
{
    if (SetLei(lei) == 0)
        UpdateRecFromLei(self);
}

int CVirtStrDepObj::SetLeiNo(int32_t No)
{
    CKyxObjArr* parent = LeiMngr();
    if (!parent || No < 0 || No > parent->Count()) {
        AssertFailed("No >= 0 && No <= GetParentManager()->Count()", kSrc, __LINE__);
        return -1;
    }
    mLeiNo = No;
    return 0;
}

int CVirtStrDepObj::SetLei(CStrObj* NewLei)
{
    if (!NewLei) {
        AssertFailed("NewLei", kSrc, __LINE__);
        return -1;
    }
    CKyxObjArr* parent = LeiMngr();
    const int32_t no = NewLei->ArrNo();
    if (!parent || NewLei->Manager() != parent || no < 0 || no > parent->Count()) {
        AssertFailed("mLeiNo >= 0 && mLeiNo <= GetParentManager()->Count()", kSrc, __LINE__);
        return -1;
    }
    mLeiNo = no;
    return 0;
}

int CVirtStrDepObj::SetLeiAtPos(const CWorldPoint* pos)
{
    CKyxObjArr* parent = LeiMngr();
    auto* found = parent ? dynamic_cast<CStrObj*>(parent->SearchByPosition(pos, -1, 0, 1)) : nullptr;
    if (!found)
        return -1;
    return SetLei(found);
}

int CVirtStrDepObj::SetLeiNoChecked(int32_t objNo, int32_t leiNo)
{
    CKyxObjArr* own = Mngr();
    ValidateObjRef(own ? own->MngrIndex() : 0, objNo, &leiNo, LeiMngr());
    return SetLeiNo(leiNo);
}

void CVirtStrDepObj::UpdateRecFromLei(CKyxDrawObj* obj)
{
    if (mLeiNo < 1 || !obj)
        return;
    auto* pipe = dynamic_cast<CStrObj*>(Lei());
    if (!pipe)
        return;
    char text[256] = {};
    const int16_t idCol = ObjCol(pipe, "ZOLVEXID");
    if (ObjCol(obj, "CLIENTID") > 0 && idCol > 0 && *pipe->GetStr(idCol, text)) {
        CClientID client;
        client.SetObj(pipe);
        if (client.ReadWriteObjRec(obj, 1, 0) != 0)
            AssertFailed("ReadWriteObjRec(obj, 1, 0) == 0", kSrc, __LINE__);
    }
    if (const int16_t start = StartNameCol(obj); start > 0) {
        obj->SetStr(start, pipe->GetStr(ObjCol(pipe, "ANFNAM"), text));
        obj->SetStr(ObjCol(obj, "ENDNAM"), pipe->GetStr(ObjCol(pipe, "ENDNAM"), text));
        obj->SetInt(ObjCol(obj, "PARALLEL"), pipe->ParallelNo());
    }
    obj->SetLong(ObjCol(obj, "SNUM"), mLeiNo);
    // The pipe reference read first (CLIENTTYP/CLIENTNO) must name the same
    // pipe, or the object would return to its old pipe when read again.
    const int16_t typ = ObjCol(obj, "CLIENTTYP");
    const int16_t no = ObjCol(obj, "CLIENTNO");
    if (typ > 0 && no > 0 && pipe->Manager()) {
        obj->SetLong(typ, int32_t(pipe->Manager()->MngrIndex()));
        obj->SetLong(no, mLeiNo);
    }
}

StrPartGeom* CVirtStrDepObj::StrPart()
{
    // Without a pipe there is no part to work on: the caller gets null
    // (reported), and the program goes on.
    if (!Lei()) {
        InternalError("Lei() != NULL", mLeiNo, kSrc, __LINE__);
        return nullptr;
    }
    return &SharedStrPartGeom();
}

CCoreGraficObj* CVirtStrDepObj::Next()
{
    if (mNextNo == 0)
        return nullptr;
    CKyxObjArr* own = Mngr();
    if (!own || mNextNo < 0 || mNextNo > own->Count()) {
        InternalError("mNextNo <= Mngr()->Count()", mNextNo, kSrc, __LINE__);
        return nullptr;
    }
    return own->GetObj(mNextNo);
}

int CVirtStrDepObj::SetNextNo(int32_t No)
{
    if (No != 0 && No == OwnNo()) {
        InternalError("No != mThisNo", No, kSrc, __LINE__);
        return -1;
    }
    mNextNo = No;
    return 0;
}
