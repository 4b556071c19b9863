// The saved copy of a cached column.
#include "SOURCE/calcrun/FldDataBackup.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>

namespace {

constexpr const char* kSrc = "KyxTrass";

// The column's table and field, or false (with the assertion when the
// manager has no field map).
bool ColumnOf(uint16_t mngr, int fldMapEntry, CKyxDbObj*& db, CFldRef*& ref)
{
    CKyxObjArr* arr = gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(mngr) : nullptr;
    CFldMap* fldMap = arr ? arr->mFldMap.get() : nullptr;
    if (!fldMap) {
        AssertFailed("fldMap = gNetzMngr->Obj(Typ)->FldMap()", kSrc, __LINE__);
        return false;
    }
    db = arr->mDB;
    if (!db || !db->HasFile() || db->RecCount() <= 0)
        return false;
    ref = &(*fldMap)[fldMapEntry];
    return true;
}

// The column as floats or doubles (by the type it is cached with); both
// null when the table keeps no array for it.
void ArraysOf(CKyxDbObj* db, CFldRef& ref, float*& floats, double*& doubles)
{
    floats = nullptr;
    doubles = nullptr;
    const int16_t no = ref.GetFldNoInDB(db);
    if (no > 0 && db->SizeTyp(no) == TYPDOUBLE)
        doubles = static_cast<double*>(db->CacheArr(ref, TYPDOUBLE, 0));
    else if (no <= 0 || db->SizeTyp(no) == TYPFLOAT)
        floats = db->fCacheArr(ref, 0);
}

} // namespace

CFldDataBackup::CFldDataBackup(uint16_t mngr, int fldMapEntry)
{
    CKyxDbObj* db = nullptr;
    CFldRef* ref = nullptr;
    if (!ColumnOf(mngr, fldMapEntry, db, ref))
        return;
    float* floats = nullptr;
    double* doubles = nullptr;
    ArraysOf(db, *ref, floats, doubles);
    const auto count = size_t(std::min(db->RecCount(), db->ArrRecCount()));
    if (floats) {
        mFloats.assign(floats, floats + count);
        std::fill(floats, floats + count, 0.0f);
    } else if (doubles) {
        mDoubles.assign(doubles, doubles + count);
        std::fill(doubles, doubles + count, 0.0);
    } else {
        return;
    }
    mDb = db;
    mRef = ref;
}

CFldDataBackup::~CFldDataBackup()
{
    if (!mDb)
        return;
    float* floats = nullptr;
    double* doubles = nullptr;
    ArraysOf(mDb, *mRef, floats, doubles);
    const auto count = size_t(mDb->ArrRecCount());
    if (floats && !mFloats.empty())
        std::copy_n(mFloats.begin(), std::min(count, mFloats.size()), floats);
    if (doubles && !mDoubles.empty())
        std::copy_n(mDoubles.begin(), std::min(count, mDoubles.size()), doubles);
}

int32_t SetCachedColumn(uint16_t mngr, int fldMapEntry, double value)
{
    CKyxDbObj* db = nullptr;
    CFldRef* ref = nullptr;
    if (!ColumnOf(mngr, fldMapEntry, db, ref))
        return 0;
    float* floats = nullptr;
    double* doubles = nullptr;
    ArraysOf(db, *ref, floats, doubles);
    const auto count = size_t(std::min(db->RecCount(), db->ArrRecCount()));
    if (floats)
        std::fill(floats, floats + count, float(value));
    else if (doubles)
        std::fill(doubles, doubles + count, value);
    else
        return 0;
    return int32_t(count);
}
