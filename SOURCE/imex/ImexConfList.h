// The list of import/export configurations and the table lists of one
// configuration, one class per exchange kind. Each configuration record
// (3674 bytes) owns the list of its tables (2934-byte records), and each
// table record owns the list of its fields (ImexTableDefs.h). These
// classes fix the record sizes, the dialogs, the switches of their lists
// and the places of the fields the framework reaches through them; the
// exchange itself, the dialogs' events and the printed definitions come
// with the formats.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <cstdio>
#include <memory>

class ODBC_SESSION;

// Exchange kinds of a configuration (its subtype).
inline constexpr int IMEXKIND_TEXT = 0;
inline constexpr int IMEXKIND_ODBC = 1;
inline constexpr int IMEXKIND_SHAPE = 2;
inline constexpr int IMEXKIND_MAPINFO = 3;
inline constexpr int IMEXKIND_DBF = 4;
inline constexpr int IMEXKIND_SDF = 5;

// Record sizes.
inline constexpr int IMEXCONF_REC_SIZE = 3674;
inline constexpr int IMEXTABLE_REC_SIZE = 2934;
// Where a configuration record keeps its exchange kind (int16).
inline constexpr int IMEXCONF_KIND_AT = 396;
// Where a table record keeps its element type (int16).
inline constexpr int IMEXTABLE_TYP_AT = 36;
// Where a table record of each kind keeps its kind-specific part.
inline constexpr int IMEXTABLE_TEXT_PART_AT = 466;
inline constexpr int IMEXTABLE_ODBC_PART_AT = 1142;
inline constexpr int IMEXTABLE_DBF_PART_AT = 310;

// The little-endian int16 at byte At of a record (0 without record or
// beyond RecSize).
int ImexRecI16(const void* Rec, int RecSize, int At);

// The configurations (gIMEXConfList).
class CIMEXConfList : public CStructArrDlg {
public:
    CIMEXConfList();

    // The table list of an entry of this kind; a kind above 5 is an
    // internal error and gives none.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // 137 for ODBC, 134 for text, 167 for the others.
    int ArrEditDlogNo(int No) override;
    // The entry's exchange kind (byte 396).
    int ListEntrySubTyp(int No) override;
    int HelpId() override;
};

// The tables of one configuration: the operations every kind answers.
class CIMEXConfig : public CStructListAndEditDlg {
public:
    // Name, the element edit dialog and the sorted switch.
    CIMEXConfig(const char* Name, int ArrEditDlogNo, int Sorted);

    // The kind-specific part of table No; none in the base.
    virtual unsigned char* TableOptions(int No);
    // Finds every table's element type again from its stored tag; the
    // base has nothing to do: 0.
    virtual int ResolveTableTypes();
    // Exchange the configuration's run options with the global ones
    // around a run; the base has none: 0.
    virtual int SaveRunOptions(int Flag);
    virtual int RestoreRunOptions(int Flag);
    // Whether the configuration can export; 1 in the base.
    virtual int CanExport();
    // The element type of table No; the base has no tables ("! Count()"
    // when it holds some) and answers 0.
    virtual int TableTyp(int No);
    // The printed definition and its head; not available yet (logged, -1).
    virtual int WriteDefinition(std::FILE* File);
    virtual int WriteHeader(std::FILE* File);

protected:
    // The exchange kind of the owning configuration, -1 without owner.
    int OwnerKind();
    // The element type of table No (byte 36).
    int StoredTableTyp(int No);
    // Byte At of table No, null for a bad number.
    unsigned char* TablePart(int No, int At);
};

// Text files (kind 0): dialog 135.
class CIMEXTEXTConfig : public CIMEXConfig {
public:
    explicit CIMEXTEXTConfig(const char* Name);
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    int HelpId() override;
    unsigned char* TableOptions(int No) override;
    int TableTyp(int No) override;
};

// ODBC data sources (kind 1): dialog 138. Each list holds its own ODBC
// session, made with it (a copy makes a new one) and dropped with it; the
// lists themselves never connect.
class CIMEXODBCConfig : public CIMEXConfig {
public:
    explicit CIMEXODBCConfig(const char* Name);
    CIMEXODBCConfig(const CIMEXODBCConfig& Other);
    ~CIMEXODBCConfig() override;
    ODBC_SESSION& Session() { return *mSession; }
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    int HelpId() override;
    unsigned char* TableOptions(int No) override;
    int TableTyp(int No) override;

private:
    std::unique_ptr<ODBC_SESSION> mSession;
};

// Shapefiles, MapInfo and dBASE tables (kinds 2 to 4): dialog 168.
class CIMEXDBFConfig : public CIMEXConfig {
public:
    explicit CIMEXDBFConfig(const char* Name);
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // 412410 for shapefiles, 412510 for MapInfo, else 412600.
    int HelpId() override;
    unsigned char* TableOptions(int No) override;
    // Shapefile and MapInfo configurations only import.
    int CanExport() override;
    int TableTyp(int No) override;
};

// The SDF exchange text (kind 5), built on the dBASE tables.
class CSDFIMEXConfig : public CIMEXDBFConfig {
public:
    explicit CSDFIMEXConfig(const char* Name);
};
