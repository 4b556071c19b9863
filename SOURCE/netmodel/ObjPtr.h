// The object pointer: the iterator with which the program walks the
// objects of one element manager by number. It skips objects by filter
// flags, counts what it lets through, and can re-fetch the current object
// from the manager for walks during which objects are added or removed.
// CObjPtr<T> adds a checked start and a typed current object; CObjPtr<>
// walks any manager.
//
// The usual walk: Init (or Start), then while mArrNo <= mCount: use Obj(),
// then Next().
#pragma once

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/KyxDrawObj.h"

#include <cstdint>

class CKyxObjArr;

// Filter and mode flags.
inline constexpr int OBJPTR_SKIPDELETED = 0x1;  // skip deleted objects
inline constexpr int OBJPTR_SKIPINACTIVE = 0x2; // skip inactive objects
inline constexpr int OBJPTR_REFRESH = 0x4;      // re-fetch the current object at every access
inline constexpr int OBJPTR_RECOUNT = 0x8;      // with 0x4: re-read the manager's count too
inline constexpr int OBJPTR_SELECTED = 0x10;    // only selected objects
inline constexpr int OBJPTR_USESELECTION = 0x20; // only selected ones when the tool option asks and there are any

class CObjPtrCore {
public:
    // Binds to Arr and starts at object First (1 = the first object).
    void Start(CKyxObjArr* Arr, int First);
    // Start on the network manager's array of manager Typ.
    void StartTyp(int Typ, int First);
    // Set the flags, then start at object 1.
    void Init(CKyxObjArr* Arr, int Flags);
    void Init(int Typ, int Flags);
    // Steps to the next object that passes the filter.
    CObjPtrCore& Next();
    CObjPtrCore& operator++() { return Next(); }
    void operator++(int) { Next(); }
    // The current object: re-fetched with flag 0x4, else the one stepped to.
    CKyxDrawObj* Obj();
    // With flag 0x8 the manager's count is re-read first; then the current
    // object is fetched from the manager (null beyond the end).
    CKyxDrawObj* RefreshObj();
    // The number of objects the walk delivers (a filtered count is walked
    // once and remembered).
    int32_t Count();
    // The array walked.
    CKyxObjArr* Mngr() const { return mArr; }

    CKyxDrawObj* mObj = nullptr;
    int32_t mObjSize = 0; // the array's object size
    int32_t mCount = 0;
    int32_t mFiltCount = -1;
    int32_t mArrNo = 1;
    int32_t mVisits = 0;
    uint16_t mTyp = 0;
    int32_t mFlags = 0;

private:
    // Object n of the array, or null beyond its end.
    CKyxDrawObj* Fetch(int32_t n) const;
    bool Passes(CKyxDrawObj* obj) const;

    CKyxObjArr* mArr = nullptr;
};

template <class T = CKyxDrawObj>
class CObjPtr : public CObjPtrCore {
public:
    using CObjPtrCore::Init;
    // Flags, then a start at object 1 of manager Typ; a current object of
    // another class than T is reported.
    void Init(int Typ, int Flags)
    {
        mFlags = Flags;
        StartTyp(Typ, 1);
        if (CObjPtrCore::Obj() && !Obj())
            InternalError("dynamic_cast<t *>(CObjPtr::Obj())", Typ, "KYXOBPTR", __LINE__);
    }
    // The current object as a T; null when it is of another class.
    T* Obj() { return dynamic_cast<T*>(CObjPtrCore::Obj()); }
};
