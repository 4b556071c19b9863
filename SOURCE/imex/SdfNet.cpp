// The partner network of an SDF run: which element types take part, one
// table per type under its tag, the field-list file that chooses the
// fields, and the medium stored in a file.
#include "SOURCE/imex/SdfExchange.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/FldRefGlobals.h"

#include <cctype>
#include <filesystem>
#include <strings.h>

namespace {

constexpr uint32_t kCatalogueFileFlag = 0x10000000;
constexpr int kProjectsTyp = 13;
constexpr int kNeverSdfTyp = 17;

// A header record's tag: the first three characters after blanks and tabs.
std::string SdfLineTag(const std::string& Line)
{
    const auto first = Line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : Line.substr(first, 3);
}

std::string SdfTagOf(int Typ)
{
    std::string tag = gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ)->ShortTag() : "";
    return tag == "STR" ? "SXX" : tag;
}

} // namespace

namespace {

// A catalogue type takes part only when every catalogue table of the type
// applies to the network's medium (the general parameters in memory, which
// the loaded network and an imported header set); without a medium every
// table applies.
int SdfCatalogueServesMedium(int Typ)
{
    const char medium = gNetzMngr && gNetzMngr->GenData() ? gNetzMngr->GenData()->Medi : 0;
    for (const CTypeTableDef* def : gTypeTableList) {
        if (!def || (def->mMngrIndex ? def->mMngrIndex : def->mOwnTyp) != Typ)
            continue;
        if (medium && !DefServesMedium(def, medium))
            return 0;
    }
    return 1;
}

} // namespace

int IsSDFElementType(int Typ, int All)
{
    if (Typ <= 0 || !gElementMngr || Typ > gElementMngr->Count() || !gElementMngr->HasDesc(Typ))
        return 0;
    if (Typ == kProjectsTyp)
        return 1;
    CElementDesc* desc = GetElementDesc(Typ);
    const int tableTypes = gIMEXRunOptions.Get(SDF_TABLE_TYPES_AT);
    if ((All || tableTypes) && desc->FileDesc() && (desc->FileDesc()->mFlags & kCatalogueFileFlag))
        return SdfCatalogueServesMedium(Typ);
    if (!desc->DBIfAny())
        return 0;
    if (!desc->HasRecords() && !tableTypes)
        return 0;
    if (desc->IsDrawingObj() &&
        !(All || gIMEXRunOptions.Get(SDF_DRAWING_OBJS_AT) || gIMEXRunOptions.Get(SDF_TYPE_AT)))
        return 0;
    return Typ == kNeverSdfTyp ? 0 : 1;
}

CZLIMSDFNetWork::CZLIMSDFNetWork(uint32_t Attribs, int All) : CTEXTNetWork(Attribs | TransferInRecordOrder)
{
    SetTextLayout(IMEXNET_FORMAT_TAGGED);
    SetRowDelimiter(gIMEXRunOptions.Get(SDF_DELIMITED_AT) ? ";" : "");
    SetDecimalSeparator(gIMEXRunOptions.Get(SDF_DECIMAL_COMMA_AT) ? "," : ".");
    if (!gElementMngr)
        return;
    const int oneType = gIMEXRunOptions.Get(SDF_ONE_TYPE_AT);
    const int asOther = oneType && gIMEXRunOptions.Get(SDF_AS_OTHER_TYPE_AT);
    const int first = oneType ? gIMEXRunOptions.Get(SDF_TYPE_AT) : 0;
    for (int typ = first; typ <= gElementMngr->Count(); ++typ) {
        if (!IsSDFElementType(typ, All))
            continue;
        const std::string tag = SdfTagOf(asOther ? gIMEXRunOptions.Get(SDF_OTHER_TYPE_AT) : typ);
        auto table = std::make_unique<CZLIMSDFTable>(short(typ), tag.c_str(), PlacesAddedFlds);
        CZLIMSDFTable* t = table.get();
        if (AddTable(table.release()) != 0)
            break;
        t->ResetColumnCounter();
        if (oneType)
            break;
    }
}

CZLIMSDFNetWork* BuildZLIMSDFObj(int All)
{
    auto* net = new CZLIMSDFNetWork(SyncFldsByName | SyncronizeAddMissing | TakeFldRefsByName, All);
    TraceMsg(0, "BuildZLIMSDFObj returns %p\n", static_cast<void*>(net));
    return net;
}

// The field-list file's descriptions become the tables' fields; tables it
// does not describe leave the network, and the internal side gets a table
// for every type that remains.
int CZLIMSDFNetWork::TakeFieldList()
{
    const std::string own = FileName();
    const std::string ownDir = Dir();
    const std::filesystem::path list(mFldListFile);
    SetDir(list.parent_path().c_str());
    SetFileName(list.filename().c_str());
    int rc = CTEXTNetWork::Open(1);
    if (rc == 0) {
        BeginRead();
        CTEXTNetWork::Close();
    }
    SetDir(ownDir.c_str());
    SetFileName(own.c_str());
    if (rc)
        return rc;
    auto* internal = dynamic_cast<CZLIMEXNetWork*>(OtherNet());
    for (int i = 0; i < TableCount(); ++i) {
        CIMEXTable* t = Table(i);
        if (t->FldCount() == 0) {
            RemoveTable(i--);
            continue;
        }
        if (internal && !internal->GetTable(t->Typ()))
            internal->AddTable(new CZLIMEXTable(t->Typ()));
        t->AddFld(new CZLIMSDFFld(gFldRefRecNo.Name(), IMEXTYPENUM, 6, 0));
    }
    return 0;
}

int CZLIMSDFNetWork::Open(int ReadOnly)
{
    if (!mFldListFile.empty())
        if (int rc = TakeFieldList())
            return rc;
    return CTEXTNetWork::Open(ReadOnly);
}

int CZLIMSDFNetWork::ReadMedium(char* Letter)
{
    if (CTEXTNetWork::Open(1) != 0)
        return 0;
    std::string line;
    int found = 0;
    while (!found && ReadLine(line) == 0) {
        if (strcasecmp(SdfLineTag(line).c_str(), "MED") != 0)
            continue;
        const size_t from = line.find_first_not_of(" \t") + 3;
        const std::string rest = from < line.size() ? line.substr(from) : std::string();
        const auto at = rest.find_first_not_of(" \t");
        if (at != std::string::npos) {
            *Letter = rest[at];
            found = 1;
        }
    }
    CTEXTNetWork::Close();
    return found;
}

int GetSDFFileMedium(const char* Dir, const char* File, char* Letter)
{
    std::unique_ptr<CZLIMSDFNetWork> net(BuildZLIMSDFObj(1));
    net->SetDir(Dir);
    net->SetFileName(File);
    return net->ReadMedium(Letter);
}
