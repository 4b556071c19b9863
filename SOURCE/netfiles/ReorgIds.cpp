// Registering object ids during a reorganisation.
#include "SOURCE/netfiles/ReorgIds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <string>

namespace {

// Log and message classes of actions and problems, and the log category
// of the run.
constexpr int kAction = 0x20000;
constexpr int kProblem = 0x80000;
constexpr int kCategory = 7;
constexpr const char* kSrc = "KYXREOR";

const char* TypeCaption(int typ)
{
    return gElementMngr && gElementMngr->HasDesc(typ) ? gElementMngr->Get(typ)->Caption() : "";
}

// A missing ZOLVEXID is made and stored.
void CreateMissingId(int typ, int32_t objNo, CDbObj* table, CFldMap* map)
{
    if (!map || table->CheckFldRef(map->Get(CFldMap::kZolvexID)) <= 0)
        return;
    if (!sGetFld(table, map->Get(CFldMap::kZolvexID)).empty())
        return;
    CurLogPrintf(kProblem, GetStr1(3289), TypeCaption(typ), int(objNo));
    char id[64] = {};
    MakeUniqueIDName(id, uint16_t(typ), objNo);
    PutFldText(table, map->Get(CFldMap::kZolvexID), id);
    ++gReorData.idsCreated;
}

// Counts and logs id when the index holds it for another object.
void CheckDuplicate(int typ, int32_t objNo, const std::string& id)
{
    const CReorEntry* other = gReorData.idIndex.Find(id);
    if (!other || (other->number == objNo && other->kind == typ))
        return;
    if (gReorData.duplicateIds == 0) {
        gReorData.firstDupIdKind = int16_t(typ);
        gReorData.firstDupIdNo = objNo;
    }
    CurLogPrintf(kProblem, GetStr1(3290), TypeCaption(typ), int(objNo), id.c_str(), TypeCaption(other->kind),
                 int(other->number));
    ++gReorData.duplicateIds;
}

// The KKS engines, whose ids the pipes' KKSNAME refers to.
constexpr int kKksEngines = 93;
// Types whose file is no element table.
constexpr uint32_t kNoElementTable = 0x4000000;

bool NoElementTable(int typ)
{
    const CFileDesc* file = gElementMngr->Get(typ)->FileDesc();
    return !file || (file->mFlags & kNoElementTable) != 0;
}

// Registers every record of type typ's table; -1 on a cancel.
int RegisterTypeIds(int typ, CDbObj& table)
{
    CElementDesc* desc = gElementMngr->Get(typ);
    if (ReorgPackTable(&table, typ) != 0)
        return -1;
    ReorgSetFldMap(typ, &table);
    if (!desc->HasRecords())
        return 0;
    const int32_t count = table.RecCount();
    for (int32_t j = 0; j < count; ++j) {
        if (StatusProgress(500, 1, j + 1, count, "Lese %s", desc->NameStem()) != 0)
            return -1;
        if (table.ReadRec(j) < 0)
            return -1;
        if (table.GetDel())
            InternalError("! theDB.GetDel()", j, kSrc, 551);
        ReorgRegisterID(typ, j + 1, &table, 0);
    }
    StatusAddPos(count);
    return table.Flush() < 0 ? -1 : 0;
}

} // namespace

int ReorgPackTable(CDbObj* table, int typ)
{
    const int32_t before = table->RecCount();
    if (table->CheckOutOfDate() != 0 || table->Pack() < 0 || table->CheckOutOfDate() != 0)
        return -1;
    const int32_t removed = before - table->RecCount();
    gReorData.packedAway += removed;
    if (removed != 0) {
        const char* name = gElementMngr && gElementMngr->HasDesc(typ) ? gElementMngr->Get(typ)->Name() : "";
        CurLogPrintf(kAction, GetStr1(3394), int(removed), name);
        StatusLog2Msg(kAction, kCategory, GetStr1(3394), int(removed), name);
    }
    return 0;
}

int ReorgRegisterIDs(const char* netName, const std::filesystem::path& dir)
{
    bool kksRead = false;
    for (int typ = 1; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        if (typ == 17 || !gElementMngr->HasDesc(typ) || !ReorgIsIDPassType(typ) ||
            NoElementTable(typ))
            continue;
        const std::filesystem::path path = NetFileName(uint16_t(typ), netName, dir);
        CDbObj table;
        if (path.empty() || !std::filesystem::exists(path) || table.Open(path.c_str(), 0) != 0)
            continue;
        if (RegisterTypeIds(typ, table) != 0)
            return -1;
        kksRead = kksRead || typ == kKksEngines;
    }
    if (kksRead)
        (void)ReorgKKSNumbers(netName, dir);
    return 0;
}

int ReorgRegisterID(int typ, int32_t objNo, CDbObj* table, int flags)
{
    if (!table || table->GetDel())
        return 0;
    CFldMap* map = ReorgHasFldMap(typ) ? ReorgFldMap(typ) : nullptr;
    CreateMissingId(typ, objNo, table, map);
    char buf[IDNAME_BUFSIZE] = {};
    if (!GetIDName(uint16_t(typ), table, map, buf, sizeof buf, 1))
        return 0;
    std::string id = buf;
    if (id.empty()) {
        MessageDlog(GetStr1(2722), TypeCaption(typ), int(objNo));
        StatusLog2Msg(kProblem, kCategory, GetStr1(2722), TypeCaption(typ), int(objNo));
        return 0;
    }
    // The index holds ids in the Windows code page: the lookup for
    // duplicates uses the same form.
    id = OemUmlautsToAnsi(buf);
    CheckDuplicate(typ, objNo, id);
    CReorEntry entry(id, objNo, int16_t(typ));
    entry.linkCount = flags;
    if ((typ == KNOMNGR || typ == HKNOMNGR) && map)
        entry.SetKnoName(sGetFld(table, map->Get(CFldMap::kKnoName)));
    ReorgSetIDListEntry(id, int16_t(typ), objNo);
    gReorData.idIndex.Add(std::move(entry));
    return 0;
}

int ReorgIsIDPassType(int typ)
{
    if (typ == 69)
        return 1;
    if (typ == 12 || typ == KNOMNGR || typ == HKNOMNGR || !gElementMngr || !gElementMngr->HasDesc(typ))
        return 0;
    CElementDesc* desc = gElementMngr->Get(typ);
    if (!desc->DBIfAny() || desc->IsStrDep())
        return 0;
    if (desc->HasParentMngr(KNOMNGR, 1, nullptr) || desc->HasParentMngr(HKNOMNGR, 1, nullptr))
        return 0;
    return 1;
}

int ReorgKKSNumbers(const char* netName, const std::filesystem::path& dir)
{
    const std::filesystem::path path = NetFileName(LEIMNGR, netName, dir);
    CDbObj table;
    if (path.empty() || !std::filesystem::exists(path) || table.Open(path.c_str(), 0) != 0)
        return 0;
    if (table.CheckFldRef(gReorData.KKSNAME) <= 0 || table.CheckFldRef(gReorData.KKSNO) <= 0)
        return 0;
    const int32_t count = table.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, "KKS") != 0)
            return -1;
        if (table.ReadRec(r) < 0)
            return -1;
        std::string name = sGetFld(&table, gReorData.KKSNAME);
        if (name.empty())
            continue;
        OemUmlautsToAnsi(name.data());
        if (const CReorEntry* engine = gReorData.idIndex.Find(name))
            PutFld(&table, gReorData.KKSNO, engine->number);
    }
    return table.Flush() < 0 ? -1 : 0;
}
