// The configuration lists of the run that so far are only kept: saved
// views, reports, object selections and logos. Each is the named list
// of fixed-size records its dialogs and files will use; their entries
// and dialogs come with the lists' own work. The reports are kept whole
// in the configuration files: records, lines and column lists.
#pragma once

#include "SOURCE/conflists/StndFilter.h"
#include "SOURCE/dialogs/StructArrKept.h"
#include "SOURCE/dialogs/StructListAndEditDlg.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/FileSpec.h"

#include <memory>
#include <string>
#include <vector>

// Saved views: named sections of the network plan, each with the
// configuration file that was current when it was saved, kept in the
// network's graphic file. 830-byte records: four float corners (world x
// and y of two corners), an int16 flag (1: a configuration is stored), the
// name (32 bytes at byte 18) and the configuration's file specification.
class CKyxView : public CStructArrDlg {
public:
    CKyxView();
    // The records in the graphic file: per view its first 50 bytes, field
    // by field, then the file specification in the short form before
    // version 2.4 and in the long form from 2.4. 0, or -1 as soon as one
    // fails.
    [[nodiscard]] int ReadWriteArr(int Write, CBinFile& File, int32_t Version, int StoredRecSize) override;
    // Reads Count records in the form of Version into the list (emptied
    // first). 0, or -1 as soon as one fails.
    [[nodiscard]] int ReadRecords(CBinFile& File, int32_t Version, int Count);
    const char* Name(int No) override;
    // Marks the network changed, then deletes the view.
    int DeleteEntry(int No) override;
    // Renames view No in the input dialog: 1 when renamed.
    int EditEntry(int No) override;
    // The current section (and, when chosen, the current configuration)
    // under the name given; the network is marked changed.
    int InitEntry(int No, const char* NewName) override;
    // The name dialog of New: an empty name (Cancel) makes no view.
    const char* NormalizeName(const char* Name) override;
    // Goes to view No: its section and its stored configuration. 0.
    int UseEntry(int No);
    int RefuseSelection(int No) override { return UseEntry(No); }
    // The corners and configuration of the selected view in control 14;
    // the buttons that change views only for a network open for writing.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    // Every user may change the views.
    int IsProtected() override { return 0; }

private:
    int WriteRecords(CBinFile& File, int32_t Version);
    int ReadWriteRecords(int Write, CBinFile& File, int32_t Version, int Count);

    std::string mNewName;
};

// The name of the current view (set when a view is made or used) and the
// choice of the last name dialog to store the configuration.
extern char gKyxViewName[32];
extern int16_t gKyxViewStoreKonfig;
// Runs the view list modally, then sorts the views by name and resets the
// status bar.
void OpenKyxViewList();

// The lines of one report (1288-byte records, the report's names checked).
// Lines have no names.
class CReportLines : public CStructListAndEditDlg {
public:
    explicit CReportLines(const char* Name);
    // An internal error ("No Name()"): "".
    const char* Name(int No) override;
    int HelpId() override { return 10556; }
    // A new line reports on element type 1, over all records.
    int InitEntry(int No, const char* NewName) override;
    // The heading (50 characters), else "??" without a known type, else
    // the type's list name, the filter's description and the grouping.
    char* LineText(char* Buffer, int No) override;
    // Dialog 149: the report's name and column lists, the line's fields.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    void UpdateButtons(WINDOW Win, int No) override;
    // The edit area into line No: 1 (text 1614 in Message) when its
    // conditions do not fit the type's table or a range is no number.
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;
    // The field lists' data freed; refilled when the dialog stays open.
    int CloseDlog(int Button, int KeepSaveData) override;

private:
    void OnLinesCreate(WINDOW Win);
    const void* ParentRecord();
    void TakeReportName(WINDOW Win);
    void DropColumnLists();
    void OnOwnListsOn(WINDOW Win);
    void OnColumnLists(WINDOW Win);
    void OnFilterOn(WINDOW Win);
    void OnConditions(WINDOW Win);
    // The tables read for the conditions while the dialog is open, closed
    // again with it.
    void ReleaseOpenedTables();

    std::vector<int> mOpenedTables;
};

// The element type the lines dialog shows and the one before, and the
// selections of its field lists 210 and 213.
extern int gRptMngr;
extern int gRptMngrPrev;
extern CFldRef gRptGroupFld;
extern CFldRef gRptValueFld;

// Reports (46-byte records, each with its list of 1288-byte lines; lines
// dialog 149). Byte 36 of a record holds the number of its column lists.
class CReportList : public CKeptNestedList {
public:
    CReportList();

    // The list form with each report's lines, then for each report its
    // column lists (a 16-byte tag record and a field list each), kept as
    // stored. 0 or -1.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    // The lines of a report of this name.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // A report whose column lists are not held in the form being written
    // is written without them (it then uses the tables' current columns).
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    // The report's lines in dialog 149; OK keeps the edited lines: 1, else 0.
    int EditEntry(int No) override;
    // A new report whose lines dialog was not confirmed goes again: -1.
    int EditNewEntry(int No, int Duplicate) override;
    // Prints report No after the print dialog 119 (-1 when that is not
    // confirmed; the list stays open), the list closed first: 0.
    int UseEntry(int No);
    // OK and a double click print the selected report.
    int RefuseSelection(int No) override;
    // Edit and Duplicate shown, OK titled "print" (text 774).
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;

private:
    int32_t mWriteVersion = 0;
};

// Object selections (36-byte records, each with its list of objects, which
// the list dialog shows as the entry's edit dialog).
class CObjectSelectionsList : public CStructArrDlg {
public:
    CObjectSelectionsList();
    // A new selection: its name is asked (text 2681; -1 when cancelled)
    // and it holds a copy of the objects of the current profile.
    int InitEntry(int No, const char* NewName) override;
    // The current profile becomes a copy of selection No, of which only
    // the nodes stay; the map is redrawn. 0.
    int UseEntry(int No);
    // Choosing a selection (OK or a double click) uses it.
    int RefuseSelection(int No) override;
    // New is offered only while the current profile holds objects; New,
    // Delete and Duplicate redraw the map.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    // The objects of a selection of this name, an editor.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
};

// Logos of the legend and the title block (780-byte records). A logo's
// line shows the text at byte 517 of its record.
// The logo images of printed sheets: one image file per 780-byte entry.
class CLogoImageList : public CStructArrDlg {
public:
    CLogoImageList();
    // The entry's file name.
    char* LineText(char* Buffer, int No) override;
    // Every entry as one file record (long form). Reading, a count that the
    // bytes left cannot hold fails before anything is made. 0, or -1 when a
    // record could not be transferred.
    [[nodiscard]] int ReadWriteArr(int Write, CBinFile& File, int32_t Version, int StoredRecSize) override;
    // The new entry's file from the file-open dialog: 0 chosen, -1 cancelled.
    int InitEntry(int No, const char* NewName) override;
    // Shows Up and Down; New, Delete and Duplicate mark the network's
    // settings as changed; control 14 shows the selected entry's full path.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
};

// An entry's bytes as a file specification and back.
void LogoRecordToSpec(const void* Rec, FileSpec& Spec);
void LogoSpecToRecord(const FileSpec& Spec, void* Rec);

extern CStndFilter* gStndFilter;
extern CKyxView* gKyxView;
extern CReportList* gReportList;
extern CObjectSelectionsList* gObjectSelectionsList;
extern CLogoImageList* LogoImageList;
