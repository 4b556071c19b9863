// Field references: setting and checking the name, resolving it in a table.
#include "SOURCE/tables/CFldRef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

CFldRef::CFldRef(const char* Name)
{
    Set(Name, 0);
}

CFldRef::CFldRef(const char* Name, int No)
{
    Set(Name, int16_t(No));
}

CFldRef::CFldRef(const char* Name, CDbObj* theDB)
{
    Set(Name, 0);
    GetFldNoInDB(theDB);
}

CFldRef::CFldRef(const CFldRef& other)
{
    Set(other.mName, other.FldNo());
}

CFldRef& CFldRef::operator=(const CFldRef& other)
{
    if (this != &other) {
        std::memcpy(mName, other.mName, sizeof mName);
        mFldNo.store(other.FldNo(), std::memory_order_relaxed);
    }
    return *this;
}

int CFldRef::Set(const char* Name, int16_t No)
{
    mFldNo.store(No, std::memory_order_relaxed);
    if (!Name) {
        AssertFailed("Name", "KYXFLDRF", __LINE__);
        return -1;
    }
    if (std::strlen(Name) >= sizeof mName - 1) {
        ReportInternalError("strlen(Name) < sizeof(mName) - 1", No, mName, "KYXFLDRF", __LINE__);
        return -1;
    }
    if (Name != mName) {
        char name[sizeof mName] = {};
        std::strcpy(name, Name);
        std::memcpy(mName, name, sizeof mName);
    }
    return 0;
}

int16_t CFldRef::GetFldNoInDB(CDbObj* theDB)
{
    if (!theDB) {
        AssertFailed("theDB", "KYXFLDRF", __LINE__);
        return 0;
    }
    const int16_t no = theDB->FldNo(mName);
    mFldNo.store(no, std::memory_order_relaxed);
    return no;
}

bool CFldRef::operator==(const char* Name) const
{
    if (Name == mName)
        return true;
    if (!Name) {
        AssertFailed("Name", "KYXFLDRF", __LINE__);
        return false;
    }
    return std::strcmp(mName, Name) == 0;
}
