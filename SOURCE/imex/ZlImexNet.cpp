// The internal side's network: its build, what it does when it opens and
// closes on either side, the second pass question and the undo of a pass.
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const char kZlNetSrc[] = "ZLIMEXNET";

// One run at a time, on the user-interface thread.
int sOnlySelected = 0;

CZLIMEXTable* ZlTable(CIMEXNetWork* Net, int i)
{
    return dynamic_cast<CZLIMEXTable*>(Net->Table(i));
}

int IsIdName(CFldMap& Map, const char* Name)
{
    for (int i : {int(CFldMap::kZolvexID), int(CFldMap::kClientID), int(CFldMap::kClient2ID)})
        if (Map[i].Name()[0] && std::strcmp(Map[i].Name(), Name) == 0)
            return 1;
    return 0;
}

int IsNodeNameName(CFldMap& Map, const char* Name)
{
    for (int i : {int(CFldMap::kKnoName), int(CFldMap::kEndName)})
        if (Map[i].Name()[0] && std::strcmp(Map[i].Name(), Name) == 0)
            return 1;
    return 0;
}

// A button label of the language library, "&" written as "~".
std::string ButtonLabel(int TextNo)
{
    std::string label = GetStr1(TextNo);
    std::replace(label.begin(), label.end(), '&', '~');
    return label;
}

} // namespace

int ImexOnlySelected()
{
    return sOnlySelected;
}

CZLIMEXNetWork::CZLIMEXNetWork(uint32_t Attribs)
    : CIMEXNetWork(Attribs), mLayerList(std::make_unique<CProjectMap>())
{
}

CZLIMEXNetWork::~CZLIMEXNetWork() = default;

void CZLIMEXNetWork::RaiseIdFldWidth(int Width)
{
    mIdFldWidth = std::max(mIdFldWidth, Width);
}

void CZLIMEXNetWork::RaiseNodeNameWidth(int Width)
{
    mNodeNameWidth = std::max(mNodeNameWidth, Width);
}

int CZLIMEXNetWork::KeepAside(const std::string& Path, int Move)
{
    std::error_code ec;
    if (!std::filesystem::exists(Path, ec))
        return 0;
    // A file already set aside: a replacing table opened again starts it
    // afresh, any other goes on with it.
    for (const auto& kept : mKept)
        if (kept.first == Path)
            return !Move || std::filesystem::remove(Path, ec) || !std::filesystem::exists(Path, ec) ? 0 : -1;
    const std::string copy = Path + ".$IMEXOLD";
    std::filesystem::remove(copy, ec);
    if (Move)
        std::filesystem::rename(Path, copy, ec);
    else
        std::filesystem::copy_file(Path, copy, ec);
    if (ec) {
        TraceMsg(0, "The element file \"%s\" could not be set aside: %s\n", Path.c_str(), ec.message().c_str());
        return -1;
    }
    mKept.emplace_back(Path, copy);
    return 0;
}

void CZLIMEXNetWork::PutBackKept()
{
    for (const auto& [path, copy] : mKept) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::rename(copy, path, ec);
        TraceMsg(0, "The element file \"%s\" is put back as it was before the import%s\n", path.c_str(),
                 ec ? " - failed" : "");
    }
    mKept.clear();
}

void CZLIMEXNetWork::DropKept()
{
    for (const auto& kept : mKept) {
        std::error_code ec;
        std::filesystem::remove(kept.second, ec);
    }
    mKept.clear();
}

int CZLIMEXNetWork::Transfer(CIMEXNetWork* Sender)
{
    const int rc = CIMEXNetWork::Transfer(Sender);
    if (rc == 0)
        DropKept();
    else
        PutBackKept();
    return rc;
}

int CZLIMEXNetWork::Open(int ReadOnly)
{
    mMode = ReadOnly;
    sOnlySelected = 0;
    mIdFldWidth = mNodeNameWidth = 0;
    if (ReadOnly)
        return (Attribs() & UseCurrentNetwork) ? OpenSending() : 0;
    return OpenReceiving();
}

// The selection question: 0 all objects, 1 cancel, 2 the selected ones,
// 3 these with their dependants and end nodes.
int CZLIMEXNetWork::AskSelection()
{
    const int n = GetSelectCount();
    if (n <= 0)
        return 0;
    const std::string all = ButtonLabel(kTxtSendAll);
    const std::string cancel = gButtonTexts.Cancel[0] ? std::string(gButtonTexts.Cancel) : ButtonLabel(214);
    const std::string selected = ButtonLabel(kTxtSendSelected);
    const std::string dependants = ButtonLabel(kTxtSendWithDependents);
    return Ask4Dlog(all.c_str(), cancel.c_str(), selected.c_str(), dependants.c_str(), GetStr1(kTxtSelectionQuestion),
                    n);
}

int CZLIMEXNetWork::OpenSending()
{
    if (Attribs() & InteractiveRun) {
        const int answer = AskSelection();
        if (answer == 1)
            return 1;
        if (answer == 2 || answer == 3) {
            sOnlySelected = 1;
            MarkObjectsForCopy(answer == 3);
        }
    }
    long sum = 0;
    CIMEXNetWork* other = OtherNet();
    for (int i = 0; other && i < other->TableCount(); ++i) {
        const short typ = other->Table(i)->Typ();
        if (typ == 0)
            continue;
        CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
        CKyxDbObj* db = mngr ? mngr->mDB : nullptr;
        sum += db && db->HasFile() ? long(db->RecCount()) : 1;
    }
    StatusSetMax(sum);
    return 0;
}

int CZLIMEXNetWork::OpenReceiving()
{
    CIMEXNetWork* other = OtherNet();
    if (!other) {
        AssertFailed("OtherNet()", kZlNetSrc, __LINE__);
        return -1;
    }
    for (int i = 0; i < other->TableCount(); ++i) {
        CIMEXTable* otherTable = other->Table(i);
        if (!otherTable) {
            AssertFailed("otherTable", kZlNetSrc, __LINE__);
            return -1;
        }
        if (otherTable->Typ() == 0)
            continue;
        CIMEXTable* myTable = GetTable(otherTable->Typ());
        if (!myTable) {
            AssertFailed("myTable", kZlNetSrc, __LINE__);
            return -1;
        }
        bool conditions = false;
        for (CIMEXTable* t : {otherTable, myTable})
            for (int f = 0; f < t->FldCount() && !conditions; ++f)
                conditions = t->Fld(f) && t->Fld(f)->ConditionFlag();
        if (conditions)
            if (int rc = myTable->PrepareTable(otherTable, 1, 1))
                return rc;
    }
    const std::string layers = TableFilePath(this, kLayerTableTyp);
    if (mLayerList->ReadWrite(0, layers.c_str()) != 0)
        TraceMsg(0, "The layer list of \"%s\" could not be read\n", layers.c_str());
    UpdateElementNames();
    return 0;
}

int CZLIMEXNetWork::Close()
{
    if (mMode)
        return 0;
    const std::string layers = TableFilePath(this, kLayerTableTyp);
    int rc = 0;
    if (mLayerList->ReadWrite(1, layers.c_str()) != 0) {
        TraceMsg(0, "The layer list could not be written to \"%s\"\n", layers.c_str());
        rc = -1;
    }
    SaveObjectDefsIfLoaded();
    return rc;
}

int CZLIMEXNetWork::WantsSecondPass()
{
    char text[1024] = {};
    int sum = 0;
    for (int i = 0; i < TableCount(); ++i)
        if (CZLIMEXTable* t = ZlTable(this, i))
            sum += CollectOverflowFlds(t, text, sizeof text);
    if (sum == 0)
        return 0;
    return AskYesNo(GetStr1(kTxtSecondPass), text) == 1 ? 1 : 0;
}

int CZLIMEXNetWork::Reopen(int /*ReadOnly*/)
{
    for (int i = 0; i < TableCount(); ++i)
        if (CZLIMEXTable* t = ZlTable(this, i))
            if (RollBackImport(t) != 0)
                return -1;
    ClearRecCounts();
    return 0;
}

const CTEXTTable* CZLIMEXNetWork::ExportTable(int Typ) const
{
    if (!mTextPartner || !gElementMngr || !gElementMngr->HasDesc(Typ))
        return nullptr;
    std::string tag = gElementMngr->Get(Typ)->ShortTag();
    if (tag == "STR")
        tag = "SXX";
    return tag.empty() ? nullptr : mTextPartner->FindTable(tag);
}

std::unique_ptr<CZLIMEXNetWork> BuildZLIMEXObj(uint32_t Attribs)
{
    auto net = std::make_unique<CZLIMEXNetWork>(Attribs);
    for (int i = 1; gElementMngr && i <= gElementMngr->Count(); ++i) {
        if (!gElementMngr->HasDesc(i) || !gElementMngr->Get(i)->DBIfAny())
            continue;
        if (net->AddTable(new CZLIMEXTable(short(i))) != 0)
            break;
    }
    return net;
}

int CollectOverflowFlds(CZLIMEXTable* Table, char* Text, size_t Size)
{
    auto* net = dynamic_cast<CZLIMEXNetWork*>(Table->Parent());
    CFldMap* map = Table->FldMap();
    int listed = 0;
    for (int i = 0; i < Table->FldCount(); ++i) {
        CIMEXFld* fld = Table->Fld(i);
        const int width = fld ? fld->LongestOverflow() : 0;
        if (width <= 0)
            continue;
        if (Text) {
            if (listed == 0) {
                char head[80];
                std::snprintf(head, sizeof head, "\n    %s: ", ImexTypeName(Table->Typ(), 1));
                StrCatN(Text, head, Size);
            }
            StrCatN(Text, fld->FldName(), Size);
            StrCatN(Text, ", ", Size);
        }
        Table->OverflowWidths().emplace(fld->FldName(), width);
        if (map && net) {
            if (IsIdName(*map, fld->FldName()))
                net->RaiseIdFldWidth(width);
            if (IsNodeNameName(*map, fld->FldName()))
                net->RaiseNodeNameWidth(width);
        }
        ++listed;
    }
    return listed;
}

int RollBackImport(CZLIMEXTable* Table)
{
    CKyxDbObj* db = Table->DB();
    if (!db || !db->HasFile())
        return 0;
    if (!Table->IsOpen()) {
        AssertFailed("mIsOpen", kZlNetSrc, __LINE__);
        return -1;
    }
    const int32_t count = db->RecCount();
    const int atOpen = Table->RecCountAtOpen();
    if (count > 0 && atOpen > 0) {
        for (int32_t r = atOpen; r < count; ++r) {
            db->ReadRec(r);
            db->SetDel();
        }
        // Records that stay would be taken as imported by the second pass.
        const int packed = db->Pack();
        Table->Close();
        if (packed != 0) {
            TraceMsg(0, "RollBackImport: the appended records could not be removed\n");
            return -1;
        }
    } else if (count > 0) {
        const std::string path = Table->GetSourceName();
        Table->Close();
        std::error_code ec;
        std::filesystem::remove(path, ec);
    } else {
        Table->Close();
    }
    Table->SetOpen(0);
    return 0;
}

std::string TableFilePath(const CIMEXNetWork* Net, short Typ)
{
    const auto* zl = dynamic_cast<const CZLIMEXNetWork*>(Net);
    if (Net && (Net->Attribs() & UseCurrentNetwork) && gNetzMngr) {
        if (zl && zl->Mode() == 0)
            return gNetzMngr->NetFilePath(uint16_t(Typ)).string();
        return NetOrMasterFileName(uint16_t(Typ), gNetzMngr->NetName(), gNetzMngr->NetDir()).string();
    }
    if (!Net)
        return std::string();
    return NetOrMasterFileName(uint16_t(Typ), Net->FileName(), Net->Dir()).string();
}
