// ID names: the name of a table record (its ZOLVEXID text, else the type's
// ID tag and the record's key: unique name, link name or the end part of
// the link name of a pipe-dependent record) and new unique ID names made
// from the object number, the time and a fine-grained counter.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/LinkName.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ClientIDLookup.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The map entry of the unique-name column (nodes, house nodes, tanks and
// regulators set it).
constexpr int kUniqueNameEntry = 30;
// New unique ID names are cut to this length by dropping up to
// kMaxHexDrop leading hex digits. The 8 hex digits that are always left
// (the low time digits and the counter) tell names apart, so the prefix
// may take no more than the rest of the length.
constexpr size_t kUniqueIDLen = 24;
constexpr size_t kMaxHexDrop = 10;
constexpr size_t kMaxPrefixLen = kUniqueIDLen - (18 - kMaxHexDrop);
constexpr size_t kUniqueIDBufSize = 64;

// The text of a map entry on the current record; false when the map does
// not resolve the entry. A column the table lacks reads as "".
bool MappedText(CDbObj* db, CFldMap& map, int entry, std::string& text)
{
    CFldRef ref(map[entry]);
    if (ref.FldNo() <= 0)
        return false;
    char buf[256] = {};
    const int16_t no = db->CheckFldRef(ref);
    if (no > 0)
        db->GetText(no, buf);
    text = buf;
    return true;
}

// The key of the current record after the type's ID tag; empty when the
// type has none (reported unless quiet).
std::string RecordKey(uint16_t typ, CDbObj* db, CFldMap& map, int quiet)
{
    std::string key;
    if (MappedText(db, map, kUniqueNameEntry, key))
        return key;
    CElementDesc* desc = ClientTypeDesc(typ);
    if (desc->IsStrek() || desc->IsStrDep()) {
        CFldRef start(map[CFldMap::kKnoName]);
        CFldRef end(map[CFldMap::kEndName]);
        CFldRef parallel(map[CFldMap::kParallel]);
        key = GetRecLinkName(db, start, end, parallel);
        if (desc->IsStrek())
            return key;
        // A pipe-dependent record is keyed by its link name from the first
        // blank on, the blank included.
        const size_t blank = key.find(' ');
        return blank == std::string::npos ? std::string() : key.substr(blank);
    }
    if (!quiet)
        InternalError("No IDName definition for Type", typ, __FILE__, __LINE__);
    return key;
}

// The ID name of the current record; false when none can be formed.
bool RecordIDName(uint16_t typ, CDbObj* db, CFldMap* map, int quiet, std::string& name)
{
    if (typ == GENMNGR) {
        name = NETPARAMS_IDNAME;
        return true;
    }
    if (!db || !map) {
        if (!quiet)
            AssertFailed("theDB && theFldMap", __FILE__, __LINE__);
        return false;
    }
    if (MappedText(db, *map, CFldMap::kZolvexID, name) && !name.empty())
        return true;
    const std::string key = RecordKey(typ, db, *map, quiet);
    if (key.empty()) {
        if (!quiet)
            InternalError("No unique Name definition Type", typ, __FILE__, __LINE__);
        return false;
    }
    name = std::string(ClientTypeDesc(typ)->IDTag()) + " " + key;
    return true;
}

// The fine-grained counter part of a new ID name: the position within the
// current second of the monotonic clock, scaled to 0 .. 0xFFFF.
uint32_t CounterPart()
{
    using Clock = std::chrono::steady_clock;
    const int64_t f = Clock::period::den / Clock::period::num;
    const int64_t counter = Clock::now().time_since_epoch().count();
    return uint32_t((counter % f) / (f / 65535 + 1));
}

// The prefix of new ID names of typ: the type's short ID behind the
// option's prefix, which is trimmed in place when it is not blank. An
// option too long for the ID column is cut at its end, so that the name
// keeps the type's short ID and its distinguishing hex digits.
std::string UniqueIDPrefix(uint16_t typ)
{
    char* option = gNewObjPrefs.ZolvexIDPrefix;
    option[sizeof gNewObjPrefs.ZolvexIDPrefix - 1] = '\0';
    const std::string shortTag = std::string(ClientTypeDesc(typ)->ShortTag()).substr(0, kMaxPrefixLen);
    if (IsBlankStr(option))
        return shortTag;
    TrimBlanks(option);
    return std::string(option).substr(0, kMaxPrefixLen - shortTag.size()) + shortTag;
}

} // namespace

char* MakeUniqueIDName(char* buf, uint16_t typ, int32_t number)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    char hex[32] = {};
    std::snprintf(hex, sizeof hex, "%06X%08X%04X", unsigned(number), unsigned(uint32_t(seconds)), CounterPart());
    const std::string prefix = UniqueIDPrefix(typ);
    std::string digits(hex);
    const size_t length = prefix.size() + digits.size();
    if (length > kUniqueIDLen)
        digits.erase(0, std::min(length - kUniqueIDLen, kMaxHexDrop));
    StrCopyN(buf, (prefix + digits).c_str(), kUniqueIDBufSize);
    return buf;
}

char* MakeObjUniqueIDName(CGraficObjwDB* obj, char* buf)
{
    *buf = '\0';
    if (!obj) {
        AssertFailed("theObj", __FILE__, __LINE__);
        return buf;
    }
    return MakeUniqueIDName(buf, uint16_t(obj->MngrIndex()), obj->ArrNo());
}

char* GetIDName(uint16_t typ, CDbObj* db, CFldMap* fldMap, char* out, size_t size, int quiet)
{
    std::string name;
    if (!RecordIDName(typ, db, fldMap, quiet, name))
        return nullptr;
    return StrCopyN(out, name.c_str(), size);
}

char* GetObjIDNameEx(CGraficObjwDB* obj, char* out, size_t size, int quiet)
{
    if (!obj || !obj->HasDB() || !obj->Manager())
        return nullptr;
    obj->GoToRec();
    return GetIDName(uint16_t(obj->MngrIndex()), obj->DB(), obj->Manager()->mFldMap.get(), out, size, quiet);
}

char* GetObjIDName(CGraficObjwDB* obj, char* out, size_t size)
{
    return GetObjIDNameEx(obj, out, size, 0);
}

int CheckObjIDName(CKyxDrawObj* obj)
{
    if (!obj || !obj->HasDB() || !obj->Manager())
        return 0;
    char name[IDNAME_BUFSIZE] = {};
    if (GetObjIDNameEx(obj, name, sizeof name, 1))
        return 1;
    CFldMap* map = obj->Manager()->mFldMap.get();
    int hasIDColumn = 0;
    if (map && obj->DB()) {
        CFldRef ref((*map)[CFldMap::kZolvexID]);
        hasIDColumn = obj->DB()->CheckFldRef(ref) > 0 ? 1 : 0;
    }
    char description[IDNAME_BUFSIZE] = {};
    MessageDlog(GetStr1(hasIDColumn ? 2614 : 2615), obj->Describe(description));
    return 0;
}
