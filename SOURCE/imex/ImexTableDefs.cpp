// The field lists of import/export tables: their record sizes and help
// contexts, and where a field keeps its field reference and its options
// and the owning table its element type and its options.
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/imex/ImexConfList.h"

#include <cstring>

namespace {

constexpr int kImexFldNameFieldSize = 32;

// Where each kind's field record keeps its field reference and options.
constexpr int kTextFldRefAt = 18;
constexpr int kTextFldOptionsAt = 92;
constexpr int kOdbcFldRefAt = 656;
constexpr int kOdbcFldOptionsAt = 952;
constexpr int kDbfFldRefAt = 0;
constexpr int kDbfFldOptionsAt = IMEXDBFDEF_OPTIONS_AT;

} // namespace

// No nested lists, no edit dialog of its own, unsorted, names not checked,
// an editor.
CIMEXTableDef::CIMEXTableDef(const char* Name, int RecSize)
    : CStructListAndEditDlg(Name, kImexFldNameFieldSize, RecSize, 0, 0, 0, 0, 1)
{
}

// A field reference keeps the field's name in its first 32 bytes.
char* CIMEXTableDef::LineText(char* Buffer, int No)
{
    const unsigned char* ref = FldRef(No);
    const char* name = ref ? reinterpret_cast<const char*>(ref) : "";
    std::snprintf(Buffer, 256, "%.*s", int(strnlen(name, 32)), name);
    return Buffer;
}

unsigned char* CIMEXTableDef::TableOptions()
{
    return nullptr;
}

unsigned char* CIMEXTableDef::FldOptions(int)
{
    return nullptr;
}

int CIMEXTableDef::OwnerTableTyp()
{
    const void* table = ParentData();
    return table && Parent() ? ImexRecI16(table, Parent()->Size(), IMEXTABLE_TYP_AT) : 0;
}

unsigned char* CIMEXTableDef::OwnerPart(int At)
{
    auto* table = static_cast<unsigned char*>(ParentData());
    return table ? table + At : nullptr;
}

unsigned char* CIMEXTableDef::FieldPart(int No, int At)
{
    auto* rec = static_cast<unsigned char*>(Data(No));
    return rec ? rec + At : nullptr;
}

CIMEXTEXTTableFlds::CIMEXTEXTTableFlds(const char* Name) : CIMEXTableDef(Name, IMEXTEXTFLD_REC_SIZE) {}

int CIMEXTEXTTableFlds::HelpId()
{
    return 412230;
}

int CIMEXTEXTTableFlds::Typ()
{
    return OwnerTableTyp();
}

unsigned char* CIMEXTEXTTableFlds::FldRef(int No)
{
    return FieldPart(No, kTextFldRefAt);
}

unsigned char* CIMEXTEXTTableFlds::TableOptions()
{
    return OwnerPart(IMEXTABLE_TEXT_PART_AT);
}

unsigned char* CIMEXTEXTTableFlds::FldOptions(int No)
{
    return FieldPart(No, kTextFldOptionsAt);
}

CIMEXODBCTableFlds::CIMEXODBCTableFlds(const char* Name) : CIMEXTableDef(Name, IMEXODBCFLD_REC_SIZE) {}

int CIMEXODBCTableFlds::Typ()
{
    return OwnerTableTyp();
}

unsigned char* CIMEXODBCTableFlds::FldRef(int No)
{
    return FieldPart(No, kOdbcFldRefAt);
}

unsigned char* CIMEXODBCTableFlds::TableOptions()
{
    return OwnerPart(IMEXTABLE_ODBC_PART_AT);
}

unsigned char* CIMEXODBCTableFlds::FldOptions(int No)
{
    return FieldPart(No, kOdbcFldOptionsAt);
}

CIMEXDBFFields::CIMEXDBFFields(const char* Name) : CIMEXTableDef(Name, IMEXDBFFLD_REC_SIZE) {}

int CIMEXDBFFields::HelpId()
{
    return 50250;
}

int CIMEXDBFFields::Typ()
{
    return OwnerTableTyp();
}

unsigned char* CIMEXDBFFields::FldRef(int No)
{
    return FieldPart(No, kDbfFldRefAt);
}

unsigned char* CIMEXDBFFields::TableOptions()
{
    return OwnerPart(IMEXTABLE_DBF_PART_AT);
}

unsigned char* CIMEXDBFFields::FldOptions(int No)
{
    return FieldPart(No, kDbfFldOptionsAt);
}
