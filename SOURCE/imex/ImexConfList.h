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
#include "SOURCE/imex/ImexNetDesc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class CBinFile;
class CIMEXTableDef;
class ODBC_SESSION;

// Exchange kinds of a configuration (its subtype).
inline constexpr int IMEXKIND_TEXT = 0;
inline constexpr int IMEXKIND_ODBC = 1;
inline constexpr int IMEXKIND_SHAPE = 2;
inline constexpr int IMEXKIND_MAPINFO = 3;
inline constexpr int IMEXKIND_DBF = 4;
inline constexpr int IMEXKIND_SDF = 5;

// Record size of a table.
inline constexpr int IMEXTABLE_REC_SIZE = 2934;
// The controls the configuration list adds to the list dialog (besides
// the summary line 14).
inline constexpr int IMEXLIST_IMPORT = 20;
inline constexpr int IMEXLIST_EXPORT = 21;
inline constexpr int IMEXLIST_WRITEDEFS = 24;
// Where a table record keeps its element type (int16).
inline constexpr int IMEXTABLE_TYP_AT = 36;
// Where a table record of each kind keeps its kind-specific part.
inline constexpr int IMEXTABLE_TEXT_PART_AT = 466;
inline constexpr int IMEXTABLE_ODBC_PART_AT = 1142;
inline constexpr int IMEXTABLE_DBF_PART_AT = 310;
// Where a dBASE-family table record keeps its data file's path (256 bytes).
inline constexpr int IMEXTABLE_DBF_PATH_AT = 54;
inline constexpr size_t IMEXTABLE_DBF_PATH_SIZE = 256;

// The little-endian int16 at byte At of a record (0 without record or
// beyond RecSize).
int ImexRecI16(const void* Rec, int RecSize, int At);

// The configurations (gIMEXConfList).
class CIMEXConfList : public CStructArrDlg {
public:
    CIMEXConfList();

    // The list block; a list read from an older file is brought into the
    // current layout (ImexConfSteps.h). Configurations whose tables could
    // not be brought over stay as read and make every write of the list
    // fail (traced), so the file they came from is never replaced without
    // them. 0 or -1.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    [[nodiscard]] int ReadDiscard(int Write, CBinFile& File, int32_t Version) override;
    // The list dialog with its summary (14), import (20), export (21) and
    // definitions file (24).
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // The base closes; a dialog gone for good clears the all-fields flag
    // and closes the catalogue tables it opened.
    int CloseDlog(int Button, int KeepSaveData) override;
    // The configuration's dialog; a change stamps ChangedBy and ChangedAt
    // (not during the text definition's round trip). 1 when changed.
    int EditEntry(int No) override;
    // A new configuration: its kind (preset by Duplicate, else chosen;
    // cancelling rejects it), the creator and date stamps, the option
    // defaults, then the name and the table list. 0 or -1.
    int InitEntry(int No, const char* NewName) override;
    // Enables import and export and shows the selected configuration's
    // summary.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;

    // The table list of an entry of this kind; a kind above 5 is an
    // internal error and gives none.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // 137 for ODBC, 134 for text, 167 for the others.
    int ArrEditDlogNo(int No) override;
    // The entry's exchange kind (byte 396).
    int ListEntrySubTyp(int No) override;
    int HelpId() override;

    // The printed definitions of one or all configurations into a text
    // file the user names, shown afterwards. 0, 1 when cancelled, -1 when
    // the file could not be written (reported).
    int WriteDefinitionsFile();
    // The configuration of this name other than Skip, compared as the list
    // dialog compares names; -1 when none.
    int Find(const char* Name, int Skip) { return FindName(Name, Skip); }
    // The exchange kind of configuration No, -1 out of range.
    int Kind(int No) { return No >= 0 && No < Count() ? ListEntrySubTyp(No) : -1; }
    // Whether the list holds configurations of an older file whose tables
    // could not be brought into the current layout.
    bool HoldsUnconverted() const { return mHeldUnconverted; }

private:
    // Import (1) or export (0) of the selected configuration.
    void RunSelected(int Import);
    // The kind Duplicate hands to the coming InitEntry (-1: none).
    int mPresetKind = -1;
    bool mHeldUnconverted = false;
};

// The configurations of the program, made at start-up.
extern CIMEXConfList* gIMEXConfList;
// Set while the list dialog is open: the field choosers of the
// import/export dialogs offer every field of the element tables.
extern int gIMEXAllFlds;

// Closes List's dialog with Button through its CloseDlog; 0.
int CloseListDlog(CStructArrDlg* List, int Button, int KeepSaveData);
// Opens the list dialog of gIMEXConfList (modeless, as the round-trip timer
// wants it); 0, -1 without list.
int OpenIMEXConfList();
// The list dialog of gIMEXConfList from its menu command: modal, so that it
// waits for the user (and for the keys a test run plays into it) before
// the command returns.
int ShowImExConfList();

// The tables of one configuration: the operations every kind answers.
class CIMEXConfig : public CStructListAndEditDlg {
public:
    // Name, the element edit dialog and the sorted switch.
    CIMEXConfig(const char* Name, int ArrEditDlogNo, int Sorted);

    // Table record i (2934 bytes), null for a bad number.
    unsigned char* Table(int i) { return i >= 0 && i < Count() ? static_cast<unsigned char*>(Data(i)) : nullptr; }
    // The field-definition list of table i, null for a bad number.
    CIMEXTableDef* StructArrOf(int i);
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
    // The printed definition: the head, then per table its framed head,
    // options, own lines and fields. 0, or -1 when the file refused a line.
    virtual int WriteDefinition(std::FILE* File);
    // The head: the configuration's name and its head line, framed.
    virtual int WriteHeader(std::FILE* File);

protected:
    // The table buttons of the kinds' configuration dialogs after the base
    // handled them: Delete refills the list; New, Edit, Duplicate and a
    // double click open the table's dialog (Sel: the table selected before
    // the event). 1 when Id was one of them.
    int OnTableButton(int Id, const EVENT* Ev, int Sel);
    // The exchange kind of the owning configuration, -1 without owner.
    int OwnerKind();
    // Table No's part of the printed definition.
    int WriteTableDefinition(std::FILE* File, int No);
    // The element type of table No (byte 36).
    int StoredTableTyp(int No);
    // Byte At of table No, null for a bad number.
    unsigned char* TablePart(int No, int At);
    // The list with every table's type tag at TagAt: the tags refreshed
    // before writing; after reading, the types found again from them and,
    // in files before 6.8, the factor moved to MultiplyAt. 0 or -1.
    [[nodiscard]] int ReadWriteTaggedTables(int Write, CBinFile& File, int32_t Version, int TagAt, int MultiplyAt);
};

// Text files (kind 0): the file-wide settings in dialog 134, the tables
// in dialog 135 beside the definition window.
class CIMEXTEXTConfig : public CIMEXConfig {
public:
    explicit CIMEXTEXTConfig(const char* Name);
    // The list; after reading, the version steps of text tables and every
    // type found again from its tag; before writing, the tags refreshed.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    // Dialog 134.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // The type's caption (text 100 without type); formats 1 and 2 add a
    // blank, a tab and the tag in quotes.
    char* LineText(char* Buffer, int No) override;
    // Opens table No for definition beside the definition window; 1, or 0
    // when the window cannot be made.
    int EditEntry(int No) override;
    // A new table: the first type with a table from No + 1 on (else 1),
    // one line per record, the count read (-1), append set.
    int InitEntry(int No, const char* NewName) override;
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    int HelpId() override;
    unsigned char* TableOptions(int No) override;
    // Every table's type from its stored tag (text 2684 for an unknown
    // one, which leaves the type 0). 0.
    int ResolveTableTypes() override;
    // 0 when a table has no section of its own (byte 140).
    int CanExport() override;
    int TableTyp(int No) override;
    // The framed head, then the label lines of the file-wide settings; 0,
    // or -1 when the file refused a line.
    int WriteHeader(std::FILE* File) override;
    // The configuration record (IMEXNetDesc) this list belongs to; null
    // without owner.
    unsigned char* NetDesc();
    int TextFormat();
    // Whether rows are delimited (RowDelimiter not empty).
    bool Delimited();
    // The fields of a file before 5.0 whose column could not be named
    // when the list was read.
    int UnnamedOldFields() const { return mUnnamedOldFields; }

private:
    void ReadControls(WINDOW Win);
    void FillControls(WINDOW Win);
    void UpdateControls(WINDOW Win);
    void ShowFormatTexts(WINDOW Win, int Format);
    int mUnnamedOldFields = 0;
};

// The configuration being edited or run: its name, its record (null when
// none) and the table being defined.
extern char gIMEXCurConfName[32];
extern unsigned char* gIMEXCurNetDesc;
extern int gIMEXCurTable;

// ODBC data sources (kind 1): dialog 138. Each list holds its own ODBC
// session, made with it (a copy makes a new one) and dropped with it; the
// lists themselves never connect.
class CIMEXODBCConfig : public CIMEXConfig {
public:
    explicit CIMEXODBCConfig(const char* Name);
    CIMEXODBCConfig(const CIMEXODBCConfig& Other);
    ~CIMEXODBCConfig() override;
    ODBC_SESSION& Session() { return *mSession; }
    // Writing refreshes every table's type tag; reading finds every
    // table's type again and takes the factors of files before 6.8.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    // Dialog 137: name, login, the tables and the options.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // New only after a login in this run; Delete, Edit, the list and
    // Duplicate also need a selected table.
    void UpdateButtons(WINDOW Win, int No) override;
    // "caption \t\"table\"", text 100 without a type.
    char* LineText(char* Buffer, int No) override;
    // Named after element type 1; the type of the entry's place when it
    // has a table, else 1.
    int InitEntry(int No, const char* NewName) override;
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    int HelpId() override;
    unsigned char* TableOptions(int No) override;
    // Every table's type from its tag (unknown tags reported).
    int ResolveTableTypes() override;
    int TableTyp(int No) override;
    // The user chooses a data source and logs in; its tables fill the
    // shared table list. 0, or -1 after the error was shown and traced.
    int doODBCLogin();
    // Connects the session for a table dialog with the last login's
    // string when it has none; -1 (shown and traced) when it fails.
    int ConnectForTables(int ShowStatus);
    // Disconnects the session; -1 (shown) when the driver refuses.
    int DisconnectForTables();

private:
    // Button 102: the login with its controls locked meanwhile; a login
    // stores the data source and the connection string.
    void OnLogin(WINDOW Win, unsigned char* Conf);
    std::unique_ptr<ODBC_SESSION> mSession;
};

// Shapefiles, MapInfo and dBASE tables (kinds 2 to 4): dialog 168.
class CIMEXDBFConfig : public CIMEXConfig {
public:
    explicit CIMEXDBFConfig(const char* Name);
    // Writing refreshes every table's type tag; reading finds every
    // table's type again and takes the factors of files before 6.8.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    // Dialog 167: name, MapInfo switch, the tables and the options.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // "caption (file)", the file's last 24 characters after "..." when
    // its name is longer.
    char* LineText(char* Buffer, int No) override;
    // Named after element type 1; the type of the entry's place when it
    // has a table, else 1; appending on.
    int InitEntry(int No, const char* NewName) override;
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // 412410 for shapefiles, 412510 for MapInfo, else 412600.
    int HelpId() override;
    unsigned char* TableOptions(int No) override;
    // Shapefile and MapInfo configurations only import.
    int CanExport() override;
    int TableTyp(int No) override;
    // The exchange kind of the owning configuration, -1 without owner.
    int Kind() { return OwnerKind(); }
    // The partner file of table No (with "/" for "\\"), "" for a bad
    // number.
    std::string PartnerFile(int No);
    void SetPartnerFile(int No, const char* Path);

protected:
    // The owning configuration's record, null without owner.
    unsigned char* OwnerRecord();
};

// The SDF exchange text (kind 5), built on the dBASE tables: no tables in
// its dialog, but a set of run options of the SDF exchange.
class CSDFIMEXConfig : public CIMEXDBFConfig {
public:
    explicit CSDFIMEXConfig(const char* Name);
    // Dialog 167 without tables, with the run options button 207.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // Saves the global run options; with Flag they are reset, without the
    // configuration's own become the global ones. 0.
    int SaveRunOptions(int Flag) override;
    // With Flag the saved global run options are put back. 0.
    int RestoreRunOptions(int Flag) override;

private:
    // The run options block of the owning configuration with its element
    // types found again by their tags; null without owner.
    unsigned char* RunOptionsBlock();
};
