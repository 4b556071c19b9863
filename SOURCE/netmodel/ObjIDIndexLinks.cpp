// What the identifier indexes serve beyond look-up: the report of links
// whose stored target does not resolve, the resolution of a link end by
// identifier or node name for import and paste, and proposals of local IDs
// for edit lists.
#include "SOURCE/netmodel/ObjIDIndex.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kSrc = "KYXIDLST";
constexpr int kTxtLinkTargetMismatch = 3163;
constexpr int kTxtLinkTargetMissing = 2618;
constexpr int kTxtAskGoOn = 3764;
constexpr int kTxtSkip = 759;
constexpr int kTxtDontWarnAgain = 3220;
constexpr int kLogKindBadLink = 0x80000;
// The question shows at most this many characters.
constexpr size_t kQuestionChars = 199;
// A proposal scan of one array stops once the list holds more than this.
constexpr int kMaxProposals = 100;
constexpr int kNodeClassCode = 1001;

// The field-map entries of the two sides of a link: node name, node
// number, client identifier, its type and its number.
struct LinkEndFlds {
    int name, no, clientID, clientTyp, clientNo;
};
constexpr LinkEndFlds kLinkEnds[2] = {
    {CFldMap::kKnoName, CFldMap::kKnoNo, CFldMap::kClientID, CFldMap::kClientTyp, CFldMap::kClientNo},
    {CFldMap::kEndName, CFldMap::kEndNo, CFldMap::kClient2ID, CFldMap::kClient2Typ, CFldMap::kClient2No},
};

CKyxObjArr* Mngr(int typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[size_t(typ)];
}

// The column of a map entry in table; 0 when missing.
int16_t Column(CFldMap& map, int entry, CDbObj* table)
{
    return ColumnOf(table, map[entry]);
}

std::string ColumnText(CDbObj* table, int16_t no)
{
    char buf[256] = {};
    table->GetText(no, buf);
    return TrimBlanks(buf);
}

void PutNumber(CDbObj* table, int16_t no, double value)
{
    if (no > 0)
        table->PutDouble(no, value);
}

// Upper case in Windows-1252: a-z, the accented letters and the few
// letters of the 0x80 row.
char UpperCp1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return char(u - 0x20);
    switch (u) {
    case 0x9A: return char(0x8A);
    case 0x9C: return char(0x8C);
    case 0x9E: return char(0x8E);
    case 0xFF: return char(0x9F);
    default: return c;
    }
}

} // namespace

int ReportUnresolvedLink(int typ, int32_t objNo, const char* id, int targetTyp, int32_t targetNo, int targetValid)
{
    if (CheckArrNo(typ, objNo, kSrc, __LINE__) != 0)
        return -1;
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(targetValid ? kTxtLinkTargetMismatch : kTxtLinkTargetMissing),
                  Mngr(typ)->Caption(), int(objNo), id ? id : "", targetTyp, int(targetNo));
    TraceMsg(0, "%s\n", text);
    CNetMngrData* data = gNetzMngr->Data();
    if ((data && data->mBadLinksToLog) || gBatchMode != 0) {
        CurLogPrintf(kLogKindBadLink, "%s\n", text);
        return -1;
    }
    std::string question = std::string(text) + GetStr1(kTxtAskGoOn);
    if (question.size() > kQuestionChars)
        question.resize(kQuestionChars);
    char btnSkip[64];
    char btnNoMore[64];
    LoadResString(kTxtSkip, btnSkip, sizeof btnSkip);
    LoadResString(kTxtDontWarnAgain, btnNoMore, sizeof btnNoMore);
    const int answer = RunDialogOnInterfaceThread(
        [&] { return Ask4Dlog(btnSkip, nullptr, btnNoMore, nullptr, "%s", question.c_str()); });
    if (answer == RUN_REQUEST_CANCELLED)
        CurLogPrintf(kLogKindBadLink, "%s\n", text);
    else if (data)
        data->mBadLinksToLog = answer != 0 ? 1 : 0;
    // The question may have moved the table; the owner's record is current
    // again for the caller.
    if (CKyxObjArr* arr = Mngr(typ); arr && arr->mDB)
        arr->mDB->ReadRec(objNo - 1);
    return -1;
}

int ReportUnresolvedClientID(int typ, int32_t objNo, CClientID* id)
{
    if (!id) {
        InternalError("ID", typ, kSrc, __LINE__);
        return -1;
    }
    return ReportUnresolvedLink(typ, objNo, id->Name(), id->mTyp, id->mArrNo, id->ObjExists());
}

int ResolveLinkEndByID(int typ, CDbObj* table, CFldMap* map, int side)
{
    if (!table) {
        InternalError("theDB", typ, kSrc, __LINE__);
        return 0;
    }
    if (!map) {
        InternalError("Map", typ, kSrc, __LINE__);
        return 0;
    }
    const LinkEndFlds& f = kLinkEnds[side ? 1 : 0];
    if (const int16_t idCol = Column(*map, f.clientID, table); idCol > 0) {
        const std::string id = ColumnText(table, idCol);
        const CIDTarget* entry = FindIDEntry(id.c_str());
        PutNumber(table, Column(*map, f.clientTyp, table), entry ? entry->TYP : 0);
        PutNumber(table, Column(*map, f.clientNo, table), entry ? entry->RecNo : 0);
        return entry ? 1 : 0;
    }
    const int16_t nameCol = Column(*map, f.name, table);
    CKyxObjArr* arr = Mngr(typ);
    const int parent = nameCol > 0 && arr && arr->Desc() ? arr->Desc()->GetParentMngr(kNodeClassCode, 1) : 0;
    CKyxObjArr* nodes = Mngr(parent);
    if (!nodes)
        return 0;
    CGraficObjwDB* node = nullptr;
    if (nodes->Desc() && nodes->Desc()->LocalIDFld() && nodes->LocalIDIndex())
        node = nodes->FindLocalID(ColumnText(table, nameCol).c_str());
    PutNumber(table, Column(*map, f.no, table), node ? node->ArrNo() : 0);
    return node ? 1 : 0;
}

int ProposeLocalIDs(const char* pattern, CEditListProposals& proposals)
{
    if (!gNetzMngr || !pattern)
        return proposals.Count();
    const std::string_view wanted(pattern);
    for (int typ = 1; typ <= gNetzMngr->mMaxObj; ++typ) {
        CKyxObjArr* arr = Mngr(typ);
        const CLocalIDIndex* index = arr ? arr->LocalIDIndex() : nullptr;
        if (!index)
            continue;
        index->ForEach([&](std::string_view text, int32_t objNo) {
            std::string folded(text);
            OemUmlautsToAnsi(folded.data());
            for (char& c : folded)
                c = UpperCp1252(c);
            if (folded.find(wanted) != std::string::npos)
                proposals.Add(text, int16_t(typ), objNo);
            return proposals.Count() <= kMaxProposals;
        });
    }
    return proposals.Count();
}
