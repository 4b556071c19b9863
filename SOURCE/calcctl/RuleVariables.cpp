// Rule variables and the name cache of the open network.
#include "SOURCE/calcctl/RuleVariables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <string>
#include <strings.h>

CAVLSet ObjectNameCache;

namespace {

constexpr size_t kMaxVarName = 255;
constexpr size_t kMaxFieldPart = 30;
constexpr unsigned char kSection = 0xA7; // "§" in code page 1252

CKyxObjArr* Manager(uint16_t typ)
{
    if (!gNetzMngr || typ == 0 || typ >= gNetzMngr->mObjects.size())
        return nullptr;
    return gNetzMngr->mObjects[typ];
}

// Whether the object's name, blanks trimmed, is name in any case.
bool HasName(CGraficObjwDB* obj, const std::string& name)
{
    char text[IDNAME_BUFSIZE] = {};
    return strcasecmp(TrimBlanks(obj->GetName(text)), name.c_str()) == 0;
}

// The cached object of name, when it still exists and still has that name.
CGraficObjwDB* CachedObj(const std::string& name)
{
    const auto it = ObjectNameCache.find(std::string_view(name));
    if (it == ObjectNameCache.end())
        return nullptr;
    CKyxObjArr* mngr = Manager(static_cast<uint16_t>(it->TYP));
    if (!mngr || !mngr->DataInMem() || it->RecNo < 1 || it->RecNo > mngr->Count())
        return nullptr;
    auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(it->RecNo));
    if (!obj)
        return nullptr;
    if (obj->Typ() == 1001 && HasName(obj, name))
        return obj;
    char text[IDNAME_BUFSIZE] = {};
    const char* id = GetObjIDName(obj, text, sizeof text);
    return id && strcasecmp(id, name.c_str()) == 0 ? obj : nullptr;
}

// Replaces the cache entry of name.
void CacheName(const std::string& name, uint16_t typ, int32_t arrNo)
{
    if (const auto it = ObjectNameCache.find(std::string_view(name)); it != ObjectNameCache.end())
        ObjectNameCache.erase(it);
    ObjectNameCache.emplace(static_cast<int16_t>(typ), arrNo, name);
}

CGraficObjwDB* FindObject(const std::string& name)
{
    if (CGraficObjwDB* obj = CachedObj(name))
        return obj;
    CGraficObjwDB* obj = FindObjByZOLVEXID(name.c_str());
    if (!obj)
        obj = FindNodeAnyCase(name);
    if (obj && obj->Manager())
        CacheName(name, static_cast<uint16_t>(obj->Manager()->MngrIndex()), obj->ArrNo());
    return obj;
}

} // namespace

CGraficObjwDB* FindNodeAnyCase(const std::string& name)
{
    CKyxObjArr* nodes = Manager(KNOMNGR);
    if (!nodes || !nodes->DataInMem())
        return nullptr;
    if (CGraficObjwDB* node = nodes->FindObjByName(name.c_str()))
        return node;
    for (int32_t n = 1; n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
        if (node && !node->IsDeleted() && HasName(node, name))
            return node;
    }
    return nullptr;
}

unsigned char UpperCharCP1252(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    if (c == 0x9A || c == 0x9C || c == 0x9E)
        return static_cast<unsigned char>(c - 0x10);
    if (c == 0xFF)
        return 0x9F;
    return c;
}

char* UpperCaseCP1252(char* text)
{
    for (char* c = text; *c; ++c)
        *c = static_cast<char>(UpperCharCP1252(static_cast<unsigned char>(*c)));
    return text;
}

void ResolveVariableName(const char* name, CClientIDEx& ref)
{
    ZLX_ASSERT(IsApplThread());
    ref = CClientIDEx();
    if (!name || strcasecmp(name, "ELSE") == 0 || std::strlen(name) > kMaxVarName)
        return;
    char text[kMaxVarName + 1];
    std::strcpy(text, name);
    char* p = text;
    if ((p[0] == 'Z' || p[0] == 'z') && static_cast<unsigned char>(p[1]) == kSection)
        p += 2;
    AnsiUmlautsToOem(p);
    for (char* c = p; *c; ++c)
        if (static_cast<unsigned char>(*c) == kSection)
            *c = ' ';
    char* dot = std::strchr(p, '.');
    if (dot)
        *dot++ = '\0';
    if (strcasecmp(p, NETPARAMS_IDNAME) == 0) {
        ref.Set(GENMNGR, 0, nullptr);
    } else if (CGraficObjwDB* obj = FindObject(p)) {
        ref.SetObj(obj);
    }
    if (dot && *dot && std::strlen(dot) < kMaxFieldPart) {
        (void)ref.SetFldRef(CFldRef(UpperCaseCP1252(dot)));
    }
}

char* MakeVariableName(uint16_t typ, int32_t arrNo, int16_t fldNo, char* buf, size_t size)
{
    ZLX_ASSERT(IsApplThread());
    if (!buf || size == 0)
        return nullptr;
    std::string name;
    CKyxDbObj* db = nullptr;
    if (typ == GENMNGR) {
        name = NETPARAMS_IDNAME;
        if (CKyxObjArr* mngr = Manager(typ); mngr && mngr->HasDB())
            db = mngr->mDB;
    } else if (typ != 0) {
        CKyxObjArr* mngr = Manager(typ);
        db = mngr && mngr->HasDB() ? mngr->mDB : nullptr;
        if (!db || arrNo < 1 || arrNo > db->RecCount() || !mngr->mFldMap)
            return nullptr;
        CFldRef* nameFld = &(*mngr->mFldMap)[CFldMap::kKnoName];
        if (!nameFld->FldFound() && typ == KNOMNGR && mngr->Desc())
            nameFld = mngr->Desc()->LocalIDFld();
        const int16_t no = nameFld ? db->FldNo(nameFld->Name()) : 0;
        if (no <= 0 || db->ReadRec(arrNo - 1) != 0)
            return nullptr;
        char text[256] = {};
        name = TrimBlanks(db->GetText(no, text));
        CacheName(name, typ, arrNo);
        if (IsNumeric(name.c_str()))
            name.insert(0, "Z\xA7");
    } else {
        buf[0] = '\0';
        return buf;
    }
    if (fldNo > 0) {
        const char* fld = db ? db->FldName(fldNo) : nullptr;
        if (!fld)
            return nullptr;
        name.append(".").append(fld);
    }
    for (char& c : name)
        if (c == ' ')
            c = static_cast<char>(kSection);
    if (name.size() >= size)
        return nullptr;
    std::memcpy(buf, name.c_str(), name.size() + 1);
    return buf;
}

int SaveLoadObjectNameCache(int write)
{
    if (!gNetzMngr)
        return -1;
    const std::filesystem::path path = gNetzMngr->NetFilePath(kNameIndexFileType);
    if (path.empty()) {
        TraceMsg(1, "SaveLoadObjectNameCache: the network has no list file\n");
        return -1;
    }
    const int result = ReadWriteAVLFile(ObjectNameCache, write, path);
    if (result != 0)
        TraceMsg(1, "SaveLoadObjectNameCache: %s not %s\n", path.c_str(), write ? "written" : "read");
    return result;
}
