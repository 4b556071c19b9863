// Objects on links during a reorganisation: their links are indexed by
// the end names and parallel number, each object gets its link's number,
// curve points their order, and orphans are kept or deleted.
#include "SOURCE/netfiles/ReorgLinkObjs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgIds.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

namespace {

constexpr const char* kSrc = "KYXREOR";
// Texts: progress of the link index and of the objects, the orphan
// question, its log event and the field part of it, and the log lines of
// an unresolved object and of a deletion; the collector of deletions.
constexpr int kTxtIndexLinks = 2344;
constexpr int kTxtReadObjs = 2345;
constexpr int kTxtOrphanAsk = 2719;
constexpr int kTxtOrphanEvent = 2720;
constexpr int kTxtField = 1992;
constexpr int kTxtUnresolved = 3287;
constexpr int kTxtDeleted = 3285;
constexpr int kTxtCollected = 5031;
// Button labels of the orphan question: keep, delete all, delete, keep all.
constexpr int kBtnNo = 221;
constexpr int kBtnAll = 222;
constexpr int kBtnYes = 220;
constexpr int kBtnNoAll = 2128;
// Curve-point classes and the in-line classes of objects on links.
constexpr uint16_t kCurveClass = 1010;
// The network log's action of the reorganisation.
constexpr int kNetLogReorg = 6;

const CElementDesc* Desc(int typ)
{
    return gElementMngr && typ >= 0 && typ <= gElementMngr->Count() && gElementMngr->HasDesc(typ)
               ? gElementMngr->Get(typ)
               : nullptr;
}

bool IsCurveType(int typ) { return typ == KNIMNGR || typ == HKNIMNGR; }

bool HasFld(CDbObj* table, CFldRef& ref) { return table && table->CheckFldRef(ref) > 0; }

CFldRef& MapFld(int typ, int entry)
{
    static CFldRef sgNone;
    CFldMap* map = ReorgHasFldMap(typ) ? ReorgFldMap(typ) : nullptr;
    return map ? map->Get(entry) : sgNone;
}

// The record's id: ZOLVEXID, or the type's id name; empty when none.
std::string RecordId(int typ, CDbObj* table)
{
    CFldMap* map = ReorgHasFldMap(typ) ? ReorgFldMap(typ) : nullptr;
    char buf[IDNAME_BUFSIZE] = {};
    if (!GetIDName(uint16_t(typ), table, map, buf, sizeof buf, 1))
        return {};
    return OemUmlautsToAnsi(buf);
}

// " <text 1992> "<description>" ("<name>")" of the field, empty without.
std::string FieldPart(CDbObj* table, CFldRef* field)
{
    if (!field || !HasFld(table, *field))
        return {};
    const int16_t col = table->CheckFldRef(*field);
    const char* label = table->FldLabel(col);
    char text[600];
    std::snprintf(text, sizeof text, " %s \"%s\" (\"%s\")", GetStr1(kTxtField), label ? label : "", field->Name());
    return text;
}

void WriteDeletionEvent(int typ)
{
    if (gReorData.logEventWritten)
        return;
    const std::string text = ReorgText(kTxtOrphanEvent, ReorgTypeName(typ));
    (void)WriteNetLogEvent(gReorData.netName.c_str(), gReorData.dir, kNetLogReorg, "%s", text.c_str());
    gReorData.logEventWritten = 1;
}

// The orphan question and what its answer does; keepAll and deleteAll are
// the standing answers of the pass.
void AskOrphan(int typ, int32_t recIdx, std::string_view key, CDbObj* table, CFldRef* descField, CFldRef* clear1,
               CFldRef* clear2, int& keepAll, int& deleteAll)
{
    const std::string keyText(key);
    if (keepAll) {
        ReorgKeepOrphan(typ, recIdx, table, clear1, clear2);
    } else if (deleteAll) {
        table->SetDel();
    } else {
        const std::string question = ReorgText(kTxtOrphanAsk, ReorgCaption(typ), int(recIdx + 1), keyText.c_str(),
                                               FieldPart(table, descField).c_str(), ReorgCaption(typ));
        const int answer = Ask4Dlog(GetStr1(kBtnNo), GetStr2(kBtnAll), GetStr3(kBtnYes), GetStr4(kBtnNoAll), "%s",
                                    question.c_str());
        static constexpr int kLabels[] = {kBtnNo, kBtnAll, kBtnYes, kBtnNoAll};
        if (answer == 1)
            deleteAll = 1;
        if (answer == 3)
            keepAll = 1;
        if (answer == 1 || answer == 2) {
            table->SetDel();
            WriteDeletionEvent(typ);
        } else {
            ReorgKeepOrphan(typ, recIdx, table, clear1, clear2);
        }
        ReorgLogAnswer(kReorWarning, question, kLabels[answer >= 0 && answer <= 3 ? answer : 0]);
    }
    if (table->GetDel()) {
        ++gReorData.orphansDeleted;
        CurLogPrintf(kReorProblem, GetStr1(kTxtDeleted), ReorgCaption(typ), int(recIdx + 1), keyText.c_str());
    }
}

// Whether any type on links of strTyp has a table in the network.
bool AnyDepTable(const char* netName, const std::filesystem::path& dir, int strTyp)
{
    for (int i = 0; gElementMngr && i <= gElementMngr->Count(); ++i)
        if (ReorgIsDepOnStr(i, strTyp) && ReorgTypeFileExists(i, netName, dir))
            return true;
    return false;
}

// Enters every link of strTyp into the name index: 0, 1 when the link
// table does not open (no object can be placed then), -1 on a cancel.
int IndexLinks(const char* netName, const std::filesystem::path& dir, int strTyp)
{
    CDbObj table;
    if (ReorgOpenTypeTable(strTyp, netName, dir, table) != 0)
        return 1;
    if (table.CheckOutOfDate() != 0)
        return 1;
    ReorgSetFldMap(strTyp, &table);
    const int32_t count = table.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, "%s", GetStr1(kTxtIndexLinks)) != 0)
            return -1;
        if (table.ReadRec(r) < 0)
            return -1;
        if (!table.GetDel())
            ReorgIndexStrKey(&table, strTyp);
    }
    StatusAddPos(count);
    return 0;
}

// The objects of type typ on links of strTyp; -1 on a cancel or a table
// that could not be written.
int PlaceTypeObjects(int typ, CDbObj& table, int strTyp)
{
    ReorgSetFldMap(typ, &table);
    if (table.CheckOutOfDate() != 0)
        return -1;
    table.CheckFldRef(gReorData.KNICKNO);
    CMsgCollector deleted(kTxtCollected, kReorWarning, kReorCategory, uint16_t(typ));
    const std::string progress = ReorgText(kTxtReadObjs, ReorgTypeName(typ));
    const int32_t count = table.RecCount();
    int32_t objNo = 1;
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, "%s", progress.c_str()) != 0)
            return -1;
        if (table.ReadRec(r) < 0)
            return -1;
        if (table.GetDel())
            continue;
        const int result = ReorgStrDepObj(&table, typ, r, strTyp, objNo - 1);
        ReorgRegisterID(typ, objNo, &table, result == 0 ? 1 : 0);
        if (IsCurveType(typ)) {
            if (CReorEntry* client = ReorgFindByClientID(&table, typ)) {
                ++client->curvePointCount;
                ReorgStoreCurvePoint(*client, &table, typ, objNo - 1);
            }
        }
        if (table.GetDel())
            deleted.Add(ReorgCaption(typ), r + 1);
        else
            ++objNo;
    }
    StatusAddPos(count);
    if (table.Flush() < 0 || ReorgPackTable(&table, typ) != 0)
        return -1;
    StatusAddPos(table.RecCount());
    return 0;
}

} // namespace

int ReorgIsDepOnStr(int typ, int strTyp)
{
    const CElementDesc* desc = Desc(typ);
    const CElementDesc* link = Desc(strTyp);
    if (!desc || !link || typ == 0)
        return 0;
    if (desc->IsInLineStrDep())
        return desc->HasParentMngr(strTyp, 0, nullptr) ? 1 : 0;
    if (desc->TypeCode() == kCurveClass)
        return link->HasParentMngr(typ, 0, nullptr) ? 1 : 0;
    return 0;
}

void ReorgIndexStrKey(CDbObj* table, int strTyp)
{
    CFldMap* map = ReorgHasFldMap(strTyp) ? ReorgFldMap(strTyp) : nullptr;
    if (!map)
        return;
    const std::string key = ReorgStrKey(table, *map);
    if (!key.empty())
        gReorData.nameIndex.Add(CReorEntry(key, table->CurRec() + 1, 0));
}

CReorEntry* ReorgFindStrByNames(CDbObj* table, int typ, std::string* keyOut)
{
    CFldRef& start = MapFld(typ, CFldMap::kKnoName);
    CFldRef& end = MapFld(typ, CFldMap::kEndName);
    CFldRef& parallel = MapFld(typ, CFldMap::kParallel);
    std::string key = BuildStrKeyFromRec(table, start, end, parallel);
    CReorEntry* entry = key.empty() ? nullptr : gReorData.nameIndex.Find(key);
    if (!entry) {
        key = BuildStrKeyFromRec(table, end, start, parallel);
        entry = key.empty() ? nullptr : gReorData.nameIndex.Find(key);
    }
    if (keyOut)
        *keyOut = key;
    return entry;
}

CReorEntry* ReorgFindByClientID(CDbObj* table, int typ)
{
    CFldRef& clientId = MapFld(typ, CFldMap::kClientID);
    if (!HasFld(table, clientId))
        return nullptr;
    std::string id = sGetFld(table, clientId);
    if (id.empty())
        return nullptr;
    OemUmlautsToAnsi(id.data());
    return gReorData.idIndex.Find(id);
}

int ReorgStrDepObj(CDbObj* table, int typ, int32_t recIdx, int strTyp, int32_t keptIdx)
{
    std::string key;
    CFldRef& snum = MapFld(typ, CFldMap::kSNum);
    if (CReorEntry* link = ReorgFindStrByNames(table, typ, &key)) {
        PutFld(table, snum, link->number);
        if (IsCurveType(typ) && HasFld(table, gReorData.KNICKNO)) {
            ++link->curvePointCount;
            if (lGetFld(table, gReorData.KNICKNO) == 0)
                PutFld(table, gReorData.KNICKNO, link->curvePointCount);
            ReorgStoreCurvePoint(*link, table, typ, keptIdx);
        }
        return 0;
    }
    CFldRef& clientId = MapFld(typ, CFldMap::kClientID);
    if (HasFld(table, clientId) && !sGetFld(table, clientId).empty())
        return 1;
    const CElementDesc* desc = Desc(typ);
    if (desc && desc->HasHausLeiParent() && strTyp != LEIMNGR && lGetFld(table, snum) != 0)
        return 1;
    CurLogPrintf(kReorProblem, GetStr1(kTxtUnresolved), ReorgCaption(typ), int(recIdx + 1), key.c_str());
    ReorgOrphan(typ, recIdx, key, table, nullptr, &snum, nullptr);
    return -1;
}

void ReorgStoreCurvePoint(CReorEntry& entry, CDbObj* table, int curveTyp, int32_t recIdx)
{
    if (!IsCurveType(curveTyp)) {
        AssertFailed("Typ == KNIMNGR || Typ == HKNIMNGR", kSrc, 1536);
        return;
    }
    int32_t order = entry.curvePointCount;
    if (HasFld(table, gReorData.KNICKNO) && lGetFld(table, gReorData.KNICKNO) != 0)
        order = lGetFld(table, gReorData.KNICKNO);
    CFldRef& x = MapFld(curveTyp, CFldMap::kXPos);
    CFldRef& y = MapFld(curveTyp, CFldMap::kYPos);
    const CWorldPoint p(dGetFld(table, x), dGetFld(table, y));
    if (entry.firstCurveOrder != 0 && entry.firstCurveOrder < order) {
        if (entry.lastCurveOrder >= order)
            return;
        entry.point2 = p;
        entry.lastCurveRec = recIdx;
        entry.lastCurveOrder = order;
        return;
    }
    entry.point1 = p;
    entry.firstCurveRec = recIdx;
    entry.firstCurveOrder = order;
}

int ReorgOrphan(int typ, int32_t recIdx, std::string_view key, CDbObj* table, CFldRef* descField,
                CFldRef* clearField1, CFldRef* clearField2)
{
    AskOrphan(typ, recIdx, key, table, descField, clearField1, clearField2, gReorData.keepAllOrphans,
              gReorData.deleteAllDuplicates);
    return 0;
}

void ReorgKeepOrphan(int typ, int32_t /*recIdx*/, CDbObj* table, CFldRef* clearField1, CFldRef* clearField2)
{
    if (clearField1)
        PutFldText(table, *clearField1, "");
    if (clearField2)
        PutFldText(table, *clearField2, "");
    int flags = 0;
    const std::string id = RecordId(typ, table);
    if (!id.empty())
        if (const CReorEntry* entry = gReorData.idIndex.Find(id))
            flags = entry->linkCount;
    if (flags == 0)
        PutFldText(table, MapFld(typ, CFldMap::kSNum), "");
    if (!(flags & 1))
        PutFldText(table, MapFld(typ, CFldMap::kKnoNo), "");
    if (!(flags & 2))
        PutFldText(table, MapFld(typ, CFldMap::kEndNo), "");
}

int ReorgStrDepObjects(const char* netName, const std::filesystem::path& dir, int strTyp)
{
    if (!AnyDepTable(netName, dir, strTyp))
        return 0;
    // Without the links every object on them would look like an orphan and
    // be offered for deletion: the pass ends without touching them.
    if (const int indexed = IndexLinks(netName, dir, strTyp); indexed != 0)
        return indexed < 0 ? -1 : 0;
    for (int i = 0; gElementMngr && i <= gElementMngr->Count(); ++i) {
        gReorData.ResetPassAnswers();
        if (!ReorgIsDepOnStr(i, strTyp))
            continue;
        CDbObj table;
        if (ReorgOpenTypeTable(i, netName, dir, table) != 0)
            continue;
        if (PlaceTypeObjects(i, table, strTyp) != 0)
            return -1;
    }
    return 0;
}
