// The link pass of the reorganisation, the house-id fields and the
// parallel numbers of links between the same two nodes.
#include "SOURCE/netfiles/ReorgLinks.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgFreeEnds.h"
#include "SOURCE/netfiles/ReorgIds.h"
#include "SOURCE/netfiles/ReorgInterp.h"
#include "SOURCE/netfiles/ReorgLinkObjs.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <string>

namespace {

constexpr int kPipes = 2;
constexpr int kConsumers = 5;
constexpr int kHouses = 8;
constexpr int kMeters = 36;
// Descriptor flags of types whose empty end name is kept as it is.
constexpr uint32_t kKeepEmptyName = 0x1000 | 0x2000;

bool HasField(CDbObj* table, CFldMap& map, int entry)
{
    return table->CheckFldRef(map.Get(entry)) > 0;
}

// The fields of one link table the record loop reads besides its map.
struct LinkFields {
    CFldRef supply{"SUPPLY"};
    CFldRef pload{"PLOAD"};
    bool hasPload = false;
    int emptyNameClears = 1;
};

LinkFields ResolveLinkFields(CDbObj& table, int typ, const CElementDesc& desc)
{
    LinkFields f;
    if (typ == kPipes && table.CheckFldRef(f.supply) <= 0)
        f.supply = CFldRef("VORLAUF");
    f.hasPload = typ == kConsumers && table.CheckFldRef(f.pload) > 0;
    f.emptyNameClears = (desc.Flags() & kKeepEmptyName) ? 0 : 1;
    return f;
}

// A link whose two ends resolved to the same node: kept or deleted by the
// standing answer or the user's.
void CheckLoop(CDbObj* table, int typ, int32_t r, CFldMap& map, CMsgCollector& loops)
{
    const std::string id = sGetFld(table, map.Get(CFldMap::kZolvexID));
    if (gReorData.loopAnswer == -1)
        return;
    bool remove = gReorData.loopAnswer == 1;
    if (!remove) {
        const std::string question = ReorgText(3102, ReorgTypeName(typ), int(r + 1), id.c_str());
        const int answer =
            Ask4Dlog(GetStr1(221), GetStr2(222), GetStr3(220), GetStr4(2128), "%s", question.c_str());
        if (answer == 1)
            gReorData.loopAnswer = 1;
        else if (answer == 3)
            gReorData.loopAnswer = -1;
        remove = answer == 1 || answer == 2;
        ReorgLogAnswer(kReorWarning, question, answer == 1 ? 222 : answer == 2 ? 220 : 2128);
    }
    if (!remove)
        return;
    table->SetDel();
    loops.Add(ReorgCaption(typ), r + 1);
    ++gReorData.loopsDeleted;
    CurLogPrintf(kReorProblem, GetStr1(3285), ReorgCaption(typ), int(r + 1), id.c_str());
}

// One record of a link table; objNo is the object number it keeps.
void VisitLinkRecord(CDbObj* table, int typ, int32_t r, int32_t& objNo, CFldMap& map, LinkFields& f,
                     CMsgCollector& loops, CMsgCollector& unresolved)
{
    const int supply = lGetFld(table, f.supply) != 0 ? 1 : 0;
    const bool hasStart = HasField(table, map, CFldMap::kKnoName);
    const bool hasEnd = HasField(table, map, CFldMap::kEndName);
    int startResult = 0;
    int endResult = 0;
    if (hasStart)
        startResult = ReorgResolveStrEnd(table, typ, r, map, CFldMap::kKnoName, CFldMap::kKnoNo, CFldMap::kClientID,
                                         f.emptyNameClears, supply, CFldMap::kXPos, CFldMap::kYPos,
                                         CFldMap::kXSchema, CFldMap::kYSchema);
    if (hasEnd) {
        const int client = HasField(table, map, CFldMap::kClient2ID) ? CFldMap::kClient2ID : CFldMap::kClientID;
        endResult = ReorgResolveStrEnd(table, typ, r, map, CFldMap::kEndName, CFldMap::kEndNo, client,
                                       f.emptyNameClears, supply, CFldMap::kXPos2, CFldMap::kYPos2,
                                       CFldMap::kXSchema2, CFldMap::kYSchema2);
    }
    if (typ == kConsumers && !f.hasPload)
        ReorgConsumerOffset(table, r);
    if (gElementMngr->Get(typ)->IsStrek()) {
        if (startResult != 0 || endResult != 0) {
            gReorData.freeLinkEnds += (startResult != 0) + (endResult != 0);
            unresolved.Add(ReorgCaption(typ), r + 1);
        } else {
            const int32_t start = lGetFld(table, map.Get(CFldMap::kKnoNo));
            if (start != 0 && start == lGetFld(table, map.Get(CFldMap::kEndNo)))
                CheckLoop(table, typ, r, map, loops);
        }
    }
    ReorgUpdateExtent(typ, table);
    // An end the table has no name for is not confirmed.
    const int flags = (hasStart && startResult == 0 ? 1 : 0) | (hasEnd && endResult == 0 ? 2 : 0);
    ReorgRegisterID(typ, objNo, table, flags);
    ReorgHouseFields(typ, objNo, table);
    if (!table->GetDel())
        ++objNo;
}

// The records of one link table: -1 on a cancel or a failed write.
int VisitLinkTable(CDbObj& table, int typ, const CElementDesc& desc)
{
    LinkFields f = ResolveLinkFields(table, typ, desc);
    CMsgCollector loops(5032, kReorWarning, kReorCategory, uint16_t(typ));
    CMsgCollector unresolved(5031, kReorWarning, kReorCategory, uint16_t(typ));
    ReorgSetFldMap(typ, &table);
    CFldMap* map = ReorgHasFldMap(typ) ? ReorgFldMap(typ) : nullptr;
    if (!map || (!HasField(&table, *map, CFldMap::kKnoName) && !HasField(&table, *map, CFldMap::kEndName)))
        return 0;
    const int32_t count = table.RecCount();
    int32_t objNo = 1;
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, GetStr1(2718), ReorgTypeName(typ)) != 0 || table.ReadRec(r) < 0)
            return -1;
        if (!table.GetDel())
            VisitLinkRecord(&table, typ, r, objNo, *map, f, loops, unresolved);
    }
    return table.Flush() < 0 ? -1 : 0;
}

// Whether a link table of type typ is visited below node type knoTyp.
bool IsBelowNodeType(int typ, int knoTyp)
{
    if (!gElementMngr->HasDesc(typ))
        return false;
    const CElementDesc* desc = gElementMngr->Get(typ);
    return desc->DBIfAny() && desc->HasParentMngr(knoTyp, 0, nullptr);
}

// The question whether dangling end names are cleared, asked once per type.
bool ClearDanglingName(int typ)
{
    if (gReorData.danglingNameAnswer == -1) {
        const std::string question = ReorgText(3284, ReorgTypeName(typ));
        gReorData.danglingNameAnswer = AskYesNo("%s", question.c_str()) == 1 ? 1 : 0;
        ReorgLogAnswer(kReorWarning, question, gReorData.danglingNameAnswer == 1 ? 220 : 221);
    }
    return gReorData.danglingNameAnswer == 1;
}

} // namespace

int ReorgStrTypes(const char* /*netName*/, const std::filesystem::path& /*dir*/, int knoTyp, int32_t knoCount)
{
    ClearGlobalConList();
    AllocGlobalConList(knoCount);
    int rc = 0;
    for (int typ = 1; rc == 0 && typ <= gElementMngr->Count(); ++typ) {
        CDbObj table;
        if (!IsBelowNodeType(typ, knoTyp) || ReorgOpenTypeTable(typ, gReorData.netName.c_str(), gReorData.dir, table) != 0)
            continue;
        CElementDesc& desc = *gElementMngr->Get(typ);
        gReorData.ResetPassAnswers();
        gReorData.danglingNameAnswer = -1;
        if (table.CheckOutOfDate() != 0)
            rc = -1;
        if (rc == 0 && desc.FldMap())
            rc = VisitLinkTable(table, typ, desc);
        if (rc == 0)
            rc = ReorgPackTable(&table, typ);
        StatusAddPos(table.RecCount());
        table.Close();
    }
    ClearGlobalConList();
    return rc;
}

int ReorgResolveStrEnd(CDbObj* table, int typ, int32_t recIdx, CFldMap& map, int nameField, int numberField,
                       int clientField, int emptyNameClears, int supply, int xField, int yField, int xSchemaField,
                       int ySchemaField)
{
    CFldRef& nameRef = map.Get(nameField);
    CFldRef& numberRef = map.Get(numberField);
    const std::string name = sGetFld(table, nameRef);
    if (name.empty() && emptyNameClears) {
        PutFld(table, numberRef, 0);
        return 0;
    }
    CReorEntry* node = name.empty() ? nullptr : gReorData.nameIndex.Find(name);
    if (!node) {
        // An end held by a client reference is placed by that pass.
        if (!sGetFld(table, map.Get(clientField)).empty()) {
            PutFldText(table, nameRef, "");
            PutFld(table, numberRef, 0);
            return 0;
        }
        ++gReorData.danglingNames;
        CurLogPrintf(kReorProblem, GetStr1(3286), ReorgCaption(typ), int(recIdx + 1), name.c_str());
        if (emptyNameClears && ClearDanglingName(typ)) {
            ++gReorData.danglingNamesCleared;
            PutFldText(table, nameRef, "");
            PutFld(table, numberRef, 0);
            return 0;
        }
        ReorgOrphan(typ, recIdx, name, table, &nameRef, &numberRef, nullptr);
        return -1;
    }
    ++node->linkCount;
    if (supply)
        node->supply = 1;
    PutFld(table, numberRef, node->number);
    const bool hasX = table->CheckFldRef(map.Get(xField)) > 0;
    const bool hasY = table->CheckFldRef(map.Get(yField)) > 0;
    if (hasX && dGetFld(table, map.Get(xField)) == 0)
        PutFld(table, map.Get(xField), node->point1.x);
    if (hasY && dGetFld(table, map.Get(yField)) == 0)
        PutFld(table, map.Get(yField), node->point1.y);
    if (hasX && dGetFld(table, map.Get(xSchemaField)) == 0)
        PutFld(table, map.Get(xSchemaField), node->point2.x);
    if (hasY && dGetFld(table, map.Get(ySchemaField)) == 0)
        PutFld(table, map.Get(ySchemaField), node->point2.y);
    return 0;
}

void ReorgHouseFields(int typ, int32_t objNo, CDbObj* table)
{
    CFldMap* map = ReorgHasFldMap(typ) ? ReorgFldMap(typ) : nullptr;
    if (!map)
        return;
    CFldRef& hausId = map->Get(CFldMap::kHausID);
    if (HasField(table, *map, CFldMap::kHausID) && HasField(table, *map, CFldMap::kHausNum) &&
        sGetFld(table, hausId).empty()) {
        if (gReorData.houseIdAnswer == -1)
            gReorData.houseIdAnswer = AskYesNoTxt(2943) == 1 ? 1 : 0;
        if (gReorData.houseIdAnswer == 1) {
            const std::string street = sGetFld(table, map->Get(CFldMap::kStraNum));
            std::string houseNo = sGetFld(table, map->Get(CFldMap::kHausNum));
            std::string suffix = sGetFld(table, map->Get(CFldMap::kHausNoZus));
            houseNo.resize(64);
            suffix.resize(64);
            char key[256] = {};
            BuildHouseKey(typ, objNo, key, sizeof key, street.c_str(), houseNo.data(), suffix.data(), suffix.size(), 0);
            PutFldText(table, hausId, key);
        }
    }
    const std::string id = sGetFld(table, hausId);
    if (typ == kHouses && !id.empty())
        gReorData.houseIndex.Add(CReorEntry(id, objNo, int16_t(kHouses)));
    if (typ == kMeters && table->CheckFldRef(gReorData.HAUSINDEX) > 0) {
        const CReorEntry* house = id.empty() ? nullptr : gReorData.houseIndex.Find(id);
        PutFld(table, gReorData.HAUSINDEX, house ? house->number : 0);
        if (!house)
            ++gReorData.houseIndexMisses;
    }
}

int ReorgParallelNumbers(const char* /*netName*/, const std::filesystem::path& /*dir*/, int knoTyp, int32_t knoCount)
{
    if (gReorData.interpolate) {
        ClearGlobalConList();
        AllocGlobalConList(knoCount);
    }
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        if (!gElementMngr->HasDesc(typ) || !gElementMngr->Get(typ)->IsStrek() ||
            !gElementMngr->Get(typ)->HasParentMngr(knoTyp, 0, nullptr))
            continue;
        CDbObj table;
        if (ReorgOpenTypeTable(typ, gReorData.netName.c_str(), gReorData.dir, table) != 0)
            continue;
        if (table.CheckOutOfDate() != 0 || !ReorgSetFldMap(typ, &table))
            continue;
        CFldMap& map = *ReorgFldMap(typ);
        const bool parallel = HasField(&table, map, CFldMap::kParallel);
        const bool connect = gReorData.interpolate && typ == kPipes;
        const int32_t count = parallel || connect ? table.RecCount() : 0;
        for (int32_t r = 0; r < count; ++r) {
            if (StatusProgress(500, 1, r + 1, count, GetStr1(2276), ReorgTypeName(typ)) != 0 || table.ReadRec(r) < 0)
                return -1;
            if (parallel)
                ReorgParallelOne(&table, typ);
            if (connect)
                AddStrToGlobalConList(lGetFld(&table, map.Get(CFldMap::kKnoNo)),
                                      lGetFld(&table, map.Get(CFldMap::kEndNo)), r + 1);
        }
        StatusAddPos(table.RecCount());
        if (table.Flush() < 0)
            return -1;
    }
    gReorData.nameIndex.Clear();
    return 0;
}

void ReorgParallelOne(CDbObj* table, int typ)
{
    CFldMap* map = ReorgFldMap(typ);
    if (!map)
        return;
    const int32_t start = lGetFld(table, map->Get(CFldMap::kKnoNo));
    const int32_t end = lGetFld(table, map->Get(CFldMap::kEndNo));
    if (start == 0 || end == 0)
        return;
    CFldRef& startName = map->Get(CFldMap::kKnoName);
    CFldRef& endName = map->Get(CFldMap::kEndName);
    const std::string key = end < start ? BuildStrKeyFromRec(table, startName, endName, gReorData.emptyRef)
                                        : BuildStrKeyFromRec(table, endName, startName, gReorData.emptyRef);
    if (key.empty())
        return;
    CFldRef& parallel = map->Get(CFldMap::kParallel);
    if (CReorEntry* entry = gReorData.nameIndex.Find(key)) {
        ReorgFreeParallelNo(table, parallel, *entry);
        return;
    }
    CReorEntry entry(key, table->CurRec(), 0);
    entry.MarkParallel(lGetFld(table, parallel));
    gReorData.nameIndex.Add(std::move(entry));
}

void ReorgFreeParallelNo(CDbObj* table, CFldRef& parallelField, CReorEntry& entry)
{
    const int32_t p = lGetFld(table, parallelField);
    // A number the ten flags do not cover is the user's and stays.
    if (p < 0 || p >= kReorParallelFlags)
        return;
    if (!entry.ParallelUsed(p)) {
        entry.MarkParallel(p);
        return;
    }
    for (int i = 0; i < kReorParallelFlags; ++i) {
        if (!entry.ParallelUsed(i)) {
            PutFld(table, parallelField, i);
            entry.MarkParallel(i);
            return;
        }
    }
    (void)AskContinue(&gReorData.dontAskParallel, "%s", GetStr1(2282));
}
