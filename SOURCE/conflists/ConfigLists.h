// The configuration lists of the run that so far are only kept: saved
// views, reports, object selections and logos. Each is the named list
// of fixed-size records its dialogs and files will use; their entries
// and dialogs come with the lists' own work. The reports are kept whole
// in the configuration files: records, lines and column lists.
#pragma once

#include "SOURCE/conflists/StndFilter.h"
#include "SOURCE/dialogs/StructArrKept.h"
#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <memory>
#include <string>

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
};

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
class CLogoImageList : public CStructArrDlg {
public:
    CLogoImageList();
    char* LineText(char* Buffer, int No) override;
};

extern CStndFilter* gStndFilter;
extern CKyxView* gKyxView;
extern CReportList* gReportList;
extern CObjectSelectionsList* gObjectSelectionsList;
extern CLogoImageList* LogoImageList;
