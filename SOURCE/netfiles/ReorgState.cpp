// The reorganisation's run state, its index entries and indexes, the
// per-type field maps and the link keys.
#include "SOURCE/netfiles/ReorgState.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"

#include <limits>

CReorData gReorData;

namespace {

constexpr const char* kSrc = "KYXREOR";

std::string Trimmed(const char* text)
{
    std::string s(text);
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

CReorEntry::CReorEntry(std::string_view key, int32_t number, int16_t kind)
    : kind(kind), number(number), mKey(key)
{
}

int CReorEntry::SetKnoName(std::string_view name)
{
    if (name.size() > kMaxKnoName) {
        MessageDlog(GetStr1(1864), std::string(name).c_str(), int(kMaxKnoName));
        mKnoName.clear();
        return -1;
    }
    mKnoName = name;
    return 0;
}

bool CReorEntry::ParallelUsed(int64_t p) const
{
    if (p < 0 || p >= kReorParallelFlags)
        return true;
    return parallelUsed[size_t(p)] != 0;
}

void CReorEntry::MarkParallel(int64_t p)
{
    if (p >= 0 && p < kReorParallelFlags)
        parallelUsed[size_t(p)] = 1;
}

CReorIndex::CReorIndex() : mFirst(8) {}

CReorEntry& CReorIndex::Add(CReorEntry entry)
{
    mEntries.push_back(std::move(entry));
    mFirst.try_emplace(mEntries.back().Key(), mEntries.size() - 1);
    return mEntries.back();
}

CReorEntry* CReorIndex::Find(std::string_view key)
{
    const auto it = mFirst.find(key);
    return it == mFirst.end() ? nullptr : &mEntries[it->second];
}

void CReorIndex::Clear()
{
    mEntries.clear();
    mFirst = decltype(mFirst)(8);
}

void CReorData::Init(int nonInteractiveRun)
{
    nonInteractive = nonInteractiveRun;
    deleteAllDuplicates = 0;
    keepAllOrphans = nonInteractiveRun;
    logEventWritten = 0;
    interpolate = 0;
    consumerOffsetAnswer = -1;
    loopAnswer = 0;
    houseIdAnswer = -1;
    dontAskParallel = 0;
    dontAskNameLength = 0;
    danglingNameAnswer = -1;
    badClientTypeAnswer = -1;
    netName.clear();
    dir.clear();
    houseIndexMisses = 0;
    firstDupIdKind = 0;
    firstDupIdNo = 0;
    freeLinkEnds = 0;
    minX = minY = std::numeric_limits<double>::max();
    maxX = maxY = std::numeric_limits<double>::lowest();
    packedAway = orphansDeleted = loopsDeleted = dupNodesDeleted = 0;
    danglingNames = danglingClientIds = badClientTypes = danglingNamesCleared = 0;
    idsCreated = duplicateIds = snapConnected = snapCreated = 0;
    // The free-end options stay from one run to the next while the
    // program runs.
    nameIndex.Clear();
    idIndex.Clear();
    houseIndex.Clear();
    idList.clear();
    ReorgFreeFldMaps();
}

void CReorData::ResetPassAnswers()
{
    logEventWritten = 0;
    deleteAllDuplicates = 0;
    keepAllOrphans = nonInteractive;
}

int CReorData::HasProblems() const
{
    return (loopsDeleted || dupNodesDeleted || danglingNames || danglingClientIds || badClientTypes || idsCreated ||
            duplicateIds)
               ? 1
               : 0;
}

int ReorgSetFldMap(int typ, CDbObj* table)
{
    if (typ < 0 || typ >= kReorMaxTypes)
        return 0;
    auto& map = gReorData.FldMap[size_t(typ)];
    if (map)
        return 1;
    if (!gElementMngr || !gElementMngr->HasDesc(typ))
        return 0;
    map = gElementMngr->Get(typ)->CopyFldMap();
    if (!map)
        return 0;
    map->Resolve(table);
    return 1;
}

CFldMap* ReorgFldMap(int typ)
{
    if (typ < 0 || typ >= kReorMaxTypes || !gReorData.FldMap[size_t(typ)]) {
        InternalError("gReorData.FldMap[No]", typ, kSrc, 2051);
        return nullptr;
    }
    return gReorData.FldMap[size_t(typ)].get();
}

int ReorgHasFldMap(int typ)
{
    return typ >= 0 && typ < kReorMaxTypes && gReorData.FldMap[size_t(typ)] ? 1 : 0;
}

void ReorgFreeFldMaps()
{
    for (auto& map : gReorData.FldMap)
        map.reset();
}

void ReorgSetIDListEntry(std::string_view key, int16_t kind, int32_t number)
{
    const auto it = gReorData.idList.find(key);
    if (it == gReorData.idList.end())
        return;
    // The set orders by name only, so kind and number may change in place.
    auto& entry = const_cast<AVL&>(*it);
    entry.TYP = kind;
    entry.RecNo = number;
}

std::string BuildStrKey(std::string_view name1, std::string_view name2, std::string_view parallel)
{
    if (name1.empty() || name2.empty())
        return {};
    std::string key(name1);
    key += ' ';
    key += name2;
    key += ' ';
    key += parallel.empty() ? std::string_view("0") : parallel;
    return key;
}

std::string BuildStrKeyFromRec(CDbObj* table, CFldRef& name1, CFldRef& name2, CFldRef& parallel)
{
    const std::string a = sGetFld(table, name1);
    const std::string b = sGetFld(table, name2);
    std::string p;
    if (table->CheckFldRef(parallel) > 0 && lGetFld(table, parallel) != 0)
        p = sGetFld(table, parallel);
    return BuildStrKey(a, b, p);
}

std::string ReorgStrKey(CDbObj* table, CFldMap& map)
{
    const bool endFirst = lGetFld(table, map.Get(CFldMap::kEndNo)) >= lGetFld(table, map.Get(CFldMap::kKnoNo));
    CFldRef& start = map.Get(CFldMap::kKnoName);
    CFldRef& end = map.Get(CFldMap::kEndName);
    return endFirst ? BuildStrKeyFromRec(table, end, start, map.Get(CFldMap::kParallel))
                    : BuildStrKeyFromRec(table, start, end, map.Get(CFldMap::kParallel));
}

int32_t lGetFld(CDbObj* table, CFldRef& ref)
{
    const int16_t col = table ? table->CheckFldRef(ref) : 0;
    return col > 0 ? table->GetLong(col) : 0;
}

double dGetFld(CDbObj* table, CFldRef& ref)
{
    const int16_t col = table ? table->CheckFldRef(ref) : 0;
    return col > 0 ? table->GetDouble(col) : 0.0;
}

std::string sGetFld(CDbObj* table, CFldRef& ref)
{
    const int16_t col = table ? table->CheckFldRef(ref) : 0;
    if (col <= 0)
        return {};
    char text[256] = {};
    return Trimmed(table->GetText(col, text));
}

int32_t lGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref)
{
    if (table->ReadRec(rec) < 0)
        return 0;
    return lGetFld(table, ref);
}

int iGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref)
{
    return int(lGetRecFld(table, rec, ref));
}

double dGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref)
{
    if (table->ReadRec(rec) < 0)
        return 0;
    return dGetFld(table, ref);
}

int bGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref)
{
    if (table->ReadRec(rec) < 0)
        return 0;
    const int16_t col = table->CheckFldRef(ref);
    return col > 0 ? table->GetBoolFld(col) : 0;
}

void dPutRecFld(CDbObj* table, int32_t rec, CFldRef& ref, double value)
{
    // A record that cannot be read is not written: the value would land in
    // the record read before it.
    if (table->ReadRec(rec) < 0)
        return;
    PutFld(table, ref, value);
}

void PutFld(CDbObj* table, CFldRef& ref, double value)
{
    if (const int16_t col = table ? table->CheckFldRef(ref) : 0; col > 0)
        table->PutDouble(col, value);
}

void PutFldText(CDbObj* table, CFldRef& ref, std::string_view text)
{
    if (const int16_t col = table ? table->CheckFldRef(ref) : 0; col > 0)
        table->PutText(col, std::string(text).c_str());
}
