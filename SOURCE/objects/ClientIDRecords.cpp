// Client identifiers in table records (the CLIENTID/CLIENTTYP/CLIENTNO
// columns or the CLIENT2 set) and in binary files (the name as a string
// record, or its 32 fixed bytes).
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kLongLabel = "CClientID::ReadWriteLong";
constexpr const char* kFixedLabel = "CGroupSrvr";

// A map entry that the map resolves (column number above 0), with the
// entry's column in db (0 when db lacks it). The entry is copied so that
// asking another table never changes the map's cached numbers.
struct MappedColumn {
    bool resolved = false;
    int16_t no = 0;
};

MappedColumn ColumnOf(CDbObj* db, const CFldRef& entry)
{
    if (entry.FldNo() <= 0)
        return {};
    CFldRef ref(entry);
    return {true, db->CheckFldRef(ref)};
}

// The field map of obj's manager, reported (text) when missing.
CFldMap* ObjFldMap(CGraficObjwDB* obj, const char* text)
{
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!map)
        AssertFailed(text, __FILE__, __LINE__);
    return map;
}

} // namespace

int CClientID::ReadWriteRec(CDbObj* db, CFldMap* fldMap, int write, int alt)
{
    if (!db || !fldMap) {
        AssertFailed("theDB && theFldMap", __FILE__, __LINE__);
        return -1;
    }
    const int first = alt ? CFldMap::kClient2ID : CFldMap::kClientID;
    if (const MappedColumn id = ColumnOf(db, (*fldMap)[first]); id.resolved) {
        if (write) {
            if (id.no > 0)
                db->PutText(id.no, Name());
        } else {
            char text[256] = {};
            if (id.no > 0)
                db->GetText(id.no, text);
            SetName(text);
        }
    }
    if (const MappedColumn typ = ColumnOf(db, (*fldMap)[first + 1]); typ.resolved) {
        if (write) {
            if (typ.no > 0)
                db->PutDouble(typ.no, mTyp);
        } else {
            mTyp = typ.no > 0 ? uint16_t(db->GetInt(typ.no)) : 0;
        }
    }
    const MappedColumn no = ColumnOf(db, (*fldMap)[first + 2]);
    if (!no.resolved)
        return 0;
    if (write) {
        if (no.no > 0)
            db->PutDouble(no.no, mArrNo);
    } else {
        mArrNo = no.no > 0 ? db->GetLong(no.no) : 0;
    }
    return 0;
}

int CClientID::ReadWriteObjRec(CKyxDrawObj* obj, int write, int alt)
{
    if (!obj || !obj->HasDB()) {
        AssertFailed("Obj->HasDB()", __FILE__, __LINE__);
        return -1;
    }
    CFldMap* map = ObjFldMap(obj, "Map = Obj->Manager()->FldMap()");
    if (!map)
        return -1;
    obj->GoToRec();
    return ReadWriteRec(obj->DB(), map, write, alt);
}

int CClientID::ReadWriteDbRec(CMoveableObj* obj, CDbObj* db, int write, int alt)
{
    if (!db) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return -1;
    }
    CFldMap* map = obj ? ObjFldMap(obj, "Map = Obj->Manager()->FldMap()") : nullptr;
    if (!map)
        return -1;
    db->ReadRec(obj->RecNo());
    return ReadWriteRec(db, map, write, alt);
}

int CClientID::ReadWriteObjFlds(CPolObj* obj, int write, CFldRef* nameFld, CFldRef* typFld, CFldRef* noFld)
{
    if (!obj || !nameFld) {
        AssertFailed("theObj && theNameFld", __FILE__, __LINE__);
        return -1;
    }
    obj->GoToRec();
    char text[256] = {};
    if (write)
        StrCopyN(text, Name(), sizeof text);
    obj->ReadWriteStr(write, *nameFld, text);
    if (!write)
        SetName(text);
    if (typFld) {
        int typ = mTyp;
        obj->ReadWriteInt(write, *typFld, &typ);
        mTyp = uint16_t(typ);
    }
    if (noFld)
        obj->ReadWriteLong(write, *noFld, &mArrNo);
    return 0;
}

int CClientID::ReadWriteLong(int write, CBinFile& file, int32_t)
{
    if (write) {
        const char* name = Name();
        std::vector<char> bytes(name, name + std::strlen(name) + 1);
        return ReadWriteStr(1, file, kLongLabel, bytes.data(), int32_t(bytes.size()), -1, 0, 0);
    }
    char text[256] = {};
    const int result = ReadWriteStr(0, file, kLongLabel, text, int32_t(sizeof text), -1, 0, 0);
    if (result == 0)
        SetName(text);
    return result;
}

int CClientID::ReadWriteFixed(int write, CBinFile& file, int32_t)
{
    if (write && mNameOrPtr[0] == 7) {
        ReportInternalError("a long ID name cannot be stored in 32 bytes", mTyp, Name(), __FILE__, __LINE__);
        return -1;
    }
    if (!write)
        SetName(nullptr);
    if (ReadWriteDataSwap(write, mNameOrPtr, 1, sizeof mNameOrPtr, file, kFixedLabel, 0) != sizeof mNameOrPtr)
        return -1;
    if (write)
        return 0;
    if (!std::memchr(mNameOrPtr, 0, sizeof mNameOrPtr)) {
        InternalError("strlen(mNameOrPtr) < sizeof(mNameOrPtr)", 0, __FILE__, __LINE__);
        mNameOrPtr[sizeof mNameOrPtr - 1] = '\0';
    }
    // A marker byte read from a file names no heap copy.
    if (mNameOrPtr[0] == 7)
        mNameOrPtr[0] = '\0';
    return 0;
}
