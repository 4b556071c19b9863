// A set of object numbers of one manager, such as the objects a search
// leaves out. Its manager is fixed by the first object put in.
#pragma once

#include <cstdint>
#include <set>

class CKyxDrawObj;

class CMngrArrNoSet {
public:
    // 1 when object number no of the set's manager is in the set.
    int Contains(int32_t no) const { return mNos.count(no) ? 1 : 0; }
    int32_t Count() const { return int32_t(mNos.size()); }
    uint16_t MngrIndex() const { return mMngrIndex; }
    void Clear()
    {
        mNos.clear();
        mMngrIndex = 0;
    }

    uint16_t mMngrIndex = 0; // 0 until the first object is put in
    std::set<int32_t> mNos;
};

// Puts obj's number into the set; the first object fixes the set's
// manager, an object of another manager later is refused with the
// assertion "mMngrIndex == p->MngrIndex()". 0, or -1 when it was not put in.
int InsertObjIntoMngrSet(CMngrArrNoSet& set, CKyxDrawObj* obj);
