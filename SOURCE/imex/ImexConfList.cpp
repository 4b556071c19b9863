// The configuration list and the table lists of each exchange kind: their
// list switches, the nested lists they make, their dialogs and help
// contexts, and the places of the table fields inside the records.
#include "SOURCE/imex/ImexConfList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/OdbcSession.h"

namespace {

constexpr const char* kImexConfSrc = "KYXDGIMX";
constexpr int kImexNameFieldSize = 32;
constexpr int kImexConfListText = 2825;

// Element edit dialogs of the configurations and of their tables.
constexpr int kTextConfDlg = 134;
constexpr int kOdbcConfDlg = 137;
constexpr int kOtherConfDlg = 167;
constexpr int kTextTablesDlg = 135;
constexpr int kOdbcTablesDlg = 138;
constexpr int kDbfTablesDlg = 168;

} // namespace

CIMEXConfList* gIMEXConfList = nullptr;
int gIMEXAllFlds = 0;

int ImexRecI16(const void* Rec, int RecSize, int At)
{
    if (!Rec || At < 0 || At + 2 > RecSize)
        return 0;
    const auto* b = static_cast<const unsigned char*>(Rec) + At;
    return int16_t(uint16_t(b[0] | (b[1] << 8)));
}

// Nested lists, no fixed edit dialog (it follows the kind), sorted, unique
// names, an editor with a plain list box.
CIMEXConfList::CIMEXConfList()
    : CStructArrDlg(GetStr1(kImexConfListText), kImexNameFieldSize, IMEXCONF_REC_SIZE, 1, 0, 1, 1, 1, 0)
{
}

std::unique_ptr<CStructArrDlg> CIMEXConfList::NewListEntry(const char* Name, int SubTyp)
{
    switch (SubTyp) {
    case IMEXKIND_TEXT:
        return std::make_unique<CIMEXTEXTConfig>(Name);
    case IMEXKIND_ODBC:
        return std::make_unique<CIMEXODBCConfig>(Name);
    case IMEXKIND_SHAPE:
    case IMEXKIND_MAPINFO:
    case IMEXKIND_DBF:
        return std::make_unique<CIMEXDBFConfig>(Name);
    case IMEXKIND_SDF:
        return std::make_unique<CSDFIMEXConfig>(Name);
    default:
        InternalError("CIMEXConfList::NewListEntry: unknown exchange kind", SubTyp, kImexConfSrc, __LINE__);
        return nullptr;
    }
}

int CIMEXConfList::ArrEditDlogNo(int No)
{
    switch (ListEntrySubTyp(No)) {
    case IMEXKIND_ODBC:
        return kOdbcConfDlg;
    case IMEXKIND_TEXT:
        return kTextConfDlg;
    default:
        return kOtherConfDlg;
    }
}

int CIMEXConfList::ListEntrySubTyp(int No)
{
    return No >= 0 && No < Count() ? ImexRecI16(Data(No), Size(), IMEXCONF_KIND_AT) : 0;
}

int CIMEXConfList::HelpId()
{
    return 412100;
}

// Nested lists (the field lists), not unique, an editor.
CIMEXConfig::CIMEXConfig(const char* Name, int ArrEditDlogNo, int Sorted)
    : CStructListAndEditDlg(Name, kImexNameFieldSize, IMEXTABLE_REC_SIZE, 1, ArrEditDlogNo, Sorted, 0, 1)
{
}

CIMEXTableDef* CIMEXConfig::StructArrOf(int i)
{
    return dynamic_cast<CIMEXTableDef*>(StructArr(i));
}

unsigned char* CIMEXConfig::TableOptions(int)
{
    return nullptr;
}

int CIMEXConfig::ResolveTableTypes()
{
    return 0;
}

int CIMEXConfig::SaveRunOptions(int)
{
    return 0;
}

int CIMEXConfig::RestoreRunOptions(int)
{
    return 0;
}

int CIMEXConfig::CanExport()
{
    return 1;
}

int CIMEXConfig::TableTyp(int)
{
    if (Count() != 0)
        InternalError("! Count()", Count(), kImexConfSrc, __LINE__);
    return 0;
}

int CIMEXConfig::OwnerKind()
{
    CStructArrDlg* owner = Parent();
    if (!owner || ParentEntry() < 0 || ParentEntry() >= owner->Count())
        return -1;
    return owner->ListEntrySubTyp(ParentEntry());
}

int CIMEXConfig::StoredTableTyp(int No)
{
    return ImexRecI16(Data(No), Size(), IMEXTABLE_TYP_AT);
}

unsigned char* CIMEXConfig::TablePart(int No, int At)
{
    auto* rec = static_cast<unsigned char*>(Data(No));
    return rec ? rec + At : nullptr;
}

CIMEXTEXTConfig::CIMEXTEXTConfig(const char* Name) : CIMEXConfig(Name, kTextTablesDlg, 0) {}

std::unique_ptr<CStructArrDlg> CIMEXTEXTConfig::NewListEntry(const char* Name, int)
{
    return std::make_unique<CIMEXTEXTTableFlds>(Name);
}

int CIMEXTEXTConfig::HelpId()
{
    return 412200;
}

unsigned char* CIMEXTEXTConfig::TableOptions(int No)
{
    return TablePart(No, IMEXTABLE_TEXT_PART_AT);
}

int CIMEXTEXTConfig::TableTyp(int No)
{
    return StoredTableTyp(No);
}

CIMEXODBCConfig::CIMEXODBCConfig(const char* Name)
    : CIMEXConfig(Name, kOdbcTablesDlg, 0), mSession(std::make_unique<ODBC_SESSION>())
{
}

// The tables are copied; the copy's session is a new one of its own.
CIMEXODBCConfig::CIMEXODBCConfig(const CIMEXODBCConfig& Other)
    : CIMEXConfig(Other), mSession(std::make_unique<ODBC_SESSION>())
{
}

CIMEXODBCConfig::~CIMEXODBCConfig() = default;

std::unique_ptr<CStructArrDlg> CIMEXODBCConfig::NewListEntry(const char* Name, int)
{
    return std::make_unique<CIMEXODBCTableFlds>(Name);
}

int CIMEXODBCConfig::HelpId()
{
    return 412320;
}

unsigned char* CIMEXODBCConfig::TableOptions(int No)
{
    return TablePart(No, IMEXTABLE_ODBC_PART_AT);
}

int CIMEXODBCConfig::TableTyp(int No)
{
    return StoredTableTyp(No);
}

CIMEXDBFConfig::CIMEXDBFConfig(const char* Name) : CIMEXConfig(Name, kDbfTablesDlg, 0) {}

std::unique_ptr<CStructArrDlg> CIMEXDBFConfig::NewListEntry(const char* Name, int)
{
    return std::make_unique<CIMEXDBFFields>(Name);
}

int CIMEXDBFConfig::HelpId()
{
    switch (OwnerKind()) {
    case IMEXKIND_SHAPE:
        return 412410;
    case IMEXKIND_MAPINFO:
        return 412510;
    default:
        return 412600;
    }
}

unsigned char* CIMEXDBFConfig::TableOptions(int No)
{
    return TablePart(No, IMEXTABLE_DBF_PART_AT);
}

int CIMEXDBFConfig::CanExport()
{
    const int kind = OwnerKind();
    return kind == IMEXKIND_SHAPE || kind == IMEXKIND_MAPINFO ? 0 : 1;
}

int CIMEXDBFConfig::TableTyp(int No)
{
    return StoredTableTyp(No);
}

CSDFIMEXConfig::CSDFIMEXConfig(const char* Name) : CIMEXDBFConfig(Name) {}
