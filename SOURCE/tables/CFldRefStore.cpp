// Field references: resolving in the table of an element type, pointing at
// a column by number, translating field numbers stored by old file versions
// into names, and the stored forms of a reference.
#include "SOURCE/tables/CFldRef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldDefsFile.h"

#include <cstring>

namespace {

constexpr const char* kSrc = "KYXFLDRF";

// The table of element type Typ, or null.
CDbObj* TableOfType(uint16_t Typ)
{
    if (!Typ || !gNetzMngr || Typ > gNetzMngr->mMaxObj || !gNetzMngr->mObjects[Typ])
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->mObjects[Typ];
    return mngr->HasDB() ? mngr->DB() : nullptr;
}

// The default definitions of the element type whose manager owns the table.
const CDefaultFldDef* DefListOfTable(CDbObj* theDB)
{
    if (!gNetzMngr)
        return nullptr;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t)
        if (TableOfType(t) == theDB)
            return GetDefaultFldDefs(t);
    return nullptr;
}

} // namespace

int16_t CFldRef::GetFldNo(uint16_t Typ)
{
    CDbObj* theDB = TableOfType(Typ);
    if (!theDB) {
        mFldNo = 0;
        return 0;
    }
    return GetFldNoInDB(theDB);
}

int CFldRef::SetByNo(uint16_t Typ, int16_t No)
{
    mFldNo = No;
    CDbObj* theDB = TableOfType(Typ);
    if (!theDB) {
        AssertFailed("theDB = gNetzMngr->Obj(Typ)->DB()", kSrc, __LINE__);
        return -1;
    }
    if (No <= 0 || No > theDB->FldCount()) {
        AssertFailed("No > 0 && No <= theDB->FldCount()", kSrc, __LINE__);
        return -1;
    }
    OneObjFld desc;
    if (theDB->FillFldDesc(No, &desc) != 0)
        return -1;
    return Set(desc.Ref.Name(), No);
}

int CFldRef::RemapOldFldNo(CDbObj* theDB, uint8_t OldNo)
{
    return RemapOldFldNo(theDB, OldNo, DefListOfTable(theDB));
}

// Old numbers are compared as unsigned bytes, so that the columns 128 ..
// 255 of old layouts are found as well.
int CFldRef::RemapOldFldNo(CDbObj* theDB, uint8_t OldNo, const CDefaultFldDef* DefList)
{
    mFldNo = 0;
    if (!OldNo)
        return 0;
    if (!theDB) {
        AssertFailed("theDB", kSrc, __LINE__);
        return -1;
    }
    for (int16_t No = 1, n = int16_t(theDB->FldCount()); No <= n; ++No) {
        OneObjFld desc;
        if (theDB->FillFldDesc(No, &desc) == 0 && uint8_t(desc.OldNo) == OldNo) {
            Set(desc.Ref.Name(), No);
            TraceMsg(1, "Old Fld %d became %s\n", OldNo, mName);
            return 1;
        }
    }
    for (const CDefaultFldDef* p = DefList; p && p->Ref.Name()[0]; ++p) {
        if (uint8_t(p->OldNo) == OldNo) {
            Set(p->Ref.Name(), 0);
            TraceMsg(1, "Old Fld %d became %s and does not exist currrently\n", OldNo, mName);
            return 1;
        }
    }
    return 0;
}

int CFldRef::RemapOldFldNo(const char* TypeName, uint8_t OldNo)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->FindMngrByName(TypeName, 1) : nullptr;
    if (!mngr) {
        mFldNo = 0;
        return 0;
    }
    return RemapOldFldNo(mngr->HasDB() ? mngr->DB() : nullptr, OldNo);
}

int CFldRef::ReadWrite(int Write, CBinFile& File, const char* Version)
{
    const int32_t version = VersionStrToInt(Version);
    if (!Write)
        mFldNo = 0;
    char name[sizeof mName];
    std::memcpy(name, mName, sizeof name);
    int16_t no = mFldNo;
    if (!VersionAtLeast(version, "5.0")) {
        uint8_t byte = uint8_t(mFldNo & 0xFF);
        if (ReadWriteData(Write, &byte, 1, 1, File, "CFldRef") != 1)
            return 1;
        no = byte;
    } else if (!VersionAtLeast(version, "5.2")) {
        if (ReadWriteData(Write, name, 1, sizeof name, File, "CFldRef") != sizeof name)
            return 1;
        name[sizeof name - 1] = 0;
    } else if (ReadWriteStr(Write, File, "CFldRef", name, sizeof name, -1, 0, 0) != 0) {
        return 1;
    }
    if (Write)
        return 0;
    // A name has at most 30 characters; a longer one can only come from a
    // damaged file: "Invalid record in CFldRef: the file is damaged." A
    // record that fills the buffer has no end within it.
    if (strnlen(name, sizeof name) >= sizeof mName - 1) {
        BaseMessage(GetStr1(2626), "CFldRef");
        File.Fail();
        return 1;
    }
    Set(name, no);
    return 0;
}
