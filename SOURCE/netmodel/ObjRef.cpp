// Object references: validity against the open network, resolving by
// identifier, the manager's table record, and the binary and table forms.
#include "SOURCE/netmodel/ObjRef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXOBREF";
constexpr const char* kLabel = "CObjRef::ReadWrite";
constexpr const char* kInvalidText = "<Invalid Ref>";
constexpr size_t kTextSize = 256;

// The manager of typ when typ is 1 .. the network's last manager.
CKyxObjArr* RefMngr(uint16_t typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj || typ >= gNetzMngr->mObjects.size())
        return nullptr;
    return gNetzMngr->mObjects[typ];
}

// The column of map entry i in table: resolved tells whether the map knows
// the column at all, no is its number in table (0 when table lacks it).
// The entry is copied so that asking table never changes the map's cache.
struct MappedColumn {
    bool resolved = false;
    int16_t no = 0;
};

MappedColumn ColumnOf(CDbObj* table, CFldMap& map, int i)
{
    const CFldRef& entry = map[i];
    if (entry.FldNo() <= 0)
        return {};
    CFldRef ref(entry);
    return {true, table->CheckFldRef(ref)};
}

} // namespace

void CObjRef::SetObj(CCoreGraficObj* obj)
{
    if (!obj) {
        InternalError("theObj", 0, kSrc, __LINE__);
        return;
    }
    mTyp = uint16_t(obj->MngrIndex());
    mArrNo = obj->ArrNo();
}

CObjRef gCurObjRef;

int CObjRef::Valid() const
{
    if (!gNetzMngr || !IsNetworkOpen())
        return 0;
    if (mTyp == OBJREF_NETPARAMS)
        return 1;
    if (gNetzMngr->mFilesReleased && !gApplState.ReadingNetz)
        return 0;
    CKyxObjArr* mngr = RefMngr(mTyp);
    if (!mngr)
        return 0;
    if (!mngr->DataInMem() && !gApplState.ReadingNetz)
        return 0;
    return mArrNo > 0 && mArrNo <= mngr->Count() ? 1 : 0;
}

CKyxDrawObj* CObjRef::GetObj(int silent) const
{
    if (!Valid()) {
        if (!silent)
            InternalError("Valid()", mTyp, kSrc, __LINE__);
        return nullptr;
    }
    CKyxObjArr* mngr = RefMngr(mTyp);
    // The network parameters have no objects.
    if (!mngr || !mngr->mAlloced || mArrNo < 1 || mArrNo > mngr->Count())
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(mngr->GetObj(mArrNo));
}

char* CObjRef::Text(char* buf) const
{
    CKyxDrawObj* obj = Valid() ? GetObj(1) : nullptr;
    if (!obj)
        return std::strcpy(buf, kInvalidText);
    char text[kTextSize] = {};
    obj->Describe(text);
    return StrCopyN(buf, text, kTextSize);
}

int CObjRef::SetByID(const char* id)
{
    if (!id)
        return -1;
    if (CGraficObjwDB* obj = FindObjByZOLVEXIDOrNodeID(id)) {
        SetObj(obj);
        return 0;
    }
    if (strcasecmp(id, OBJREF_NETPARAMS_ID) == 0) {
        mTyp = OBJREF_NETPARAMS;
        mArrNo = 1;
        return 0;
    }
    return -1;
}

CKyxDbObj* CObjRef::DB() const
{
    CKyxObjArr* mngr = RefMngr(mTyp);
    if (!mngr || !mngr->HasDB() || !mngr->mDB) {
        InternalError("gNetzMngr->Obj(mTyp)->DB()", mTyp, kSrc, __LINE__);
        CKyxObjArr* nodes = RefMngr(KNOMNGR);
        return nodes ? nodes->mDB : nullptr;
    }
    mngr->mDB->ReadRec(mArrNo - 1);
    return mngr->mDB;
}

int CObjRef::ReadWrite(int write, CBinFile& file)
{
    if (ReadWriteDataSwap(write, &mTyp, sizeof mTyp, 1, file, kLabel, 1) != 1)
        return -1;
    if (ReadWriteDataSwap(write, &mArrNo, sizeof mArrNo, 1, file, kLabel, 1) != 1)
        return -1;
    return 0;
}

int CObjRef::ReadWriteRec(CDbObj* table, CFldMap* fldMap, int write, int second)
{
    if (!table || !fldMap) {
        InternalError("theDB && theFldMap", mTyp, kSrc, __LINE__);
        return 0;
    }
    const MappedColumn typ = ColumnOf(table, *fldMap, second ? CFldMap::kClient2Typ : CFldMap::kClientTyp);
    if (typ.resolved) {
        if (write) {
            if (typ.no > 0)
                table->PutDouble(typ.no, mTyp);
        } else {
            mTyp = typ.no > 0 ? uint16_t(table->GetInt(typ.no)) : 0;
        }
    }
    const MappedColumn no = ColumnOf(table, *fldMap, second ? CFldMap::kClient2No : CFldMap::kClientNo);
    if (!no.resolved)
        return 0;
    if (write) {
        if (no.no > 0)
            table->PutDouble(no.no, mArrNo);
    } else {
        mArrNo = no.no > 0 ? table->GetLong(no.no) : 0;
    }
    return 0;
}
