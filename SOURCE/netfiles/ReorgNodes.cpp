// The node pass of the reorganisation and the later visits of the nodes.
#include "SOURCE/netfiles/ReorgNodes.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgFreeEnds.h"
#include "SOURCE/netfiles/ReorgIds.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <string>
#include <vector>

namespace {

// Network log action of a reorganisation.
constexpr int kReorLogAction = 6;
constexpr const char* kSrc = "KYXREOR";
constexpr int kNodes = 1;

// Opens the node table; a failure is shown with its path.
int OpenNodeTable(int knoTyp, CDbObj& table)
{
    if (ReorgOpenTypeTable(knoTyp, gReorData.netName.c_str(), gReorData.dir, table) == 0)
        return 0;
    ReportFileError(GetStr1(2274), NetFileName(uint16_t(knoTyp), gReorData.netName.c_str(), gReorData.dir).string().c_str());
    return -1;
}

// Marks the current record deleted, counts it and logs it.
void DeleteDuplicate(CDbObj* table, int knoTyp, const std::string& name)
{
    table->SetDel();
    ++gReorData.dupNodesDeleted;
    CurLogPrintf(kReorProblem, GetStr1(3285), ReorgCaption(knoTyp), int(table->CurRec() + 1), name.c_str());
}

// The question on a duplicate name: 1 delete, 0 keep, -1 stop the pass.
int AskDuplicate(const std::string& name, const CReorEntry& first, int32_t recNo)
{
    const std::string question = ReorgText(2279, name.c_str(), int(first.number), int(recNo), int(recNo));
    int answer = Ask4Dlog(GetStr1(214), GetStr2(222), GetStr3(220), nullptr, "%s", question.c_str());
    if (answer == 0 && gBatchMode)
        answer = 1;
    if (answer == 0)
        return -1;
    if (answer == 1)
        gReorData.deleteAllDuplicates = 1;
    // Every deletion by an answer goes into the network's log.
    WriteNetLogEvent(gReorData.netName.c_str(), gReorData.dir, kReorLogAction, "%s", GetStr1(2717));
    ReorgLogAnswer(kReorWarning, question, answer == 1 ? 222 : 220);
    return 1;
}

// The visit of every record: -1 on a cancel or an unreadable record.
int ReadNodes(CDbObj& table, int knoTyp, CFldMap& map, int32_t& trueCount)
{
    CMsgCollector deleted(5030, kReorWarning, kReorCategory, uint16_t(knoTyp));
    const int32_t count = table.RecCount();
    for (int32_t i = 0; i < count; ++i) {
        if (StatusProgress(500, 1, i + 1, count, GetStr1(2278), ReorgTypeName(knoTyp)) != 0)
            return -1;
        if (table.ReadRec(i) < 0)
            return -1;
        if (table.GetDel())
            continue;
        if (ReorgCheckKnoName(&table, knoTyp, trueCount, map.Get(CFldMap::kKnoName)) < 0)
            return -1;
        if (table.GetDel())
            deleted.Add(ReorgCaption(knoTyp), i + 1);
        ReorgRegisterID(knoTyp, trueCount, &table, 0);
        if (dGetFld(&table, map.Get(CFldMap::kXPos)) == 0 && dGetFld(&table, map.Get(CFldMap::kYPos)) == 0)
            gReorData.interpolate = 1;
        ReorgUpdateExtent(knoTyp, &table);
    }
    return 0;
}

// The two candidates of a node's partner in the other network.
std::vector<std::string> PartnerCandidates(const std::string& name)
{
    const char c = name.empty() ? 0 : name[0];
    std::string first;
    if (c == 'R' || c == 'r') {
        first = name.substr(1);
    } else {
        first = "R";
        first.append(name, c == 'V' || c == 'v' ? 1 : 0);
    }
    std::string second = "V";
    second += name;
    return {first, second};
}

// Writes the pending record and closes: 0, or -1 when the write failed.
int FlushAndClose(CDbObj& table)
{
    const int rc = table.Flush() < 0 ? -1 : 0;
    table.Close();
    return rc;
}

} // namespace

int ReorgCheckKnoName(CDbObj* table, int knoTyp, int32_t& trueNodeCount, CFldRef& nameField)
{
    const std::string name = sGetFld(table, nameField);
    const CReorEntry* first = gReorData.nameIndex.Find(name);
    if (!first) {
        ++trueNodeCount;
        CReorEntry entry(name, trueNodeCount, 0);
        CFldMap* map = ReorgFldMap(knoTyp);
        if (map && (entry.point1.ReadWriteRec(0, *table, map->Get(CFldMap::kXPos), map->Get(CFldMap::kYPos), 1) < 0 ||
                    entry.point2.ReadWriteRec(0, *table, map->Get(CFldMap::kXSchema), map->Get(CFldMap::kYSchema), 1) < 0))
            return -1;
        gReorData.nameIndex.Add(std::move(entry));
        if (knoTyp == kNodes)
            ReorgSetIDListEntry(name, int16_t(kNodes), trueNodeCount);
        return 0;
    }
    if (!gReorData.deleteAllDuplicates) {
        const int answer = AskDuplicate(name, *first, table->CurRec() + 1);
        if (answer < 0)
            return -1;
    }
    DeleteDuplicate(table, knoTyp, name);
    return 0;
}

int ReorgReadKno(const char* /*netName*/, const std::filesystem::path& /*dir*/, int knoTyp, int32_t& recCount)
{
    CDbObj table;
    if (OpenNodeTable(knoTyp, table) != 0)
        return -1;
    gReorData.ResetPassAnswers();
    ReorgSetFldMap(knoTyp, &table);
    CFldMap* map = ReorgFldMap(knoTyp);
    if (!map)
        return -1;
    int32_t trueCount = 0;
    const int32_t count = table.RecCount();
    const bool cancelled = ReadNodes(table, knoTyp, *map, trueCount) != 0;
    int rc = cancelled ? -1 : 0;
    if (!cancelled) {
        StatusAddPos(count);
        rc = ReorgPackTable(&table, knoTyp);
        StatusAddPos(table.RecCount());
        if (trueCount != table.RecCount())
            InternalError("TrueNodeCount == theDB.RecCount()", trueCount, kSrc, 850);
        if (knoTyp == kNodes && trueCount == 0 && !gReorData.nonInteractive)
            MessageDlogTxt(2281);
        if (gReorData.interpolate && AskYesNoTxt(2716) != 1)
            gReorData.interpolate = 0;
    }
    recCount = table.RecCount();
    if (FlushAndClose(table) != 0)
        rc = -1;
    return rc;
}

int ReorgOtherNode(const char* /*netName*/, const std::filesystem::path& /*dir*/, int knoTyp)
{
    CDbObj table;
    if (OpenNodeTable(knoTyp, table) != 0)
        return -1;
    CFldRef otherNode("OTHERNODE");
    CFldMap* map = ReorgFldMap(knoTyp);
    if (!map || table.CheckFldRef(otherNode) <= 0)
        return 0;
    const int32_t count = table.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        if (StatusProgress(500, 1, r + 1, count, GetStr1(2718), ReorgTypeName(knoTyp)) != 0 || table.ReadRec(r) < 0)
            return -1;
        const CReorEntry* partner = nullptr;
        for (const std::string& candidate : PartnerCandidates(sGetFld(&table, map->Get(CFldMap::kKnoName)))) {
            partner = gReorData.nameIndex.Find(candidate);
            if (partner)
                break;
        }
        PutFld(&table, otherNode, partner ? partner->number : 0);
    }
    return FlushAndClose(table);
}

int ReorgKnoCounts(const char* /*netName*/, const std::filesystem::path& /*dir*/, int knoTyp)
{
    CDbObj table;
    if (OpenNodeTable(knoTyp, table) != 0)
        return -1;
    CFldRef abnCount("ABNCOUNT");
    CFldRef supply("SUPPLY");
    CFldMap* map = ReorgFldMap(knoTyp);
    const int16_t supplyCol = table.CheckFldRef(supply);
    if (!map || (table.CheckFldRef(abnCount) <= 0 && supplyCol <= 0))
        return 0;
    const int32_t count = table.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        if (table.ReadRec(r) < 0)
            return -1;
        const CReorEntry* node = gReorData.nameIndex.Find(sGetFld(&table, map->Get(CFldMap::kKnoName)));
        if (!node)
            continue;
        PutFld(&table, abnCount, node->consumerCount);
        // A SUPPLY that holds a value, false included, is the user's; an
        // unset logical field holds a blank or "?".
        const std::string held = sGetFld(&table, supply);
        if (node->supply && supplyCol > 0 && (held.empty() || held == "?"))
            table.SetBoolFld(supplyCol, 1);
    }
    return FlushAndClose(table);
}

int ReorgDelUnconnectedKno(const char* /*netName*/, const std::filesystem::path& /*dir*/, int knoTyp)
{
    std::vector<int32_t> unconnected;
    for (const CReorEntry& entry : gReorData.nameIndex.Entries())
        if (entry.linkCount == 0)
            unconnected.push_back(entry.number);
    if (unconnected.empty())
        return 0;
    const std::string question = ReorgText(1192, int(unconnected.size()), ReorgTypeName(knoTyp));
    const int answer = Ask4Dlog(GetStr1(221), GetStr2(214), GetStr3(220), nullptr, "%s", question.c_str());
    ReorgLogAnswer(kReorWarning, question, answer == 2 ? 220 : 221);
    if (answer == 0)
        return 0;
    if (answer != 2)
        return -1;
    gReorData.ResetPassAnswers();
    CDbObj table;
    if (OpenNodeTable(knoTyp, table) != 0)
        return -1;
    for (const int32_t number : unconnected) {
        if (table.ReadRec(number - 1) < 0) {
            table.Close();
            return -1;
        }
        table.SetDel();
    }
    return FlushAndClose(table);
}
