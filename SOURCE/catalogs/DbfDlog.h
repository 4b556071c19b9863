// The catalogue dialog over one dBASE table of catalogue entries and the
// base of every catalogue dialog: it opens the table with a backup copy
// for Cancel, lists the entries through its sorted view (sorted with a
// filter, or in record order), and lets the user create, copy, move,
// delete, edit and import entries; a record dialog edits one entry field
// by field and an optional chart shows the selected entry. Without a
// dialog the same object serves as the open, sorted view of a catalogue
// table for lookups.
#pragma once

#include "SOURCE/catalogs/SortDBF.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class CCoreChart;
class CDbObj;
struct dfile;

// Attributes of a catalogue dialog.
inline constexpr uint32_t DBFDLG_NOUNIQUE = 0x1;   // no uniqueness check after an edit
inline constexpr uint32_t DBFDLG_KEEPFILE = 0x2;   // the table file belongs to the caller
inline constexpr uint32_t DBFDLG_KEEPDB = 0x4;     // the table object outlives the dialog
inline constexpr uint32_t DBFDLG_CHART = 0x8;      // a chart of the selected entry
inline constexpr uint32_t DBFDLG_CREATE = 0x10;    // a missing network table is made from the master
inline constexpr uint32_t DBFDLG_EMPTYLINE = 0x20; // an empty-choice line
inline constexpr uint32_t DBFDLG_READONLY = 0x40;  // no New, Copy, Delete, Edit or Import
inline constexpr uint32_t DBFDLG_NOACTIVE = 0x80;  // the definition's check-mark field is not used
inline constexpr uint32_t DBFDLG_SWAPAXES = 0x100; // curve dialogs: x and y axes swapped
inline constexpr uint32_t DBFDLG_SORTED = 0x10000;
inline constexpr uint32_t DBFDLG_GROUP = 0x20000; // an entry is every record of one key
inline constexpr uint32_t DBFDLG_TABDOTS = 0x40000;

// Resource of the list dialog and the name of the backup in the temporary
// directory.
inline constexpr int DBFDLG_LIST_RES = 150;
inline constexpr const char* DBFDLG_BACKUP = "$BIBEDIT.TMP";

class CDbfDlog {
public:
    // The dialog over catalogue table TypeTableIndex (0 .. 18; another
    // index or a missing definition is an internal error and leaves the
    // dialog without table); Attribs are combined with the low 24 bits of
    // the definition's own.
    CDbfDlog(int TypeTableIndex, uint32_t Attribs);
    // The dialog over the network table of element type ObjTyp, without a
    // catalogue definition.
    CDbfDlog(int16_t ObjTyp, int32_t TitleTextNo, int16_t NameFldNo, int16_t EditDlgResID, uint32_t Attribs);
    virtual ~CDbfDlog();
    CDbfDlog(const CDbfDlog&) = delete;
    CDbfDlog& operator=(const CDbfDlog&) = delete;

    CSortDBF* GetSortDBF() { return mSortDBF.get(); }

    // Virtual operations, in slot order.
    // The whole dialog: 0, or -1 when the table could not be opened.
    virtual int Run();
    // Events of the record dialog; 1.
    virtual long EditEventHandler(WINDOW win, EVENT* ev);
    virtual void DrawRecChart(CCoreChart* chart);
    // -1: nothing drawn for a line that is no record.
    virtual int DrawTextChart(CCoreChart* chart, const char* lineText);
    virtual void SetupChart(CCoreChart* chart);
    // 1 when record rec may get its deletion mark toggled.
    virtual int MayDelete(int32_t rec);
    virtual void OnButton12();
    virtual void InitNewRec(int32_t rec);
    // The multiple-record editor's line of a record: must be given by the
    // dialogs that use it (an internal error and an empty text here).
    virtual char* RecText(int32_t rec, char* buf);
    virtual int IsSpecialFld(int ctlNo);
    virtual int RecTextOk(int32_t rec, char* buf);
    virtual int16_t SubNameFld();
    // 1 when the table may be taken as it is at OK; 0 with a message.
    virtual int CheckData(char* msg, int maxLen);
    virtual int TakeValue(std::vector<int32_t> recs, char* msg, int maxLen);
    virtual int CheckEntry(WINDOW win, char* msg);

    // Opens the table for update and copies it to the backup; the path of
    // the table into PathOut (512 bytes) when given. 0, or -1 when the
    // table cannot be opened. A backup that cannot be made leaves the table
    // open read-only (mBackupOk 0): nothing the dialog does is written.
    int OpenDB(char* PathOut);
    // Ends the use of the table after the dialog (attributes 0x2 and 0x4
    // keep it).
    void CloseDB();
    // Opens the table and builds the sorted entries, for lookups without a
    // dialog; 0 or -1.
    int OpenSorted();
    void SetCurRec(int32_t Rec);
    // The next free ID as decimal text into Buf (32 bytes): the larger of
    // the record count and one more than the largest ID.
    char* NewIDText(char* Buf);
    // The list dialog's handler.
    long ListEventHandler(WINDOW win, EVENT* ev);
    // Puts the backup back over the table file: through a temporary file
    // renamed over the table; 0, or -1 with a message naming both paths
    // (the backup then stays).
    int RestoreBackup();

    std::unique_ptr<CSortDBF> mSortDBF;
    char mFileName[512] = {};
    dfile* mDbfFile = nullptr;
    int32_t mTypeTableIndex = -1;
    int16_t mObjTyp = 0;
    int32_t mTitleTextNo = 0;
    int16_t mEditDlgResID = 0;
    int16_t mNameFldNo = 0;
    int16_t mIDFldNo = 0;
    int16_t mActiveFld = 0;
    int32_t mButtonTextNo = 0;
    const int16_t* mEditFlds = nullptr;
    uint32_t mAttribs = 0;
    std::unique_ptr<CDbObj> mDB;
    int32_t mCurRec = 0;
    std::unique_ptr<CCoreChart> mChart;
    // The table's path and whether its backup is good; the dialog's result.
    char mPath[512] = {};
    int mBackupOk = 0;
    int mResult = 0;

protected:
    WINDOW ListWin(WINDOW dlg) const;
    void UpdateButtons(WINDOW dlg);
    void OnOk(WINDOW dlg);
    void OnFilterTimer(WINDOW dlg);
    void OnFilterText(WINDOW dlg);
    void MoveOrCopy(WINDOW dlg, int ctl);
    void NewEntry(WINDOW dlg);
    void Edit(WINDOW dlg, int newEntry);
    void Delete(WINDOW dlg);
    void Import(WINDOW dlg);
    void CreateChart(WINDOW dlg);
    void ShowCount(WINDOW dlg);
    int CopyRecord(int32_t Src, const char* NewName, char* NewID);
    int EditCheckKeyLength(int32_t Rec);
    int EditCheckUnique(int32_t Rec);
    void StampRecord(int32_t Rec);
    int Writable() const;
};

// The catalogue list dialog open now, and its record dialog; NULL_WIN when
// none is.
WINDOW CurDbfListDlg();
WINDOW CurDbfEditDlg();
// The program's keyboard hook: a blank toggles the check mark of the
// selected line of the open catalogue list while its checked list has the
// focus; 1 when it did.
int DbfDlogKeyHook(int ch);
