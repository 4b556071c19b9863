// Object reference lists: entries, appending and emptying.
#include "SOURCE/conflists/ObjectRefList.h"

CObjectRefList gCurrentZlxlsObjList;

const CClientID* CObjectRefList::Entry(int i) const
{
    return i >= 0 && i < Count() ? &mEntries[size_t(i)] : nullptr;
}

int CObjectRefList::AddObject(CGraficObjwDB* Obj, int Pos)
{
    if (!Obj)
        return -1;
    mEntries.emplace_back(Obj);
    const int last = Count() - 1;
    if (Pos >= 0 && Pos < last) {
        CClientID added = mEntries.back();
        mEntries.pop_back();
        mEntries.insert(mEntries.begin() + Pos, added);
    }
    return 0;
}

void CObjectRefList::Clear()
{
    for (CClientID& id : mEntries)
        id.FreeName();
    mEntries.clear();
}
