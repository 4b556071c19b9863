// The object and field definitions: per element type with a table, the
// fields of that table, and the user-defined GIS types (a definition whose
// tag names no existing type becomes a point type and a GIS type of the
// element manager). The list is kept in the definitions file DBSETUP.INI of
// the configuration directory; applying changed definitions rebuilds the
// element manager and the network manager and writes the field definitions
// into the master files of the media.
#pragma once

#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/dialogs/StructArrDlg.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CKyxDbObj;

// Bytes of one object-definition record in the definitions file.
inline constexpr int kObjectDefSize = 154;
// Version of the definitions file this program writes (V1.8).
inline constexpr int32_t kObjectDefsVersion = 108;
// Header of the definitions file, written with its terminating zero.
inline constexpr char kObjectDefsHeader[] = "ZOLVEX(R)Objects and Field Definitions File V1.8";
inline constexpr int kObjectDefsHeaderSize = 49;
static_assert(sizeof kObjectDefsHeader == kObjectDefsHeaderSize);
// Resource of the element edit dialog of the list.
inline constexpr int OBJDEF_EDIT_DLG_RES = 140;

struct CObjectDef {
    char mName[32] = {};   // display name
    char mLetter = 0;      // file letter of the type's table
    char mExt[32] = {};    // extension of the type's table file
    char mMaster[32] = {}; // master file; empty: none
    char mIDTag[33] = {};  // IDTag of the type
    int16_t mPointType = 0;
    int16_t mChanged = 0;   // fields changed since the last apply (run time)
    int16_t mTyp = 0;       // manager index of the type (run time; 0: none)
    int16_t mCoordinates = 0; // the objects carry coordinates X1, Y1 (and a symbol picture)
    // The fields of the type's table.
    CObjectFldListDef mFlds{""};
    // Copy of the type's template table taken when the editor opens.
    std::shared_ptr<CKyxDbObj> mSaveDB;
};

// The stored form of a definition: 154 bytes, little-endian; the two run-time
// pointer slots (32 and 146) are written as zeros.
void StoreObjectDef(const CObjectDef& Def, std::span<uint8_t, kObjectDefSize> Bytes);
// Reads a definition from its stored form; texts are terminated within
// their fields, the run-time values are left to the caller.
void LoadObjectDef(std::span<const uint8_t, kObjectDefSize> Bytes, CObjectDef& Def);

class CObjectDefList : public CStructArrDlg {
public:
    CObjectDefList();
    CObjectDefList& operator=(std::initializer_list<CObjectDef> Defs);

    int Count() const override { return int(mDefs.size()); }
    const char* Name(int No) override;
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    int OpenDlog(void* UserData, int Modeless) override;
    void DeleteAll() override;

    // Definition No; null for a bad number (reported).
    CObjectDef* Def(int No);
    auto begin() { return mDefs.begin(); }
    auto end() { return mDefs.end(); }
    auto begin() const { return mDefs.begin(); }
    auto end() const { return mDefs.end(); }
    bool empty() const { return mDefs.empty(); }
    void clear() { ResetAndClear(); }

    // Reads (Write 0) or writes the list in the list format of the file
    // (record sizes, count, records, then every field list); Version is the
    // file's version. 0 or -1 (a read error keeps what was read so far).
    // The dialog list's own transfer stays callable beside it.
    using CStructArrDlg::ReadWrite;
    [[nodiscard]] int ReadWrite(int Write, std::FILE* File, int32_t Version);
    // Appends a definition named Name with an empty field list; with the
    // list dialog open it gets the field ZOLVEXID for all media. Its index,
    // or -1.
    int InitEntry(const char* Name);
    // The new definition No gets its name and an empty field list; with the
    // list dialog open also the field ZOLVEXID for all media. 0 or -1.
    int InitEntry(int No, const char* NewName) override;
    // Clears letter, extension, master, tag and the run-time values of
    // definition No (a definition made as a copy of another).
    int ClearEntry(int No);
    // A copy of a definition keeps its name and fields only.
    int InitCopy(int No, int Clear) override;
    // Definition No becomes a copy of definition From, its field list
    // included (the list holds the definitions, not raw records).
    int CopyElement(int No, int From) override;
    // Removes definition No, destroying its saved table; 0 or -1.
    int DeleteEntry(int No) override;
    // Edits the columns of definition No in the field-list dialog; 1 when
    // it was closed with OK.
    int EditEntry(int No) override;
    // The list framework's view of the definitions: Data gives the
    // CObjectDef, AppendData copies one (null: an empty definition), the
    // stored record is the 154-byte form.
    void* Data(int No) override { return Def(No); }
    int AppendData(const void* Rec, int NoInit) override;
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;
    // The saved copy holds whole definitions with their field lists.
    int MakeSaveData() override;
    int RestoreData() override;
    void DropSaveData() override { mSaveDefs.reset(); }
    bool HasSaveData() const override { return mSaveDefs.has_value(); }

    int FindByTag(const char* Tag) const;
    void ResetFlags();
    void FreeSavedTables();
    void ResetAndClear();
    void NameBuiltInDefs();
    void UpdateAllDBDescs(int RestoreSaved);
    int SyncWithTypes();
    [[nodiscard]] int ExportData(int Mode);
    [[nodiscard]] int ApplyAndSave(int Mode);

    // Set when the list asks for a rebuild of the managers on the next apply.
    int mRebuild = 0;

private:
    // Keeps the base's count in step with the definitions.
    void SyncCount() { mCount = int16_t(mDefs.size()); }
    int ReadDefs(std::FILE* File, int DefSize, int Count);
    [[nodiscard]] int WriteDefs(std::FILE* File);
    void DropRetiredDefs();
    int RebuildManagers();
    [[nodiscard]] int WriteChangedToMasters(int Mode);

    std::vector<CObjectDef> mDefs;
    std::optional<std::vector<CObjectDef>> mSaveDefs;
};

extern CObjectDefList gObjectDefList;

// Reads (0) or writes (1) gObjectDefList from or to the definitions file;
// 0 or -1.
[[nodiscard]] int ReadWriteObjectDefs(int Write);
void ReadObjectDefs();
void InitObjectDefDescs();
void ReloadAndApplyObjectDefs();
void SaveObjectDefsIfLoaded();
// The caption of type Typ into Buffer (at least 256 bytes), with the
// medium's name for valves in storm-water networks and inductors.
char* TypeCaption(int Typ, char* Buffer);
// Merges Flds into the definition of type Typ; what the merge added, or -1.
int MarkObjectDefChanged(int Typ, const CObjectFldListDef& Flds);
void EditObjectDefs();
void EditDbfStructure();
// Gives LASTMODI N(14) and PACKED C(1) to every DBF file below Dir; the
// number of files rewritten, or -1 when Dir cannot be read.
int RepairDbfTree(const char* Dir);
// Writes the report of the definitions to a text file chosen with the save
// dialog and shows it; closes the list dialog. 0 (also when the choice
// was cancelled), or -1 when the file cannot be written.
[[nodiscard]] int WriteObjectDefReport();
