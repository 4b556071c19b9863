// Client identifiers with a field: the table of the referenced type, the
// field reference and its description, the field name in the owner's
// record, order and equality without regard to case, and the link line.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ClientIDLookup.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <strings.h>

namespace {

// Handles made for client identifiers leave their table to its manager.
constexpr int kNotOwned = 2;
constexpr int kOwned = 1;

// The table of typ: its manager's, else its descriptor's; null when none.
CKyxDbObj* TypeTable(uint16_t typ)
{
    if (CKyxObjArr* mngr = ClientMngr(typ); mngr && mngr->HasDB() && mngr->mDB)
        return mngr->mDB;
    CElementDesc* desc = ClientTypeDesc(typ);
    return desc ? desc->DBIfAny() : nullptr;
}

// The FIELD column of the owner's table: the field name written, or read
// back (empty when the table lacks the column).
void ReadWriteFldName(CClientIDEx& id, CDbObj* db, CFldMap* fldMap, int write)
{
    const CFldRef& entry = (*fldMap)[CFldMap::kField];
    if (entry.FldNo() <= 0)
        return;
    CFldRef column(entry);
    const int16_t no = db->CheckFldRef(column);
    if (write) {
        if (no > 0)
            db->PutText(no, id.mFld.Name());
        return;
    }
    char text[256] = {};
    if (no > 0)
        db->GetText(no, text);
    id.mFld = CFldRef(text, 0);
    if (id.IsValid(nullptr, 0))
        id.mFld.GetFldNo(id.mTyp);
}

} // namespace

CDbHandle::CDbHandle() = default;
CDbHandle::~CDbHandle() = default;

void CDbHandle::Set(CKyxDbObj* db, int flags)
{
    mOwned.reset((flags & kOwned) ? db : nullptr);
    mDB = db;
    mFlags = flags;
}

void CClientID::TargetDB(CDbHandle& out) const
{
    CKyxDbObj* db = nullptr;
    if (IsValid(nullptr, 0)) {
        db = TypeTable(mTyp);
        if (!db)
            AssertFailed("result", __FILE__, __LINE__);
    } else {
        AssertFailed("Valid()", __FILE__, __LINE__);
    }
    if (!db)
        db = TypeTable(1);
    out.Set(db, kNotOwned);
}

int32_t CClientIDEx::TargetRec() const
{
    return mTyp == GENMNGR ? 0 : mArrNo - 1;
}

int16_t CClientIDEx::ResolveFld()
{
    return mFld.GetFldNo(mTyp);
}

OneObjFld* CClientIDEx::FldDesc()
{
    static OneObjFld empty;
    CKyxDbObj* db = TypeTable(mTyp);
    if (!db || ResolveFld() <= 0)
        return &empty;
    OneObjFld* desc = db->FldDescOfRef(mFld);
    return desc ? desc : &empty;
}

int CClientIDEx::SetFldRef(const CFldRef& ref)
{
    mFld = ref;
    if (!IsValid(nullptr, 0))
        return -1;
    ResolveFld();
    return 0;
}

int CClientIDEx::SetFld(CKyxDrawObj* parentObj, const CFldRef& ref)
{
    if (!parentObj) {
        AssertFailed("ParentObj", __FILE__, __LINE__);
        return -1;
    }
    if (!parentObj->Manager()) {
        AssertFailed("ParentObj->Manager()", __FILE__, __LINE__);
        return -1;
    }
    if (!parentObj->Manager()->HasDB()) {
        AssertFailed("ParentObj->Manager()->HasDB()", __FILE__, __LINE__);
        return -1;
    }
    mFld = ref;
    ResolveFld();
    return 0;
}

int CClientIDEx::ReadWriteRec(CDbObj* db, CFldMap* fldMap, int write, int alt)
{
    const int result = CClientID::ReadWriteRec(db, fldMap, write, alt);
    if (db && fldMap)
        ReadWriteFldName(*this, db, fldMap, write);
    return result;
}

int CClientIDEx::ReadWriteObjRec(CKyxDrawObj* obj, int write, int alt)
{
    if (!obj || !obj->HasDB()) {
        AssertFailed("ParentObj->HasDB()", __FILE__, __LINE__);
        return -1;
    }
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!map) {
        AssertFailed("Map = ParentObj->Manager()->FldMap()", __FILE__, __LINE__);
        return -1;
    }
    const int result = CClientID::ReadWriteObjRec(obj, write, alt);
    obj->GoToRec();
    ReadWriteFldName(*this, obj->DB(), map, write);
    return result;
}

bool CClientIDEx::operator<(const CClientIDEx& other) const
{
    if (const int byName = strcasecmp(Name(), other.Name()); byName != 0)
        return byName < 0;
    return strcasecmp(mFld.Name(), other.mFld.Name()) < 0;
}

bool CClientIDEx::operator==(const CClientIDEx& other) const
{
    return strcasecmp(Name(), other.Name()) == 0 && strcasecmp(mFld.Name(), other.mFld.Name()) == 0;
}

void CClientIDEx::DrawLink(CKyxDrawObj* fromObj, int colourIndex, int keepPen)
{
    if (HasObj())
        CClientID::DrawLink(fromObj, colourIndex, keepPen);
}
