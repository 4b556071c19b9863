// The field lists of one import/export table, one class per exchange
// kind: text fields (1220-byte records), ODBC columns (2080) and the
// fields of dBASE, shapefile, MapInfo and SDF tables (1200). Each list is
// the nested list of a table record of its configuration (ImexConfList.h)
// and reaches that record through its owner for the element type and the
// table's options.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"
#include "SOURCE/imex/OdbcSession.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Record sizes.
inline constexpr int IMEXTEXTFLD_REC_SIZE = 1220;
inline constexpr int IMEXODBCFLD_REC_SIZE = 2080;
inline constexpr int IMEXDBFFLD_REC_SIZE = 1200;
// A dBASE-family field definition: its field reference at 0, the partner
// column's name (38 bytes) at 34, its options at 72.
inline constexpr int IMEXDBFDEF_NAME_AT = 34;
inline constexpr size_t IMEXDBFDEF_NAME_SIZE = 38;
inline constexpr int IMEXDBFDEF_OPTIONS_AT = 72;

class CIMEXTableDef : public CStructListAndEditDlg {
public:
    // Name and record size of the field records.
    CIMEXTableDef(const char* Name, int RecSize);

    // The name of field No's element-table field.
    char* LineText(char* Buffer, int No) override;
    // The element type of the owning table.
    virtual int Typ() = 0;
    // The field reference of field No inside its record.
    virtual unsigned char* FldRef(int No) = 0;
    // The kind-specific part of the owning table's record; none here.
    virtual unsigned char* TableOptions();
    // Field definition x, null for a bad number.
    unsigned char* FldDef(int x) { return x >= 0 && x < Count() ? static_cast<unsigned char*>(Data(x)) : nullptr; }
    // The options of field No inside its record; none here.
    virtual unsigned char* FldOptions(int No);
    // The printed definition: the table's own lines before its fields
    // (none here), and field No as "%2d: %s" with its list text and, on a
    // line of its own, its options. 0, or -1 when the file refused a line.
    virtual int WriteFieldsHeader(std::FILE* File);
    virtual int WriteField(std::FILE* File, int No);
    // Marks (0x8000 of the flags) the columns of the open element table
    // that the list names, and the one named like the record number; the
    // others lose the mark.
    void MarkUsedFlds();

protected:
    // The owning table's element type (its byte 36), 0 without owner.
    int OwnerTableTyp();
    // Byte At of the owning table's record, null without owner.
    unsigned char* OwnerPart(int At);
    // Byte At of field No, null for a bad number.
    unsigned char* FieldPart(int No, int At);
};

class CIMEXDefWin;
class CIMEXTEXTConfig;
struct ImexDefTable;

// Fields of a text table, edited in dialog 135 beside the definition
// window.
class CIMEXTEXTTableFlds : public CIMEXTableDef {
public:
    explicit CIMEXTEXTTableFlds(const char* Name);
    // Fields dropped while their dialog is open (the list read anew from a
    // configuration file) leave the definition window without its part.
    ~CIMEXTEXTTableFlds() override;
    // Dialog 135.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // Closes the definition window with the dialog and, when the
    // configuration dialogs wait to come back (and the automatic tests do
    // not run), starts the task window's 100 ms timer that reopens them.
    int CloseDlog(int Button, int KeepSaveData) override;
    // The field's text, then its title, or its column ("Pos %d-%d" for
    // fixed columns) and, with several lines per record, its line.
    char* LineText(char* Buffer, int No) override;
    // A new field: factor 1; with delimited rows the column after the one
    // shown (format 1: the first field column 1).
    int InitEntry(int No, const char* NewName) override;
    int HelpId() override;
    void UpdateButtons(WINDOW Win, int No) override;
    // The checks of the edited field (texts 2457, 3238, 2458, 2986, 2987,
    // 2567), then the controls into field No; non-zero refuses it.
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;
    int Typ() override;
    unsigned char* FldRef(int No) override;
    unsigned char* TableOptions() override;
    unsigned char* FldOptions(int No) override;
    // The label lines of the table's settings before its fields; 0, or -1
    // when the file refused a line.
    int WriteFieldsHeader(std::FILE* File) override;

    // The owning table's record and configuration; null without owner.
    unsigned char* TableRec();
    CIMEXTEXTConfig* Config();
    int Format();
    bool Delimited();
    // The lines per record: control 204 while the dialog is open, else the
    // table's; at least 1.
    int LinesPerRecord();
    // Format 1 with fields found by their titles (222 while the dialog is
    // open).
    bool ByTitle();
    // How the table lies in the file, for the definition window; the
    // counted range of formats 0 and 4 taken from the table definitions in
    // a file of LineCount lines.
    ImexDefTable DefTable(int LineCount);
    // Every table with its count read from the file gets the number at its
    // count position; control 208 shows the current table's.
    void ReadCountsFromFile();
    void SetDefWin(CIMEXDefWin* Win) { mDefWin = Win; }
    CIMEXDefWin* DefWin() const { return mDefWin; }
    // The record-count dialog 136 (modal).
    int RecordCountDlog();
    // The element types of the configuration's other tables: the types the
    // parent list 212 offers.
    std::vector<int> OtherTableTypes();

private:
    void FillTableControls(WINDOW Win);
    void StoreTableControls(WINDOW Win);
    void UpdateTableControls(WINDOW Win);
    bool OkAccepted(WINDOW Win);
    void OnControl(WINDOW Win, int Id);
    void TakeMarkedRange(WINDOW Win);
    void TakeMarkedLine(WINDOW Win);
    void ChooseFile(WINDOW Win);
    void MarkField(WINDOW Win);
    bool ValidateEntry(WINDOW Win, int No);

    CIMEXDefWin* mDefWin = nullptr;
    // The table record as it was when the dialog opened, for Cancel.
    std::vector<unsigned char> mTableCopy;
    bool mChooserChanged = false;
};

// 1 while dialog 135 of a text table exists: the built-in automatic tests
// let the dialog's events run until it has closed.
extern int IsTextTableDefOpen;

class CIMEXODBCConfig;

// Columns of an ODBC table.
class CIMEXODBCTableFlds : public CIMEXTableDef {
public:
    explicit CIMEXODBCTableFlds(const char* Name);
    // Dialog 138: source table, condition, columns, links, sample rows.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // The field's text, " <> " or " <- " by its key mark, then the table
    // (its link chain for a linked column) and the column joined by ".".
    char* LineText(char* Buffer, int No) override;
    // Factor 1.0.
    int InitEntry(int No, const char* NewName) override;
    void UpdateButtons(WINDOW Win, int No) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;
    int Typ() override;
    unsigned char* FldRef(int No) override;
    unsigned char* TableOptions() override;
    unsigned char* FldOptions(int No) override;
    // The source table of the owning table record.
    std::string SourceTable();
    // The description of field No's link chain ("" without links) and
    // the last table of the chain (the source table without links).
    std::string ChainText(int No);
    std::string LastTable(int No);
    // The column names of Table, read once per dialog through the owning
    // configuration's session; null when they cannot be read.
    const std::vector<std::string>* Columns(const std::string& Table);
    // Checks the source table and the columns of the fields without
    // links: the number of missing ones reported (3506, 3507), -1 when
    // the data source cannot be reached.
    int CheckTable();
    // The sample rows shown in the grid.
    const ODBCSampleData& Sample() const { return mSample; }
    int SampleColumn() const { return mSampleColumn; }

private:
    CIMEXODBCConfig* Owner();
    unsigned char* Table();
    void OnCreateDialog(WINDOW Win);
    // Reads the sample rows from row mSampleRow on (the columns from the
    // start unless Reread) and shows them.
    void LoadSample(WINDOW Win, bool Reread);
    void ShowSample(WINDOW Win);
    void OnScroll(WINDOW Win, int Id, const EVENT* Ev);
    void ShowColumns(WINDOW Win, int No);

    std::map<std::string, std::vector<std::string>> mColumnCache;
    // The element field chooser was changed since the field was shown.
    bool mChooserChanged = false;
    ODBCSampleData mSample;
    int mSampleColumn = 0;
    int mSampleRow = 0;
};

// Fields of a dBASE, shapefile, MapInfo or SDF table. The list holds the
// partner file's field names while its dialog works with them.
class CIMEXDBFFields : public CIMEXTableDef {
public:
    explicit CIMEXDBFFields(const char* Name);
    // Dialog 168: the partner file, the fields and their partner fields.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // The field's text and "->" with its partner field.
    char* LineText(char* Buffer, int No) override;
    int HelpId() override;
    void UpdateButtons(WINDOW Win, int No) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;
    int Typ() override;
    unsigned char* FldRef(int No) override;
    unsigned char* TableOptions() override;
    unsigned char* FldOptions(int No) override;
    // The partner file's field names, an empty line first: 0; -1 when the
    // file is missing (no list), not a dBASE file (text 3749) or
    // unreadable (an empty list).
    int ReadPartnerFields();
    // The partner field names; null while there is no list.
    const std::vector<std::string>* PartnerFields() const { return mFieldList.get(); }
    // The owning table's partner file.
    std::string PartnerFile();

private:
    // Button 100: a new partner file and its field names.
    void ChoosePartnerFile(WINDOW Win);
    std::unique_ptr<std::vector<std::string>> mFieldList;
    // The element field chooser was changed since the field was shown.
    bool mChooserChanged = false;
};
