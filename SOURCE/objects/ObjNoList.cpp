// Object-number lists: counting, reading and adding entries of plain and
// inverted lists.
#include "SOURCE/objects/ObjNoList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/ElementDesc.h"

namespace {

constexpr const char* kSrc = "KYXOBJNO";

int TypeCount()
{
    return gElementMngr ? gElementMngr->Count() : 0;
}

} // namespace

int COBJNOList::RawCount() const
{
    int n = 0;
    while (n < MAXPARENTS && mNo[n] != 0)
        ++n;
    return n;
}

int COBJNOList::Count() const
{
    return mInverted ? TypeCount() - RawCount() : RawCount();
}

uint16_t COBJNOList::Get(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        AssertFailed("Index < Count()", kSrc, __LINE__);
        return 0;
    }
    if (!mInverted)
        return mNo[Index];
    int seen = 0;
    for (int t = 1; t <= TypeCount(); ++t) {
        if (IsListed(t))
            continue;
        if (seen++ == Index)
            return uint16_t(t);
    }
    return 0;
}

int COBJNOList::Value(int Index) const
{
    if (mInverted) {
        AssertFailed("! mInverted", kSrc, __LINE__);
        return 0;
    }
    if (Index < 0 || Index >= RawCount()) {
        AssertFailed("Index < Count()", kSrc, __LINE__);
        return 0;
    }
    return mValue[Index];
}

void COBJNOList::Add(uint16_t No, int Value)
{
    const int n = RawCount();
    if (n >= MAXPARENTS) {
        AssertFailed("No < MAXPARENTS", kSrc, __LINE__);
        return;
    }
    mNo[n] = No;
    mValue[n] = Value;
}

int COBJNOList::IsListed(int No) const
{
    for (int i = 0; i < RawCount(); ++i)
        if (mNo[i] == No)
            return 1;
    return 0;
}
