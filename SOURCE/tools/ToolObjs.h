// Helpers the network tools of this directory share: the managers of the
// open network, the live-object test of the tools' object walks, field
// access by name, node names and the scoped switches a tool sets for its
// run.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace tools {

// Free state bits of graphic objects that the tools use as run-local marks.
inline constexpr uint32_t kMarkBit = 0x100;
inline constexpr uint32_t kMark2Bit = 0x200;

inline CKyxObjArr* Arr(int mngr)
{
    return gNetzMngr && mngr > 0 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
}

// Objects that the tools walk: neither deleted nor hidden.
inline bool Live(const CCoreGraficObj* obj)
{
    return obj && !obj->IsDeleted() && !obj->IsStateHidden();
}

inline bool HasField(CGraficObjwDB* obj, const char* name)
{
    CFldRef ref(name);
    return obj && obj->HasDB() && obj->DB() && ref.GetFldNoInDB(obj->DB()) > 0;
}

// The width of a text field of the object's table; 0 when missing.
inline int FieldWidth(CGraficObjwDB* obj, const char* name)
{
    if (!HasField(obj, name))
        return 0;
    CFldRef ref(name);
    return obj->DB()->FldLen(ref.GetFldNoInDB(obj->DB()), 0);
}

inline std::string Text(CGraficObjwDB* obj, const char* name)
{
    char buf[256] = {};
    CFldRef ref(name);
    obj->GetStr(ref, buf);
    std::string s = buf;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

inline std::string NameOf(CGraficObjwDB* obj)
{
    char buf[256] = {};
    obj->GetName(buf);
    std::string s = buf;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Sets a value for the lifetime of the scope and restores it.
template <class T>
class Scoped {
public:
    Scoped(T& var, T value) : mVar(var), mSaved(var) { mVar = value; }
    ~Scoped() { mVar = mSaved; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    T& mVar;
    T mSaved;
};

} // namespace tools

namespace tools {

// An object kept by manager and number: appending objects may move a
// manager's objects, so a tool that creates objects resolves again.
struct Handle {
    int mngr = 0;
    int32_t no = 0;
    static Handle Of(CCoreGraficObj* obj) { return obj ? Handle{obj->MngrIndex(), obj->ArrNo()} : Handle{}; }
    template <class T = CCoreGraficObj>
    T* Get() const
    {
        CKyxObjArr* arr = Arr(mngr);
        return arr && no > 0 && no <= arr->Count() ? dynamic_cast<T*>(arr->GetObj(no)) : nullptr;
    }
};

} // namespace tools
