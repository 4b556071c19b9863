// The internal element table: opening on the loaded network or on an
// element file, the columns that take part, the indexes of the existing
// records, which records are sent, and closing.
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/ImexValueBlock.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldRefGlobals.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

using namespace imexopt;

namespace {

const char kZlTableSrc[] = "ZLIMEXTAB";

std::string UpperKey(const std::string& Text)
{
    std::string key = Text;
    for (char& c : key)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

int PartnerOption(CIMEXTable* Partner, int At)
{
    const unsigned char* opts = Partner ? Partner->TableOptns() : nullptr;
    return opts ? imexrec::GetI16(opts, At) : 0;
}

std::string Trimmed(const char* Text)
{
    std::string s = Text ? Text : "";
    const size_t b = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

void AVLPipeIDSearchTree::Insert(const std::string& Text, Entry E)
{
    mEntries[UpperKey(Text)].push_back(E);
}

const std::vector<AVLPipeIDSearchTree::Entry>* AVLPipeIDSearchTree::Find(const std::string& Text) const
{
    auto it = mEntries.find(UpperKey(Text));
    return it == mEntries.end() ? nullptr : &it->second;
}

std::vector<AVLPipeIDSearchTree::Entry>* AVLPipeIDSearchTree::Find(const std::string& Text)
{
    auto it = mEntries.find(UpperKey(Text));
    return it == mEntries.end() ? nullptr : &it->second;
}

CZLIMEXTable::CZLIMEXTable(short Typ) : CIMEXDBFTable(Typ) {}

CZLIMEXTable::~CZLIMEXTable()
{
    CZLIMEXTable::Close();
}

CZLIMEXNetWork* CZLIMEXTable::Net() const
{
    return dynamic_cast<CZLIMEXNetWork*>(Parent());
}

CElementDesc* CZLIMEXTable::Desc() const
{
    return gElementMngr && gElementMngr->HasDesc(Typ()) ? gElementMngr->Get(Typ()) : nullptr;
}

int CZLIMEXTable::OnLoadedNetwork() const
{
    const CElementDesc* desc = Desc();
    return Net() && (Net()->Attribs() & UseCurrentNetwork) && desc && desc->HasRecords();
}

int CZLIMEXTable::HasMapEntry(int Index) const
{
    return mFldMap && (*mFldMap)[Index].FldFound();
}

// The text of field-map entry Index in the current record, without
// trailing blanks.
std::string CZLIMEXTable::MapText(int Index)
{
    char text[256] = {};
    if (HasMapEntry(Index) && DB())
        DB()->GetText((*mFldMap)[Index].FldNo(), text);
    std::string s = text;
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string CZLIMEXTable::GetSourceName()
{
    return TableFilePath(Parent(), Typ());
}

int CZLIMEXTable::Open(int ReadOnly, CIMEXTable* Partner)
{
    const int receiving = !ReadOnly;
    const int replacing = receiving && !PartnerOption(Partner, TABOPT_APPEND_AT);
    int result = 0;
    if (OnLoadedNetwork()) {
        result = OpenLoaded(ReadOnly, replacing);
        if (result < 0 || result > kZlOpenNoTable)
            return result;
    } else if (int rc = OpenFile(ReadOnly, Partner, replacing)) {
        return rc;
    }
    CElementDesc* desc = Desc();
    mFldMap = desc ? desc->CopyFldMap() : nullptr;
    const int hasFile = DB() && DB()->HasFile();
    if (mFldMap && hasFile)
        mFldMap->Resolve(DB());
    for (CFldRef* ref : {&mKnam, &mZufluss, &mFstatus, &mDstatus, &mAusrichtng, &mStrangnr})
        if (hasFile)
            ref->GetFldNoInDB(DB());
    if (result == 0 && hasFile)
        BuildFldList();
    mIDList = std::make_unique<AVLPipeIDSearchTree>();
    mAVL = std::make_unique<AVLPipeIDSearchTree>();
    if (int rc = ChooseKey(ReadOnly, Partner))
        return rc;
    mRecCountAtOpen = mSendCount = hasFile ? int(DB()->RecCount()) : 0;
    if (result == 0)
        if (int rc = IndexRecords(ReadOnly, Partner))
            return rc;
    return result;
}

int CZLIMEXTable::OpenLoaded(int ReadOnly, int Replacing)
{
    if (Replacing && Typ() != kNetParamsTyp) {
        if (gNetzMngr && Net()->KeepAside(gNetzMngr->NetFilePath(uint16_t(Typ())).string(), 0) != 0)
            return kZlOpenFailed;
        DeleteMngrFiles(uint16_t(Typ()));
    }
    if (PrepareMngr(uint16_t(Typ()), !ReadOnly, 0, 0, nullptr) != 0) {
        MessageDlog(GetStr1(kTxtMasterCopyFailed), ImexTypeName(Typ(), 2));
        return kZlOpenNoTable;
    }
    if (ReadOnly && !IsStatusWinOpen())
        StatusWinText(1, 0, "Export");
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(Typ())) : nullptr;
    UseTable(mngr ? mngr->mDB : nullptr);
    return DB() && DB()->HasFile() ? 0 : kZlOpenNoTable;
}

// A receiving table writes the network's own file of the type when the
// run asks for direct files, and wherever the path would be the type's
// master file; a catalogue type without a file of its own fills the
// catalogue table of the network's medium.
std::string CZLIMEXTable::ReceivingPath()
{
    CZLIMEXNetWork* net = Net();
    const std::string own = NetFileName(uint16_t(Typ()), net->FileName(), net->Dir()).string();
    if (net->Attribs() & (DirectNetworkFiles | UseCurrentNetwork))
        return (net->Attribs() & DirectNetworkFiles) ? own : GetSourceName();
    const CFileDesc* file = Desc() ? Desc()->FileDesc() : nullptr;
    const int catalogue = file && (file->mFlags & FILE_TYPETABLE);
    const std::string path = GetSourceName();
    return catalogue && !path.empty() ? path : own;
}

int CZLIMEXTable::CreateFromMaster(const std::string& Path)
{
    std::string master;
    SearchMasterFile(gCurMedium ? gCurMedium : 'W', uint16_t(Typ()), master);
    // The archive of the general parameters shares their master: its copy
    // gets the time column and none of the master's records.
    if (master.empty() || CopyFileWithProgress(Path.c_str(), master.c_str()) != 0 ||
        ClearCopiedMasterRecordsAt(uint16_t(Typ()), Path) != 0) {
        MessageDlog(GetStr1(kTxtMasterCopyFailed), ImexTypeName(Typ(), 2));
        return kZlOpenNoMaster;
    }
    return 0;
}

int CZLIMEXTable::OpenFile(int ReadOnly, CIMEXTable* Partner, int Replacing)
{
    CElementDesc* desc = Desc();
    if (!desc || !desc->DBIfAny()) {
        AssertFailed("mDB = new CKyxDbObj(*gElementMngr->Get(Typ())->DB())", kZlTableSrc, __LINE__);
        return -1;
    }
    OwnTable(std::make_unique<CKyxDbObj>(*desc->DB()));
    const std::string path = ReadOnly ? GetSourceName() : ReceivingPath();
    std::error_code ec;
    // Every receiving file is set aside first (moved when the table is
    // replaced, else copied), so that a failed import puts all of them
    // back as they were.
    if (!ReadOnly && Net()->KeepAside(path, Replacing && Typ() != kNetParamsTyp ? 1 : 0) != 0)
        return kZlOpenFailed;
    TraceMsg(1, "\nOpening \"%s\"\n", path.c_str());
    if (!std::filesystem::exists(path, ec)) {
        if (ReadOnly)
            return kZlOpenFailed;
        if (int rc = CreateFromMaster(path))
            return rc;
    }
    if (DB()->Open(path.c_str(), ReadOnly) != 0)
        return kZlOpenFailed;
    if (DB()->RecCount() > 0 && Replacing && Typ() != kNetParamsTyp) {
        for (int32_t r = 0; r < DB()->RecCount(); ++r) {
            DB()->ReadRec(r);
            DB()->SetDel();
        }
        if (DB()->Pack() != 0)
            return kZlOpenFailed;
    }
    if (!ReadOnly)
        if (int rc = SyncFldStructure(Partner))
            return rc;
    DB()->FreeCaches();
    if (ReadOnly && desc->HasRecords()) {
        StatusSetMax(long(DB()->RecCount()));
        StatusResetPos();
    }
    return 0;
}

int CZLIMEXTable::ChooseKey(int ReadOnly, CIMEXTable* Partner)
{
    mTwoNameKey = 0;
    mKeyFld = CFldRef();
    if (ReadOnly || !PartnerOption(Partner, TABOPT_SEARCH_AT)) {
        mTwoNameKey = HasMapEntry(CFldMap::kKnoName);
        return 0;
    }
    CElementDesc* desc = Desc();
    const char* search = Partner->SearchFldName();
    CFldRef named(search ? search : "");
    if (search && search[0] && DB() && named.GetFldNoInDB(DB()) > 0) {
        mKeyFld = named;
    } else if (mFldMap && Partner->GetFldByZOLVEXID((*mFldMap)[CFldMap::kZolvexID], nullptr, 0)) {
        mKeyFld = (*mFldMap)[CFldMap::kZolvexID];
    } else if (desc && desc->TypeCode() == 1001) {
        mKeyFld = mKnam;
    } else if (desc && desc->IsStrek()) {
        if (mFldMap && Partner->GetFldByZOLVEXID((*mFldMap)[CFldMap::kKnoName], nullptr, 0) &&
            Partner->GetFldByZOLVEXID((*mFldMap)[CFldMap::kEndName], nullptr, 0))
            mTwoNameKey = 1;
        else if (Partner->GetFldByZOLVEXID(mStrangnr, nullptr, 0))
            mKeyFld = mStrangnr;
    } else if (CTypeTableDef* def = TypeTableOfMngr(Typ(), nullptr); def && DB() && def->mIDFld > 0) {
        mKeyFld = CFldRef(DB()->FldName(def->mIDFld), def->mIDFld);
    }
    if (!mKeyFld.Name()[0] && !mTwoNameKey) {
        MessageDlog(GetStr1(kTxtNoKeyFld), ImexTypeName(Typ(), 2));
        Close();
        return kZlOpenFailed;
    }
    return 0;
}

// The own fields that take the condition text of a partner field's options
// for the records there were at open.
int CZLIMEXTable::ResetConditionFlds(std::vector<CIMEXFld*>& Own, std::vector<unsigned char*>& Options,
                                     CIMEXTable* Partner)
{
    for (int i = 0; Partner && i < Partner->FldCount(); ++i) {
        CIMEXFld* p = Partner->Fld(i);
        if (!p || !p->ConditionFlag())
            continue;
        CIMEXFld* own = GetFldByZOLVEXID(p->FldRef(), nullptr, 0);
        if (!own)
            continue;
        if (!p->Optns()) {
            AssertFailed("*p2 = Other->FldDesc(i)->Options()", kZlTableSrc, __LINE__);
            return kZlOpenFailed;
        }
        if (Own.size() >= size_t(IMEXTABLE_MAXFLDS)) {
            InternalError("othersResetFlds full", int(Own.size()), kZlTableSrc, __LINE__);
            return kZlOpenFailed;
        }
        Own.push_back(own);
        Options.push_back(p->Optns());
    }
    return 0;
}

namespace {

int PutConditionText(CIMEXFld* Fld, const unsigned char* Options, int* Pos)
{
    IMEXValueBlock block;
    block.Flags = IMEXVAL_TEXT;
    block.SetText(imexrec::GetText(Options, FOPT_CONDTEXT_AT, FOPT_FIX_SIZE));
    return Fld->Put(Pos, block);
}

} // namespace

int CZLIMEXTable::IndexRecords(int ReadOnly, CIMEXTable* Partner)
{
    const int sendFiltered = ReadOnly && Partner && Partner->ReceiveFilterFlag();
    const int indexing = !ReadOnly && DB() && DB()->HasFile() && DB()->RecCount() > 0;
    if (!sendFiltered && !indexing)
        return 0;
    std::vector<CIMEXFld*> resetFlds;
    std::vector<unsigned char*> resetOptions;
    if (indexing)
        if (int rc = ResetConditionFlds(resetFlds, resetOptions, Partner))
            return rc;
    mSendCount = 0;
    const int32_t count = DB()->RecCount();
    for (int32_t i = 0; i < count; ++i) {
        StatusProgress(1000, 1, i, count, "%s", GetStr1(kTxtIndexingRecords));
        DB()->ReadRec(i);
        int pos[2] = {int(i), 0};
        if (sendFiltered && IsFilteredOut(pos, Partner->ReceiveFilterConds(), Partner->ReceiveFilterRefs()) == 0)
            ++mSendCount;
        if (!indexing)
            continue;
        RegisterKey(pos, nullptr, nullptr);
        RegisterZOLVEXID();
        if (Typ() == kMeasurePointsTyp)
            CopyMessRecordFields(DB());
        for (int f = 0; f < FldCount(); ++f) {
            CIMEXFld* fld = Fld(f);
            if (!fld || !fld->ConditionFlag())
                continue;
            if (!fld->Optns()) {
                AssertFailed("FldDesc(i)->Options()", kZlTableSrc, __LINE__);
                return kZlOpenFailed;
            }
            PutConditionText(fld, fld->Optns(), pos);
        }
        for (size_t k = 0; k < resetFlds.size(); ++k)
            PutConditionText(resetFlds[k], resetOptions[k], pos);
    }
    return 0;
}

int CZLIMEXTable::Close()
{
    const int loaded = OnLoadedNetwork();
    if (loaded)
        UseTable(nullptr);
    else
        CIMEXDBFTable::Close();
    ClearFlds();
    mAVL.reset();
    mIDList.reset();
    if (loaded && Net() && Net()->Mode() == 0) {
        RefreshEdiWinsForType(Typ(), 1);
        ReapplyEdiFilters(Typ(), 0);
    }
    return 0;
}

int CZLIMEXTable::AppendRec(int* Pos)
{
    if (Typ() != kNetParamsTyp)
        return CIMEXDBFTable::AppendRec(Pos);
    // The one record of the parameters takes the values; a position that
    // names no record becomes that record.
    if (Pos[0] < 0)
        Pos[0] = 0;
    if (DB())
        DB()->ReadRec(0);
    return 0;
}

int CZLIMEXTable::BuildFldList()
{
    CIMEXNetWork* other = Parent() ? Parent()->OtherNet() : nullptr;
    const int receiving = Net() && Net()->Mode() == 0;
    const uint8_t mask = receiving ? 0x68 : 0x28;
    const int byName = other && (other->Attribs() & (SyncFldsByName | SyncronizeAddMissing));
    for (int i = 1; i <= DB()->FldCount(); ++i) {
        const OneObjFld* desc = DB()->FldDesc(int16_t(i));
        const uint8_t flags = desc ? desc->Origin : 0;
        CIMEXFld* fld = NewCandidateFld(i);
        if (!fld)
            continue;
        const int ignored = (byName && (flags & mask)) || (receiving && (flags & 0x7c));
        if ((ignored ? AddIgnoreFld(fld) : AddFld(fld)) != 0)
            return -1;
    }
    return AddFld(new CIMEXDBFFld(gFldRefRecNo, 0, "#RecNo", IMEXTYPENUM, 8, 0, nullptr));
}

namespace {

int WidthLimit(char Type, int Width)
{
    return std::min(Width, Type == 'N' ? 18 : 254);
}

void TraceExtending(const char* Name, int From, int To)
{
    TraceMsg(1, "CZLIMEXTable: Extending Fld %s from %d to %d\n", Name, From, To);
}

// Widens definition No to Width (within the limits of its type): 1 when it
// grew, else 0.
int WidenDef(CObjectFldListDef& Defs, int No, int Width, int Trace)
{
    std::optional<ObjFldDef> def = Defs.Fld(No);
    if (!def)
        return 0;
    OneObjFld& d = def->Def.Desc;
    const int wanted = WidthLimit(d.DbTyp, std::max(int(d.Len), Width));
    if (wanted <= d.Len)
        return 0;
    if (Trace)
        TraceExtending(def->Name(), d.Len, Width);
    d.Len = uint8_t(wanted);
    Defs.SetFld(No, *def);
    return 1;
}

} // namespace

// A partner field the element file lacks becomes a new column, described
// as the element type's field of that name or else after the partner field.
int CZLIMEXTable::AddPartnerFld(CObjectFldListDef& Defs, CIMEXFld* P)
{
    const int partnerWidth = std::max(P->Width(), 0);
    const CFldRef ref = P->FldRef();
    const char* name = ref.Name();
    OneObjFld known{};
    char type = 0;
    int width = 0;
    int dec = 0;
    std::string title = P->Title();
    std::string unit = P->Unit();
    const bool described = Desc() && Desc()->DBIfAny() && Desc()->DB()->FindFldDesc(name, &known);
    // A description without a column type (a field known to the program but
    // not to the table's master) takes the partner field's type: a column
    // without a type letter would make a file no reader opens.
    if (described && std::strchr("CNFDLM", known.DbTyp) && known.DbTyp != 0) {
        type = known.DbTyp;
        width = known.Len ? known.Len : 18;
        dec = known.Dec;
        if (type == 'N' && dec >= width)
            width = dec + 8;
        if (type == 'N')
            width = std::min(width, 18);
    } else {
        const int numeric = P->Typ() == IMEXTYPENUM;
        type = numeric ? 'N' : 'C';
        width = P->Width() >= 1 ? P->Width() : (numeric ? 12 : 24);
        dec = P->Width() >= 1 ? P->Decimals() : (numeric ? 4 : 0);
    }
    if (described) {
        title = known.Text;
        unit = known.Unit;
    }
    width = std::min(std::max(width, partnerWidth), 254);
    TraceMsg(1, "CZLIMEXTable: Adding Fld %s %c%d.%d\n", name, type, width, dec);
    const int no = Defs.AddFld(title.c_str(), name, type, width, dec);
    if (no < 0)
        return 0;
    if (std::optional<ObjFldDef> def = Defs.Fld(no)) {
        std::snprintf(def->Def.Desc.Unit, sizeof def->Def.Desc.Unit, "%s", unit.c_str());
        Defs.SetFld(no, *def);
    }
    return 1;
}

int CZLIMEXTable::WidenDefs(CObjectFldListDef& Defs, CIMEXTable* Partner)
{
    int changes = 0;
    for (int i = 0; i < Partner->FldCount(); ++i) {
        CIMEXFld* p = Partner->Fld(i);
        const CFldRef ref = p ? p->FldRef() : CFldRef();
        const char* name = ref.Name();
        if (!p || std::strcmp(name, "!RECNO") == 0 || IsBlankStr(name))
            continue;
        const int no = Defs.FindFld(name, -1, 0);
        changes += no < 0 ? AddPartnerFld(Defs, p) : WidenDef(Defs, no, std::max(p->Width(), 0), 1);
    }
    for (const auto& [name, width] : mOverflowWidths)
        if (int no = Defs.FindFld(name.c_str(), -1, 0); no >= 0)
            changes += WidenDef(Defs, no, width, 1);
    if (mFldMap && Net()) {
        for (int i : {int(CFldMap::kZolvexID), int(CFldMap::kClientID), int(CFldMap::kClient2ID)})
            if (int no = Defs.FindFld((*mFldMap)[i].Name(), -1, 0); no >= 0)
                changes += WidenDef(Defs, no, Net()->IdFldWidth(), 0);
        for (int i : {int(CFldMap::kKnoName), int(CFldMap::kEndName)})
            if (int no = Defs.FindFld((*mFldMap)[i].Name(), -1, 0); no >= 0)
                changes += WidenDef(Defs, no, Net()->NodeNameWidth(), 0);
    }
    return changes;
}

int CZLIMEXTable::SyncFldStructure(CIMEXTable* Partner)
{
    if (!Partner || Partner->Typ() != Typ() || !DB())
        return 0;
    const std::string path = DB()->Path();
    CObjectFldListDef defs("");
    if (defs.ReadMasterStruct(path.c_str(), nullptr) != 0)
        return kZlOpenFailed;
    if (WidenDefs(defs, Partner) == 0)
        return 0;
    DB()->Close();
    // Values too wide for the old structure would be cut: a structure that
    // could not be widened stops the import.
    const int written = defs.CreateMasterFile(path.c_str(), nullptr, nullptr);
    if (written == 0)
        MarkObjectDefChanged(Typ(), defs);
    else
        TraceMsg(0, "CZLIMEXTable: the structure of \"%s\" was not widened\n", path.c_str());
    if (DB()->Open(path.c_str(), 0) != 0 || written != 0)
        return kZlOpenFailed;
    return 0;
}

int CZLIMEXTable::RegisterKey(int* Pos, CIMEXTable* Sender, int* SenderPos)
{
    std::string key;
    if (mTwoNameKey) {
        key = MapText(CFldMap::kKnoName);
        if (HasMapEntry(CFldMap::kEndName))
            key += " " + MapText(CFldMap::kEndName);
    } else {
        if (!DB() || mKeyFld.GetFldNoInDB(DB()) <= 0)
            return -1;
        char text[256] = {};
        DB()->GetText(mKeyFld.FldNo(), text);
        key = Trimmed(text);
    }
    if (key.empty() || Trimmed(key.c_str()).empty())
        return -1;
    std::vector<char> buffer(key.begin(), key.end());
    buffer.push_back(0);
    key = OemUmlautsToAnsi(buffer.data());
    if (Sender && FindRec(nullptr, Sender, SenderPos))
        return 0;
    CCritSectLock lock(0);
    mAVL->Insert(key, {0, Pos ? Pos[0] : 0});
    return 0;
}

int CZLIMEXTable::RegisterZOLVEXID()
{
    if (!HasMapEntry(CFldMap::kZolvexID))
        return -1;
    char text[256] = {};
    DB()->GetText((*mFldMap)[CFldMap::kZolvexID].FldNo(), text);
    CCritSectLock lock(0);
    mIDList->Insert(text, {Typ(), int32_t(DB()->CurRec())});
    return 0;
}

AVLPipeIDSearchTree::Entry* CZLIMEXTable::FindLinkByNodeNames(CIMEXTable* Sender, int* RecvPos, int* SenderPos)
{
    if (!HasMapEntry(CFldMap::kKnoName) || !HasMapEntry(CFldMap::kEndName) || !mAVL)
        return nullptr;
    const CFldRef start = (*mFldMap)[CFldMap::kKnoName];
    const CFldRef end = (*mFldMap)[CFldMap::kEndName];
    if (!Sender->GetFldByZOLVEXID(start, nullptr, 0) || !Sender->GetFldByZOLVEXID(end, nullptr, 0))
        return nullptr;
    const std::string a = Sender->GetFldText(SenderPos, start);
    const std::string b = Sender->GetFldText(SenderPos, end);
    if (IsBlankStr(a.c_str()) || IsBlankStr(b.c_str()))
        return nullptr;
    auto* entries = mAVL->Find(a + " " + b);
    if (!entries)
        entries = mAVL->Find(b + " " + a);
    if (!entries || entries->empty())
        return nullptr;
    if (RecvPos)
        RecvPos[0] = entries->front().RecNo;
    return &entries->front();
}

int CZLIMEXTable::FindRec(int* RecvPos, CIMEXTable* Sender, int* Pos)
{
    if (!mAVL || !Sender)
        return 0;
    if (mTwoNameKey) {
        const int before = RecvPos ? RecvPos[0] : -1;
        const AVLPipeIDSearchTree::Entry* e = FindLinkByNodeNames(Sender, RecvPos, Pos);
        return e && (!RecvPos || before != e->RecNo) ? 1 : 0;
    }
    const auto* entries = mAVL->Find(Sender->GetFldText(Pos, mKeyFld));
    if (!entries)
        return 0;
    for (const AVLPipeIDSearchTree::Entry& e : *entries) {
        if (!RecvPos || RecvPos[0] == -1) {
            if (RecvPos)
                RecvPos[0] = e.RecNo;
            return 1;
        }
        if (RecvPos[0] == e.RecNo)
            RecvPos[0] = -1;
    }
    return 0;
}

int CZLIMEXTable::IsRecValid(int* Pos)
{
    CZLIMEXNetWork* net = Net();
    CElementDesc* desc = Desc();
    if (!net || !(net->Attribs() & UseCurrentNetwork) || !desc || !desc->HasObjects() || !gNetzMngr)
        return 1;
    CCoreGraficObj* obj = gNetzMngr->ObjAt(uint16_t(Typ()), Pos[0]);
    if (!obj)
        return 1;
    if (ImexOnlySelected() && !(obj->mState & OBJSTATE_COPYMARK))
        return 0;
    if (net->Attribs() & InteractiveRun)
        return 1;
    return obj->IsInactive() ? 0 : 1;
}

int CZLIMEXTable::RequirePartnerFld(CIMEXTable* Partner, const CFldRef& Ref)
{
    if (Partner->GetFldByZOLVEXID(Ref, nullptr, 0))
        return 0;
    if (!GetFldByZOLVEXID(Ref, nullptr, 0))
        return 0;
    const OneObjFld* desc = DB() ? DB()->FldDescOfRef(Ref) : nullptr;
    CurLogPrintf(0x40000, GetStr1(kTxtPartnerLacksFld), desc ? desc->Text : Ref.Name(), ImexTypeName(Typ(), 2));
    CurLogPrintf(0x40000, "\n");
    return -1;
}

int CZLIMEXTable::PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report)
{
    const int rc = CIMEXTable::PrepareTable(Partner, IsReceiver, Report);
    if (rc != 0 || !Partner || !IsReceiver || (Partner->Attribs() & DummyTable))
        return rc;
    CElementDesc* desc = Desc();
    if (Typ() == 1) {
        RequirePartnerFld(Partner, mKnam);
    } else if (desc && desc->IsStrek() && mFldMap && Partner->Parent() && Partner->Parent()->GetTable(1)) {
        RequirePartnerFld(Partner, (*mFldMap)[CFldMap::kKnoName]);
        RequirePartnerFld(Partner, (*mFldMap)[CFldMap::kEndName]);
    }
    if (PartnerOption(Partner, TABOPT_DONTCREATE_AT) && !mTwoNameKey && mKeyFld.Name()[0])
        RequirePartnerFld(Partner, mKeyFld);
    return 0;
}
