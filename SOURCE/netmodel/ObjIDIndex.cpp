// The two indexes of object identifiers: registering an object's
// identifiers (queued while a collection runs, else at once), duplicates
// asked about or logged, new unique ZOLVEX IDs, removal by the owning
// object, look-up by identifier and the memory statistics.
#include "SOURCE/netmodel/ObjIDIndex.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FlatNameIndex.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

int gSkipIDRegistration = 0;

namespace {

constexpr const char* kSrc = "KYXIDLST";
constexpr int kTxtDuplicateID = 3006;
constexpr int kTxtContinue = 215;
constexpr int kTxtDontWarnAgain = 3220;
// The duplicate question is asked by one thread at a time.
constexpr int kCritSectDupQuestion = 4;
constexpr int kLogKindDupID = 0x90000;

// The identifiers are compared and hashed without regard to the case of
// a-z.
struct CIDHash {
    size_t operator()(std::string_view name) const { return NameHash(name); }
};
struct CIDEqual {
    bool operator()(std::string_view a, std::string_view b) const { return NamesEqualNoCase(a, b) != 0; }
};
// An index keeps its entries and texts in blocks of its own: a million
// identifiers take no allocation each, and emptying the index gives the
// blocks back whole.
using CIDIndex = CFlatNameIndex<CIDTarget, CIDHash, CIDEqual>;

// Created empty by the first collection; until then every operation treats
// them as empty.
std::optional<CIDIndex> gZOLVEXIDs;
std::optional<CIDIndex> gNoFldIDs;

CIDIndex* Index(std::optional<CIDIndex>& index)
{
    return index ? &*index : nullptr;
}

CNetMngrData* NetData()
{
    return gNetzMngr ? gNetzMngr->Data() : nullptr;
}

int IsNetReadOnly()
{
    return gNetzMngr && gNetzMngr->IsReadOnly() ? 1 : 0;
}

const CIDTarget* FindIn(const CIDIndex* index, std::string_view name)
{
    const auto* entry = index ? index->Find(name) : nullptr;
    return entry ? &entry->value : nullptr;
}

// Before the first insertion of a collection an empty index is sized for
// the records of the network.
void PresizeForCollection(CIDIndex& index)
{
    if (!index.Empty() || gIDCollectState.load() != 1 || !gNetzMngr)
        return;
    index.Reserve(size_t(std::max(gNetzMngr->TotalRecCount(0), int32_t(0))));
}

// Text of a ZOLVEXID column; has is 1 when the type has that column.
std::string ZolvexIDText(CFldMap* map, CDbObj* table, int& has)
{
    has = 0;
    if (!map || !table)
        return {};
    const CFldRef& ref = (*map)[CFldMap::kZolvexID];
    const int16_t no = ColumnOf(table, ref);
    has = ref.FldNo() > 0 || no > 0 ? 1 : 0;
    if (no <= 0)
        return {};
    char buf[256] = {};
    table->GetText(no, buf);
    return TrimBlanks(buf);
}

std::string LocalIDText(CKyxObjArr* arr, CDbObj* table)
{
    CElementDesc* desc = arr ? arr->Desc() : nullptr;
    if (!desc || !desc->LocalIDFld() || !table)
        return {};
    const int16_t no = ColumnOf(table, *desc->LocalIDFld());
    if (no <= 0)
        return {};
    char buf[256] = {};
    table->GetText(no, buf);
    return TrimBlanks(buf);
}

const char* TypeCaption(int typ)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
    return arr ? arr->Caption() : "";
}

// Hands the local ID of a record to its type's local-ID index.
void HandOverLocalID(const IdCollectItem& record)
{
    if (record.localID.empty() || IsBlankStr(record.localID.c_str()) || !gNetzMngr)
        return;
    if (CKyxObjArr* arr = gNetzMngr->Obj(record.typ))
        arr->AddLocalID(record.localID.c_str(), record.objNo, 0);
}

// The duplicate report: asked about until the user chooses "do not warn
// again", then written to the trace file and the log.
void ReportDuplicate(const IdCollectItem& record, const CIDTarget& stored)
{
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(kTxtDuplicateID), record.id.c_str(), TypeCaption(record.typ),
                  int(record.objNo), TypeCaption(stored.TYP), int(stored.RecNo));
    CNetMngrData* data = NetData();
    const auto toLog = [&] {
        TraceMsg(1, "%s\n", text);
        CurLogPrintf(kLogKindDupID, "\"%s\"\n", text);
    };
    if (data && data->mDupIDsToLog) {
        toLog();
        return;
    }
    CCritSectLock lock(kCritSectDupQuestion);
    char btnContinue[64];
    char btnNoMore[64];
    LoadResString(kTxtContinue, btnContinue, sizeof btnContinue);
    LoadResString(kTxtDontWarnAgain, btnNoMore, sizeof btnNoMore);
    const int answer = RunDialogOnInterfaceThread(
        [&] { return Ask4Dlog(btnContinue, nullptr, btnNoMore, nullptr, "%s", text); });
    if (answer == RUN_REQUEST_CANCELLED) {
        // Nobody could be asked (the wait was aborted): keep the report.
        toLog();
        return;
    }
    if (data)
        data->mDupIDsToLog = answer != 0 ? 1 : 0;
}

} // namespace

int16_t ColumnOf(CDbObj* table, const CFldRef& ref)
{
    if (!table || !table->HasFile())
        return 0;
    const int16_t no = ref.FldNo();
    if (no > 0 && no <= table->FldCount()) {
        const char* name = table->FldName(no);
        if (name && std::strcmp(name, ref.Name()) == 0)
            return no;
    }
    return table->FldNo(ref.Name());
}

int DialogRunsHere()
{
    return IsApplThread() || gBatchMode != 0 || gUnattendedRun != 0 ? 1 : 0;
}

int RunDialogOnInterfaceThread(const std::function<int()>& fn)
{
    if (DialogRunsHere())
        return fn();
    return RunOnWaitingThread(fn);
}

IdCollectItem MakeCollectorRecord(CGraficObjwDB* obj, CDbObj* table)
{
    IdCollectItem record;
    record.objNo = obj->ArrNo();
    record.typ = uint16_t(obj->MngrIndex());
    CKyxObjArr* arr = obj->Manager();
    CFldMap* map = arr ? arr->mFldMap.get() : nullptr;
    record.id = ZolvexIDText(map, table, record.hasIDFld);
    if (!record.hasIDFld && map && table) {
        char buf[IDNAME_BUFSIZE] = {};
        if (GetIDName(record.typ, table, map, buf, sizeof buf, 1))
            record.id = TrimBlanks(buf);
    }
    record.localID = LocalIDText(arr, table);
    return record;
}

int RegisterObjID(CGraficObjwDB* obj, CDbObj* table)
{
    if (!obj || IsNetReadOnly())
        return 0;
    IdCollectItem record = MakeCollectorRecord(obj, table);
    if (gIDCollectState.load() == 1) {
        EnqueueCollectorRecord(std::move(record));
        return 0;
    }
    if (gApplSetup.LowMem) {
        // ZOLVEX IDs are not indexed; local IDs are, as the collectors do.
        HandOverLocalID(record);
        return 0;
    }
    if (record.hasIDFld)
        return AddToAllZOLVEXIDIndex(record);
    // Types without the column hand their local IDs over here as well, so
    // that the local-ID indexes do not depend on the thread count.
    HandOverLocalID(record);
    return AddToNoFldIDIndex(record);
}

int AddObjZOLVEXID(CGraficObjwDB* obj)
{
    if (!obj || !obj->HasDB() || obj->GoToRec() != 0)
        return 0;
    return RegisterObjID(obj, obj->DB());
}

int AddToAllZOLVEXIDIndex(IdCollectItem& record)
{
    HandOverLocalID(record);
    // Blank identifiers are never indexed, whichever path they come by.
    if (IsBlankStr(record.id.c_str()))
        return 0;
    CreateIDIndexes();
    CIDIndex& index = *gZOLVEXIDs;
    if (CNetMngrData* data = NetData())
        data->mMaxIDLen = std::max(data->mMaxIDLen, int32_t(record.id.size() + 1));
    PresizeForCollection(index);
    const auto [entry, filed] = index.Insert(record.id, CIDTarget{int16_t(record.typ), record.objNo});
    const CIDTarget& stored = entry->value;
    if (filed || (stored.TYP == int16_t(record.typ) && stored.RecNo == record.objNo))
        return 0;
    ReportDuplicate(record, stored);
    return -1;
}

int AddToNoFldIDIndex(IdCollectItem& record)
{
    if (IsBlankStr(record.id.c_str()))
        return 0;
    CreateIDIndexes();
    CIDIndex& index = *gNoFldIDs;
    // A name held by another object stays with it, without a message.
    PresizeForCollection(index);
    index.Insert(record.id, CIDTarget{int16_t(record.typ), record.objNo});
    return 0;
}

int RegisterNewObjZOLVEXID(CGraficObjwDB* obj)
{
    if (!obj)
        return -1;
    CKyxObjArr* arr = obj->Manager();
    CFldMap* map = arr ? arr->mFldMap.get() : nullptr;
    int hasColumn = 0;
    if (obj->HasDB() && obj->GoToRec() == 0)
        ZolvexIDText(map, obj->DB(), hasColumn);
    if (hasColumn) {
        char name[64] = {};
        MakeObjUniqueIDName(obj, name);
        if (FindIn(Index(gZOLVEXIDs), name)) {
            InternalError("AllZOLVEXIDIndex->find(AVL(tx)) == AllZOLVEXIDIndex->end()", obj->MngrIndex(), kSrc,
                          __LINE__);
            return -1;
        }
        obj->SetStr((*map)[CFldMap::kZolvexID], name);
    }
    AddObjZOLVEXID(obj);
    return 0;
}

int RemoveObjZOLVEXID(CGraficObjwDB* obj)
{
    CIDIndex* index = Index(gZOLVEXIDs);
    if (!obj || !obj->HasDB() || obj->GoToRec() != 0 || !index)
        return 0;
    CKyxObjArr* arr = obj->Manager();
    CFldMap* map = arr ? arr->mFldMap.get() : nullptr;
    char buf[IDNAME_BUFSIZE] = {};
    if (!map || !GetIDName(uint16_t(obj->MngrIndex()), obj->DB(), map, buf, sizeof buf, 1))
        return 0;
    int hasColumn = 0;
    ZolvexIDText(map, obj->DB(), hasColumn);
    if (!hasColumn)
        return 0;
    const auto* entry = index->Find(TrimBlanks(buf));
    // Only the object's own entry goes: an entry of the same name that
    // another object holds must stay findable.
    if (!entry || entry->value.TYP != obj->MngrIndex() || entry->value.RecNo != obj->ArrNo())
        return 0;
    index->Erase(entry);
    return 1;
}

const CIDTarget* FindIDEntry(const char* id)
{
    if (!id || IsBlankStr(id))
        return nullptr;
    const CIDTarget* entry = FindIn(Index(gZOLVEXIDs), id);
    return entry ? entry : FindIn(Index(gNoFldIDs), id);
}

CGraficObjwDB* FindObjByZOLVEXID(const char* id)
{
    const CIDTarget* entry = FindIDEntry(id);
    if (!entry || !gNetzMngr)
        return nullptr;
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(entry->TYP));
    if (!arr || entry->RecNo < 1 || entry->RecNo > arr->mCount)
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(arr->GetObj(entry->RecNo));
}

CGraficObjwDB* FindObjByZOLVEXIDOrNodeID(const char* id)
{
    if (CGraficObjwDB* obj = FindObjByZOLVEXID(id))
        return obj;
    CKyxObjArr* nodes = gNetzMngr && gNetzMngr->mMaxObj >= KNOMNGR ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!id || !nodes || !nodes->LocalIDIndex())
        return nullptr;
    return nodes->FindLocalID(id);
}

int ClearIDIndexes()
{
    if (gZOLVEXIDs)
        gZOLVEXIDs->Clear();
    if (gNoFldIDs)
        gNoFldIDs->Clear();
    if (CNetMngrData* data = NetData())
        data->mDupIDsToLog = 0;
    return 0;
}

void CreateIDIndexes()
{
    if (!gZOLVEXIDs)
        gZOLVEXIDs.emplace();
    if (!gNoFldIDs)
        gNoFldIDs.emplace();
}

size_t ZOLVEXIDCount()
{
    return gZOLVEXIDs ? gZOLVEXIDs->Count() : 0;
}

size_t NoFldIDCount()
{
    return gNoFldIDs ? gNoFldIDs->Count() : 0;
}

char* GetIDIndexStatistics(char* buf, size_t size, int* outBytes, int* outBytesNoFld)
{
    const int32_t count = int32_t(ZOLVEXIDCount());
    const int32_t countNoFld = int32_t(NoFldIDCount());
    char n1[32], b1[32], n2[32], b2[32];
    FormatIntGrouped(count, n1, sizeof n1);
    FormatIntGrouped(count * AVL_STAT_BYTES, b1, sizeof b1);
    FormatIntGrouped(countNoFld, n2, sizeof n2);
    FormatIntGrouped(countNoFld * AVL_STAT_BYTES, b2, sizeof b2);
    std::snprintf(buf, size,
                  "%8s ZOLVEX Ids                 : %12s Bytes\n%8s ZOLVEX Ids without FldIndex: %12s Bytes\n", n1,
                  b1, n2, b2);
    if (outBytes)
        *outBytes = count * AVL_STAT_BYTES;
    if (outBytesNoFld)
        *outBytesNoFld = countNoFld * AVL_STAT_BYTES;
    return buf;
}
