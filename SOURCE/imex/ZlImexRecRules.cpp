// The rules an internal element table applies to each record after its
// fields were copied: on an import unique identifiers, parallel links,
// pipe orientation, per-type defaults, import markers, layers and the
// graphic object of the record; on an export default values and layer
// names; and the tie of a dependent record to its parent record.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/ImexValueBlock.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace imexopt;

namespace {

const char kRulesSrc[] = "ZLIMEXREC";

// Run switches of the partner's description.
constexpr int kDescMarkInflowAt = 234;
constexpr int kDescOrientPipesAt = 2950;
constexpr int kDescOrientTolAt = 2952;

// Element types with their own rules.
constexpr short kPumps = 3;
constexpr short kValves = 4;
constexpr short kConsumers = 5;
constexpr short kTanks = 6;
constexpr short kRegulators = 7;
constexpr short kTransformers = 42;

std::string ColumnText(CKyxDbObj* Db, const CFldRef& Ref)
{
    char text[256] = {};
    if (Db && Ref.FldFound())
        Db->GetText(Ref.FldNo(), text);
    std::string s = text;
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

void PutColumn(CKyxDbObj* Db, const CFldRef& Ref, const char* Text)
{
    if (Db && Ref.FldFound())
        Db->PutText(Ref.FldNo(), Text);
}

} // namespace

const unsigned char* CZLIMEXTable::OtherDesc() const
{
    CIMEXNetWork* other = Parent() ? Parent()->OtherNet() : nullptr;
    return other ? other->Desc() : nullptr;
}

int CZLIMEXTable::ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos)
{
    return PostProcessNewRec(RecvPos, Sender, Pos);
}

int CZLIMEXTable::NodeWithinTolerance(const char* Name, double X, double Y, double* Gap)
{
    const unsigned char* desc = OtherDesc();
    auto* nodes = Parent() ? dynamic_cast<CZLIMEXTable*>(Parent()->GetTable(1)) : nullptr;
    if (!mFldMap || !desc || !nodes) {
        AssertFailed(!mFldMap ? "mFldMap" : !desc ? "otherDesc" : "NodeTable", kRulesSrc, __LINE__);
        return 0;
    }
    const auto* entries = nodes->mAVL ? nodes->mAVL->Find(Name) : nullptr;
    if (!entries || entries->empty() || !nodes->DB() || !nodes->mFldMap)
        return 0;
    CKyxDbObj* db = nodes->DB();
    db->ReadRec(entries->front().RecNo);
    CFldMap& map = *nodes->mFldMap;
    const float nx = map[CFldMap::kXPos].FldFound() ? float(db->GetDouble(map[CFldMap::kXPos].FldNo())) : 0.0f;
    const float ny = map[CFldMap::kYPos].FldFound() ? float(db->GetDouble(map[CFldMap::kYPos].FldNo())) : 0.0f;
    *Gap = std::hypot(std::fabs(X - double(nx)), std::fabs(Y - double(ny)));
    return double(imexrec::GetF32(desc, kDescOrientTolAt)) >= *Gap ? 1 : 0;
}

// A pipe drawn from its end node to its start node is turned round.
void CZLIMEXTable::OrientPipe()
{
    CKyxDbObj* db = DB();
    CFldMap& map = *mFldMap;
    const int32_t rec = db->CurRec();
    const std::string start = ColumnText(db, map[CFldMap::kKnoName]);
    const std::string end = ColumnText(db, map[CFldMap::kEndName]);
    double c[4] = {};
    const int at[4] = {CFldMap::kXPos, CFldMap::kYPos, CFldMap::kXPos2, CFldMap::kYPos2};
    for (int i = 0; i < 4; ++i)
        c[i] = map[at[i]].FldFound() ? db->GetDouble(map[at[i]].FldNo()) : 0.0;
    if (c[0] == 0 || c[1] == 0 || c[2] == 0 || c[3] == 0)
        return;
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    NodeWithinTolerance(start.c_str(), c[0], c[1], &d1);
    NodeWithinTolerance(end.c_str(), c[2], c[3], &d2);
    const int r3 = NodeWithinTolerance(end.c_str(), c[0], c[1], &d3);
    const int r4 = NodeWithinTolerance(start.c_str(), c[2], c[3], &d4);
    db->ReadRec(rec);
    if (!(d3 < d1 && d4 < d2 && r3 == 1 && r4 == 1))
        return;
    PutColumn(db, map[CFldMap::kKnoName], end.c_str());
    PutColumn(db, map[CFldMap::kEndName], start.c_str());
    CurLogPrintf(0x40000, GetStr1(kTxtPipeTurned), int(rec + 1), start.c_str(), end.c_str());
}

int CZLIMEXTable::CountParallel(int* Pos, CIMEXTable* Sender, int* SenderPos)
{
    if (!HasMapEntry(CFldMap::kParallel))
        return 0;
    const int32_t r = Pos[0];
    AVLPipeIDSearchTree::Entry* e = FindLinkByNodeNames(Sender, Pos, SenderPos);
    if (!e)
        return 0;
    const int count = ++e->Count;
    DB()->ReadRec(r);
    DB()->PutDouble((*mFldMap)[CFldMap::kParallel].FldNo(), double(count));
    return count;
}

void CZLIMEXTable::ApplyTypeRules(int* RecvPos, CIMEXTable* Sender, int* SenderPos)
{
    CKyxDbObj* db = DB();
    const unsigned char* desc = OtherDesc();
    const short typ = Typ();
    if (typ == 1 && desc && imexrec::GetI16(desc, kDescMarkInflowAt) && mZufluss.FldFound() &&
        db->GetDouble(mZufluss.FldNo()) > 0) {
        PutColumn(db, mFstatus, "?");
        PutColumn(db, mDstatus, "!");
    }
    if (typ == 2 && desc && imexrec::GetI16(desc, kDescOrientPipesAt) && mFldMap)
        OrientPipe();
    if (typ == 2 || typ == kPumps || typ == kValves || typ == kRegulators || typ == kTransformers) {
        if (FindRec(nullptr, Sender, SenderPos) && !PartnerSearches(Sender)) {
            int copy[2] = {RecvPos[0], RecvPos[1]};
            CountParallel(copy, Sender, SenderPos);
        }
    }
    if (typ == kConsumers && mAusrichtng.FldFound())
        db->PutDouble(mAusrichtng.FldNo(), 1.0);
    if ((typ == kConsumers || typ == kTanks) && mFldMap && HasMapEntry(CFldMap::kDeltaX) &&
        db->GetDouble((*mFldMap)[CFldMap::kDeltaX].FldNo()) == 0)
        db->PutDouble((*mFldMap)[CFldMap::kDeltaX].FldNo(), 4000.0);
    if (typ == kNetParamsTyp && Sender->GetFldByZOLVEXID(mSetTimeDate, nullptr, 0))
        SetStartTimeFromStamp();
    if (typ == kLayerTableTyp && Net())
        Net()->LayerList().ImportRec(db);
}

int CZLIMEXTable::PartnerSearches(CIMEXTable* Sender)
{
    const unsigned char* opts = Sender ? Sender->TableOptns() : nullptr;
    return opts && imexrec::GetI16(opts, TABOPT_SEARCH_AT) ? 1 : 0;
}

void CZLIMEXTable::SetStartTimeFromStamp()
{
    CKyxDbObj* db = DB();
    if (mSetTimeDate.GetFldNoInDB(db) <= 0 || mZeitVon.GetFldNoInDB(db) <= 0)
        return;
    const std::string stamp = ColumnText(db, mSetTimeDate);
    std::tm tm{};
    if (!ParseTimeStamp(stamp.c_str(), &tm, 1))
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", tm.tm_hour, tm.tm_min);
    db->PutText(mZeitVon.FldNo(), text);
}

// A blank identifier, or one another record already has, is replaced by a
// new unique one.
void CZLIMEXTable::MakeIdUnique(int* RecvPos, CIMEXTable* Sender)
{
    CKyxDbObj* db = DB();
    const CFldRef& ref = (*mFldMap)[CFldMap::kZolvexID];
    char stored[256] = {};
    db->GetText(ref.FldNo(), stored);
    const auto* entries = mIDList->Find(stored);
    const int taken = entries && !entries->empty() && entries->front().RecNo != RecvPos[0];
    if (!IsBlankStr(stored) && !taken)
        return;
    const std::string old = stored;
    int32_t n = db->RecCount();
    char id[64];
    MakeUniqueIDName(id, uint16_t(Typ()), n);
    while (mIDList->Find(id)) {
        TraceMsg(1, "CZLIMEXTable::PostProcessNewRec: The new ID %s already exists!! Creating a new\n", id);
        MakeUniqueIDName(id, uint16_t(Typ()), ++n);
    }
    db->PutText(ref.FldNo(), id);
    if (Sender->GetFldByZOLVEXID(ref, nullptr, 0)) {
        CurLogPrintf(0x80000, GetStr1(kTxtNewUniqueId), ImexTypeName(Typ(), 0), int(RecvPos[0] + 1), old.c_str(),
                     id);
        CurLogPrintf(0x80000, "\n");
    }
}

// The record's graphic object on the loaded network: a new object for an
// appended record, else the record's own, reads the record.
int CZLIMEXTable::TakeObject(int* RecvPos)
{
    CElementDesc* desc = Desc();
    if (mFldMap) {
        ResolveLinkEndByID(Typ(), DB(), mFldMap.get(), 0);
        ResolveLinkEndByID(Typ(), DB(), mFldMap.get(), 1);
    }
    if (!desc || !desc->HasObjects())
        return 0;
    if (!gNetzMngr) {
        AssertFailed("gNetzMngr->NetzLoaded()", kRulesSrc, __LINE__);
        return -1;
    }
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Typ()));
    if (!mngr)
        return -1;
    CCoreGraficObj* obj = mngr->mCount < DB()->RecCount() ? mngr->AddObjects(1)
                                                          : gNetzMngr->ObjAt(uint16_t(Typ()), RecvPos[0]);
    if (auto* withDb = dynamic_cast<CGraficObjwDB*>(obj))
        withDb->ReadOwnRec();
    return 0;
}

namespace {

// The layer of the title Text, in the code page the text was read in or
// in the Windows one the layers' own titles are held in (a text field
// reads umlauts into the OEM code page, the type-named layers keep them
// as the program's texts give them); none when neither has a layer.
const CProjectRec* TitledLayer(CProjectMap& Layers, const std::string& Text)
{
    auto titled = Layers.FindTitle(Text.c_str());
    if (titled == Layers.Projects().end()) {
        std::string windows = Text;
        titled = Layers.FindTitle(OemUmlautsToAnsi(windows.data()));
    }
    return titled != Layers.Projects().end() ? &titled->second : nullptr;
}

// The layer a layer reference of an imported record names. The exchange
// texts write a layer by its title: a layer of that title is the one meant
// unless another has the text as its key; any other text is taken as the
// layer list takes a reference (key, number or a new layer).
int ImportedLayerNo(CProjectMap& Layers, int Typ, const std::string& Text)
{
    if (!IsBlankStr(Text.c_str()) && !Layers.FindKeyRec(Text.c_str())) {
        if (const CProjectRec* titled = TitledLayer(Layers, Text))
            return titled->mID;
    }
    uint16_t id = 0;
    return Layers.ImportLayerRef(Typ, Text.c_str(), &id);
}

} // namespace

void CZLIMEXTable::TakeLayer(int* RecvPos, CIMEXTable* Sender, int* SenderPos)
{
    const CFldRef& layer = (*mFldMap)[CFldMap::kLayer];
    std::string text;
    if (Sender->GetFldByZOLVEXID(layer, nullptr, 0))
        text = Sender->GetFldText(SenderPos, layer);
    if (!RecvPos[1] && IsBlankStr(text.c_str()))
        return;
    if (!Net())
        return;
    const int n = ImportedLayerNo(Net()->LayerList(), Typ(), text);
    if (n != 0 && n != 0xFFFF)
        DB()->PutDouble(layer.FldNo(), double(n));
}

int CZLIMEXTable::PostProcessNewRec(int* RecvPos, CIMEXTable* Sender, int* SenderPos)
{
    if (!DB() || !Sender)
        return 0;
    ApplyTypeRules(RecvPos, Sender, SenderPos);
    RegisterKey(RecvPos, Sender, SenderPos);
    if (HasMapEntry(CFldMap::kZolvexID))
        MakeIdUnique(RecvPos, Sender);
    RegisterZOLVEXID();
    if (Net() && (Net()->Attribs() & UseCurrentNetwork))
        if (TakeObject(RecvPos) != 0)
            return -1;
    if (HasMapEntry(CFldMap::kImexState))
        DB()->PutText((*mFldMap)[CFldMap::kImexState].FldNo(), RecvPos[1] ? "I" : "U");
    if (HasMapEntry(CFldMap::kLayer))
        TakeLayer(RecvPos, Sender, SenderPos);
    return 0;
}

int CZLIMEXTable::SenderRecDone(int* /*Pos*/, CIMEXTable* Receiver, int* RecvPos)
{
    if (!RecvPos || !Receiver)
        return 0;
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(Typ())) : nullptr;
    CKyxDbObj* own = mngr ? mngr->mDB : nullptr;
    for (int i = 0; own && i < Receiver->FldCount(); ++i) {
        CIMEXFld* fld = Receiver->Fld(i);
        CFldRef ref = fld ? fld->FldRef() : CFldRef();
        const OneObjFld* desc = fld && ref.GetFldNoInDB(own) > 0 ? own->FldDesc(ref.FldNo()) : nullptr;
        if (!desc || !desc->ZeroText || !desc->ZeroText[0] || Receiver->GetFldNum(RecvPos, ref) != 0)
            continue;
        double v = std::atof(desc->ZeroText);
        if (fld->Optns() && imexrec::GetF32(fld->Optns(), FOPT_MULTIPLY_AT) != 0)
            v *= double(imexrec::GetF32(fld->Optns(), FOPT_MULTIPLY_AT));
        IMEXValueBlock block;
        block.Flags = IMEXVAL_NUMBER;
        block.Number = v;
        block.Decimals = desc->Dec;
        char text[64];
        std::snprintf(text, sizeof text, "%f", v);
        block.SetText(text);
        fld->Put(RecvPos, block);
    }
    if (!mFldMap || !gNetzMngr)
        return 0;
    for (int i = 0; i < Receiver->FldCount(); ++i) {
        CIMEXFld* fld = Receiver->Fld(i);
        const CFldRef ref = fld ? fld->FldRef() : CFldRef();
        if (!fld || std::string(ref.Name()) != (*mFldMap)[CFldMap::kLayer].Name())
            continue;
        const int no = std::atoi(Receiver->GetFldText(RecvPos, ref).c_str());
        const CProjectRec* layer = gNetzMngr->Data()->ProjectMap().FindID(uint16_t(no));
        if (!layer)
            continue;
        IMEXValueBlock block;
        block.Flags = IMEXVAL_TEXT;
        block.SetText(layer->mTitle);
        return fld->Put(RecvPos, block);
    }
    return 0;
}

int CZLIMEXTable::SetParentRef(short ParentTyp, int /*ById*/)
{
    CIMEXNetWork* net = Parent();
    CIMEXNetWork* other = net ? net->OtherNet() : nullptr;
    auto* parent = net ? dynamic_cast<CZLIMEXTable*>(net->GetTable(ParentTyp)) : nullptr;
    CIMEXTable* partnerParent = other ? other->GetTable(ParentTyp) : nullptr;
    if (!parent || !partnerParent)
        return 0;
    if (!parent->IsOpen())
        if (int rc = parent->PrepareTable(partnerParent, 1, 1))
            return rc;
    CIMEXTable* partnerOwn = other->GetTable(Typ());
    if (!partnerOwn || !mFldMap || !parent->mFldMap)
        return 0;
    const CFldRef parentId = (*parent->mFldMap)[CFldMap::kZolvexID];
    const CFldRef ownClient = (*mFldMap)[CFldMap::kClientID];
    const int byIdentifier = parent->GetFldByZOLVEXID(parentId, nullptr, 0) && GetFldByZOLVEXID(ownClient, nullptr, 0);
    if (!byIdentifier) {
        const CFldRef ownName = (*mFldMap)[CFldMap::kKnoName];
        const CFldRef parentName = (*parent->mFldMap)[CFldMap::kKnoName];
        if (partnerOwn->GetFldByZOLVEXID(ownName, nullptr, 0))
            return 0;
        if (!parent->GetFldByZOLVEXID(parentName, nullptr, 0) && !GetFldByZOLVEXID(ownName, nullptr, 0))
            return 0;
        PutColumn(DB(), ownName, ColumnText(parent->DB(), parentName).c_str());
        return 0;
    }
    if (partnerOwn->GetFldByZOLVEXID(ownClient, nullptr, 0))
        return 0;
    PutColumn(DB(), ownClient, ColumnText(parent->DB(), parentId).c_str());
    return 0;
}
