// The index of ZOLVEX IDs: a case-insensitive map from identifier to
// manager index and object number.
#include "SOURCE/netmodel/ObjIDIndex.h"

#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cctype>
#include <map>
#include <string>

int gSkipIDRegistration = 0;
int gReadingNetwork = 0;

namespace {

struct Target {
    int16_t Typ = 0;
    int32_t ObjNo = 0;
};

std::string Key(const char* id)
{
    std::string k(id);
    for (char& c : k)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

std::map<std::string, Target>& Index()
{
    static std::map<std::string, Target> index;
    return index;
}

// The identifier column of the object's type and its text in table; false
// when the type has none.
bool IDText(CGraficObjwDB* obj, CDbObj* table, std::string& id)
{
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!map || !table)
        return false;
    CFldRef& ref = (*map)[CFldMap::kZolvexID];
    if (table->CheckFldRef(ref) <= 0)
        return false;
    char buf[256] = {};
    table->GetText(ref.FldNo(), buf);
    TrimBlanks(buf);
    id = buf;
    return true;
}

} // namespace

int RegisterObjID(CGraficObjwDB* obj, CDbObj* table)
{
    if (gNetzMngr && gNetzMngr->IsReadOnly())
        return 0;
    std::string id;
    if (!IDText(obj, table, id) || IsBlankStr(id.c_str()))
        return 0;
    CCritSectLock lock(0);
    const auto [it, added] = Index().emplace(Key(id.c_str()), Target{obj->MngrIndex(), obj->ArrNo()});
    return added ? 0 : -1;
}

int AddObjZOLVEXID(CGraficObjwDB* obj)
{
    return obj->HasDB() && obj->GoToRec() == 0 ? RegisterObjID(obj, obj->DB()) : 0;
}

int RemoveObjZOLVEXID(CGraficObjwDB* obj)
{
    std::string id;
    if (!obj->HasDB() || obj->GoToRec() != 0 || !IDText(obj, obj->DB(), id))
        return 0;
    CCritSectLock lock(0);
    const auto it = Index().find(Key(id.c_str()));
    if (it == Index().end() || it->second.Typ != obj->MngrIndex() || it->second.ObjNo != obj->ArrNo())
        return 0;
    Index().erase(it);
    return 1;
}

CGraficObjwDB* FindObjByZOLVEXID(const char* id)
{
    if (!id || IsBlankStr(id) || !gNetzMngr)
        return nullptr;
    Target t;
    {
        CCritSectLock lock(0);
        const auto it = Index().find(Key(id));
        if (it == Index().end())
            return nullptr;
        t = it->second;
    }
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(t.Typ));
    if (!mngr || t.ObjNo < 1 || t.ObjNo > mngr->mCount)
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(mngr->GetObj(t.ObjNo));
}

int RegisterNewObjZOLVEXID(CGraficObjwDB* obj)
{
    TraceMsg(0, "RegisterNewObjZOLVEXID: new identifiers are not made yet (%d %d)\n", obj->MngrIndex(),
             int(obj->ArrNo()));
    return -1;
}

int ClearIDIndexes()
{
    CCritSectLock lock(0);
    Index().clear();
    return 0;
}
