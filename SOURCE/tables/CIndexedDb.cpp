// Key indexes of an element table: definitions, filling while records are
// cached, lookups.
#include "SOURCE/tables/CIndexedDb.h"

#include "SOURCE/base/Assert.h"

#include <new>
#include <string>

CIndexedDb::CIndexedDb(CDefaultFldDef* Defs, const IndexDef* Indexes) : CDbScenario(Defs)
{
    SetIndexDefs(Indexes);
}

CIndexedDb::CIndexedDb(CIndexedDb& Other) : CDbScenario(Other)
{
    SetIndexDefs(Other.mIndexDefs.empty() ? nullptr : Other.mIndexDefs.data());
}

CIndexedDb::~CIndexedDb() = default;

int CIndexedDb::SetIndexDefs(const IndexDef* List)
{
    mIndexDefs.clear();
    mAVL.clear();
    mIndexCount = 0;
    if (!List)
        return 0;
    AssertFailed("DB Indexes are not Really Finished Now", __FILE__, __LINE__);
    const int n = CountIndexDefs(List);
    try {
        mIndexDefs.assign(List, List + n + 1);
    } catch (const std::bad_alloc&) {
        AssertFailed("mIndexDefs = new IndexDef[i + 1]", __FILE__, __LINE__);
        mIndexDefs.clear();
        return -1;
    }
    try {
        mAVL.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        AssertFailed("mAVL = new AVLSearchTree[i]", __FILE__, __LINE__);
        mIndexDefs.clear();
        mAVL.clear();
        return -1;
    }
    mIndexCount = n;
    return 0;
}

int CIndexedDb::Open(const char* Path, int ReadOnly)
{
    const int r = CDbScenario::Open(Path, ReadOnly);
    if (r != 0)
        return r;
    for (int i = 0; i < mIndexCount; ++i)
        for (CFldRef* Ref : mIndexDefs[size_t(i)].FldRefs)
            if (Ref)
                Ref->GetFldNoInDB(this);
    return 0;
}

void CIndexedDb::Close()
{
    CDbScenario::Close();
    for (int i = 0; i < mIndexCount; ++i)
        if (!mIndexDefs[size_t(i)].RecNoRef)
            mAVL[size_t(i)].Reset();
}

void CIndexedDb::CacheFldValue(int16_t No)
{
    CDbScenario::CacheFldValue(No);
    std::string Key;
    for (int i = 0; i < mIndexCount; ++i) {
        if (mIndexDefs[size_t(i)].RecNoRef)
            continue;
        if (GetIndexID(this, &mIndexDefs[size_t(i)], Key) != 0) {
            AssertFailed("GetIndexID(this, &mIndexDefs[i], tx, 0) == 0", __FILE__, __LINE__);
            return;
        }
        mAVL[size_t(i)].Insert(Key, mLastRecord);
    }
}

int32_t CIndexedDb::FindInIndex(const IndexDef* Def, const char* Key)
{
    for (int i = 0; Def && i < mIndexCount; ++i)
        if (mIndexDefs[size_t(i)] == *Def)
            return mAVL[size_t(i)].Find(Key ? Key : "");
    InternalError("FindInIndex: no such index", mIndexCount, __FILE__, __LINE__);
    return -1;
}

int CIndexedDb::SetFldListChecked(const OneObjFld* List)
{
    return SetFldList(List) != 0 ? -1 : 0;
}
