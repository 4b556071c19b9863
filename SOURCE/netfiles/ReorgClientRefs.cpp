// Client references during a reorganisation: every CLIENTID and CLIENT2ID
// is looked up in the id index, its kind and number are rewritten, objects
// on links and nodes take the number of the object they name, and
// references to missing or unsuitable objects are treated.
#include "SOURCE/netfiles/ReorgClientRefs.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgLinkObjs.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>

namespace {

// Texts: progress, the collectors of deleted records and unsuitable
// kinds, the log lines of a dangling and an unsuitable reference, the
// question on an unsuitable kind and the field part of a log line.
constexpr int kTxtProgress = 2715;
constexpr int kTxtCollectDeleted = 5031;
constexpr int kTxtCollectBadType = 5033;
constexpr int kTxtDangling = 3288;
constexpr int kTxtBadType = 3468;
constexpr int kTxtBadTypeAsk = 5035;
constexpr int kTxtField = 1992;
// Buttons of the question: skip, delete all, delete, keep all.
constexpr int kBtnCancel = 214;
constexpr int kBtnAll = 222;
constexpr int kBtnYes = 220;
constexpr int kBtnNoAll = 2128;
constexpr uint16_t kNodeClass = 1001;

const CElementDesc* Desc(int typ)
{
    return gElementMngr && typ > 0 && typ <= gElementMngr->Count() && gElementMngr->HasDesc(typ)
               ? gElementMngr->Get(typ)
               : nullptr;
}

bool HasFld(CDbObj* table, CFldRef& ref) { return table->CheckFldRef(ref) > 0; }

// The fields of one of the two references.
struct RefFields {
    CFldRef& id;
    CFldRef& kind;
    CFldRef& number;
    CFldRef& nodeNo;
    CFldRef& nodeName;
};

RefFields FieldsOf(CFldMap& map, int first)
{
    if (first)
        return {map.Get(CFldMap::kClientID), map.Get(CFldMap::kClientTyp), map.Get(CFldMap::kClientNo),
                map.Get(CFldMap::kKnoNo), map.Get(CFldMap::kKnoName)};
    return {map.Get(CFldMap::kClient2ID), map.Get(CFldMap::kClient2Typ), map.Get(CFldMap::kClient2No),
            map.Get(CFldMap::kEndNo), map.Get(CFldMap::kEndName)};
}

// Whether an object of typ on a link may name an object of kind.
bool SuitableClient(int typ, int kind)
{
    if ((typ == KNIMNGR && kind == LEIMNGR) || (typ == HKNIMNGR && kind == HLEIMNGR))
        return true;
    const CElementDesc* desc = Desc(typ);
    return desc && desc->HasParentMngr(kind, 0, nullptr);
}

// An object on a link whose reference names an unsuitable kind: counted,
// logged and, by the standing answer or a question, kept or deleted. -1
// when the question was left with its first button.
int TreatBadClientType(CDbObj* table, int typ, int32_t recIdx, const CReorEntry& client, const std::string& id,
                       CMsgCollector* collector)
{
    ++gReorData.badClientTypes;
    CurLogPrintf(kReorProblem, GetStr1(kTxtBadType), ReorgCaption(typ), int(recIdx + 1), ReorgCaption(client.kind),
                 id.c_str());
    if (collector)
        collector->Add(ReorgCaption(typ), recIdx + 1);
    if (gReorData.badClientTypeAnswer == 1) {
        table->SetDel();
        return 0;
    }
    if (gReorData.badClientTypeAnswer == 0)
        return 0;
    const std::string question =
        ReorgText(kTxtBadTypeAsk, ReorgCaption(typ), int(recIdx + 1), ReorgCaption(client.kind));
    const int answer = Ask4Dlog(GetStr1(kBtnCancel), GetStr2(kBtnAll), GetStr3(kBtnYes), GetStr4(kBtnNoAll), "%s",
                                question.c_str());
    switch (answer) {
    case 1:
        gReorData.badClientTypeAnswer = 1;
        table->SetDel();
        ReorgLogAnswer(kReorWarning, question, kBtnAll);
        return 0;
    case 2:
        table->SetDel();
        ReorgLogAnswer(kReorWarning, question, kBtnYes);
        return 0;
    case 3:
        gReorData.badClientTypeAnswer = 0;
        ReorgLogAnswer(kReorWarning, question, kBtnNoAll);
        return 0;
    default: return -1;
    }
}

// The reference names an object in the index.
int TakeClient(CDbObj* table, int typ, int32_t recIdx, CFldMap& map, RefFields& f, const CReorEntry& client,
               const std::string& id, CMsgCollector* badTypeCollector)
{
    PutFld(table, f.kind, client.kind);
    PutFld(table, f.number, client.number);
    const CElementDesc* desc = Desc(typ);
    if (desc && desc->IsStrDep()) {
        // A record deleted before is neither counted nor asked about again.
        if (SuitableClient(typ, client.kind))
            PutFld(table, map.Get(CFldMap::kSNum), client.number);
        else if (!table->GetDel() && TreatBadClientType(table, typ, recIdx, client, id, badTypeCollector) != 0)
            return -1;
    }
    const CElementDesc* clientDesc = Desc(client.kind);
    if (HasFld(table, f.nodeNo) && clientDesc && clientDesc->TypeCode() == kNodeClass && desc &&
        desc->HasParentMngr(client.kind, 0, nullptr)) {
        if (lGetFld(table, f.nodeNo) == 0)
            PutFld(table, f.nodeNo, client.number);
        if (sGetFld(table, f.nodeName).empty())
            PutFldText(table, f.nodeName, client.KnoName());
    }
    return 0;
}

// The reference names no object: its kind and number are cleared and the
// orphan decision keeps or deletes the record.
void TreatDangling(CDbObj* table, int typ, int32_t recIdx, RefFields& f, const std::string& id,
                   CMsgCollector* deletedCollector)
{
    PutFld(table, f.kind, 0);
    PutFld(table, f.number, 0);
    // A record deleted before is no orphan of its own: counting or asking
    // about it again would report a deletion that did not happen here.
    if (table->GetDel())
        return;
    ++gReorData.danglingClientIds;
    const int16_t col = table->CheckFldRef(f.id);
    const char* label = table->FldLabel(col);
    char extra[600];
    std::snprintf(extra, sizeof extra, " %s \"%s\" (\"%s\")", GetStr1(kTxtField), label ? label : "", f.id.Name());
    CurLogPrintf(kReorProblem, GetStr2(kTxtDangling), ReorgCaption(typ), int(recIdx + 1), id.c_str(), extra);
    ReorgOrphan(typ, recIdx, id, table, &f.id, &f.kind, &f.number);
    if (table->GetDel() && deletedCollector)
        deletedCollector->Add(ReorgCaption(typ), recIdx + 1);
}

bool HasClientFields(CDbObj& table, CFldMap& map)
{
    return HasFld(&table, map.Get(CFldMap::kClientID)) || HasFld(&table, map.Get(CFldMap::kClient2ID));
}

// Every record of typ's table; -1 on a cancel or a failed write.
int ClientRefsOfType(int typ, CDbObj& table, CFldMap& map)
{
    CMsgCollector deleted(kTxtCollectDeleted, kReorWarning, kReorCategory, uint16_t(typ));
    CMsgCollector badType(kTxtCollectBadType, kReorWarning, kReorCategory, uint16_t(typ));
    const std::string progress = ReorgText(kTxtProgress, ReorgTypeName(typ));
    const int32_t count = table.RecCount();
    for (int32_t j = 0; j < count; ++j) {
        if (StatusProgress(500, 1, j + 1, count, "%s", progress.c_str()) != 0)
            return -1;
        if (table.ReadRec(j) < 0)
            return -1;
        (void)ReorgClientRef(&table, typ, j, map, 0, &deleted, &badType);
        (void)ReorgClientRef(&table, typ, j, map, 1, &deleted, &badType);
    }
    StatusAddPos(count);
    return table.Flush() < 0 ? -1 : 0;
}

} // namespace

int ReorgClientRef(CDbObj* table, int typ, int32_t recIdx, CFldMap& fieldMap, int first,
                   CMsgCollector* deletedCollector, CMsgCollector* badTypeCollector)
{
    RefFields f = FieldsOf(fieldMap, first);
    if (!HasFld(table, f.id))
        return 0;
    std::string id = sGetFld(table, f.id);
    if (id.empty())
        return 0;
    OemUmlautsToAnsi(id.data());
    if (const CReorEntry* client = gReorData.idIndex.Find(id))
        return TakeClient(table, typ, recIdx, fieldMap, f, *client, id, badTypeCollector);
    TreatDangling(table, typ, recIdx, f, id, deletedCollector);
    return 0;
}

int ReorgClientRefs(const char* netName, const std::filesystem::path& dir)
{
    for (int typ = 1; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        const CElementDesc* desc = Desc(typ);
        if (!desc || !desc->DBIfAny() || !desc->HasRecords() || !ReorgHasFldMap(typ))
            continue;
        CDbObj table;
        if (ReorgOpenTypeTable(typ, netName, dir, table) != 0)
            continue;
        CFldMap& map = *ReorgFldMap(typ);
        if (!HasClientFields(table, map))
            continue;
        if (ClientRefsOfType(typ, table, map) != 0)
            return -1;
    }
    return 0;
}
