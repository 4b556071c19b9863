// The field lists of one import/export table, one class per exchange
// kind: text fields (1220-byte records), ODBC columns (2080) and the
// fields of dBASE, shapefile, MapInfo and SDF tables (1200). Each list is
// the nested list of a table record of its configuration (ImexConfList.h)
// and reaches that record through its owner for the element type and the
// table's options.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <cstdio>

// Record sizes.
inline constexpr int IMEXTEXTFLD_REC_SIZE = 1220;
inline constexpr int IMEXODBCFLD_REC_SIZE = 2080;
inline constexpr int IMEXDBFFLD_REC_SIZE = 1200;

class CIMEXTableDef : public CStructListAndEditDlg {
public:
    // Name and record size of the field records.
    CIMEXTableDef(const char* Name, int RecSize);

    // The element type of the owning table.
    virtual int Typ() = 0;
    // The field reference of field No inside its record.
    virtual unsigned char* FldRef(int No) = 0;
    // The kind-specific part of the owning table's record; none here.
    virtual unsigned char* TableOptions();
    // The options of field No inside its record; none here.
    virtual unsigned char* FldOptions(int No);
    // The printed definition's field lines; not available yet (logged,
    // -1).
    virtual int WriteFieldsHeader(std::FILE* File);
    virtual int WriteField(std::FILE* File, int No);

protected:
    // The owning table's element type (its byte 36), 0 without owner.
    int OwnerTableTyp();
    // Byte At of the owning table's record, null without owner.
    unsigned char* OwnerPart(int At);
    // Byte At of field No, null for a bad number.
    unsigned char* FieldPart(int No, int At);
};

// Fields of a text table.
class CIMEXTEXTTableFlds : public CIMEXTableDef {
public:
    explicit CIMEXTEXTTableFlds(const char* Name);
    int HelpId() override;
    int Typ() override;
    unsigned char* FldRef(int No) override;
    unsigned char* TableOptions() override;
    unsigned char* FldOptions(int No) override;
};

// Columns of an ODBC table.
class CIMEXODBCTableFlds : public CIMEXTableDef {
public:
    explicit CIMEXODBCTableFlds(const char* Name);
    int Typ() override;
    unsigned char* FldRef(int No) override;
    unsigned char* TableOptions() override;
    unsigned char* FldOptions(int No) override;
};

// Fields of a dBASE, shapefile, MapInfo or SDF table.
class CIMEXDBFFields : public CIMEXTableDef {
public:
    explicit CIMEXDBFFields(const char* Name);
    int HelpId() override;
    int Typ() override;
    unsigned char* FldRef(int No) override;
    unsigned char* TableOptions() override;
    unsigned char* FldOptions(int No) override;
};
