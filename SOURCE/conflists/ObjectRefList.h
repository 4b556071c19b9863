// Object reference lists: ordered references to network objects, kept by
// the objects' ID names so that they survive a renumbering of the objects.
// Each entry is a 44-byte record of the list: four bytes without meaning,
// the manager index (16 bit and two bytes of padding), the object's number
// in its manager and the ID name (32 bytes inline, or the marker byte 7
// and the number of a longer name that the list holds beside its
// records). In files the list stores only the ID names (from graphic-file
// version 4.3; older files hold the records themselves), and manager index
// and number are found again whenever an entry is used. The current list
// is the object sequence of the current profile; object selections keep
// one list per selection.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/objects/ClientID.h"

#include <optional>
#include <string>
#include <vector>

class CGraficObjwDB;

// The record of an entry.
inline constexpr int OBJREF_REC_SIZE = 44;
inline constexpr int OBJREF_TYP_AT = 4;
inline constexpr int OBJREF_NO_AT = 8;
inline constexpr int OBJREF_NAME_AT = 12;
// A longer name: the marker at the name's first byte, the number of the
// held name (32 bit) behind it.
inline constexpr unsigned char OBJREF_LONG_MARKER = 7;
inline constexpr int OBJREF_LONG_NO_AT = OBJREF_NAME_AT + 4;

class CObjectRefList : public CStructArrDlg {
public:
    // A list of this name; OkCancel makes its dialog an editor (OK and
    // Cancel), else a chooser. Unsorted, no name checks, no nested lists.
    CObjectRefList(const char* Name, int OkCancel);
    // A list named by text NameTextNo. Lists made before the texts are
    // loaded take it when they are first read, written or shown.
    CObjectRefList(int NameTextNo, int OkCancel);
    CObjectRefList(const CObjectRefList& Other);

    // Below version 4.3 the records as they are (a longer name, whose
    // number in such a file means nothing, is lost and the entry left
    // without name); from 4.3 the check record, the count and each
    // entry's ID name. 0 or -1; on a failed read the entries read
    // completely stay.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    int OpenDlog(void* UserData, int Modeless) override;
    // The referenced object's description after finding it again; "???"
    // when it is not found.
    char* LineText(char* Buffer, int No) override;
    // The list can only be reordered, confirmed or cancelled in its
    // dialog: New, Delete and the filter are hidden when it opens.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    // Empties the list and, unless a saved copy still refers to them, the
    // longer names it holds.
    void DeleteAll() override;
    // The reference of each source record, also of another list's.
    int CopyData(void* Dest, const void* Src, CStructArrDlg* Source, int SubTyp) override;
    int CopyEntryFrom(int No, CStructArrDlg& Source, int SourceNo) override;

    // Entry i as stored (no relink); nothing for a bad index.
    std::optional<CClientID> Entry(int i);
    // Entry i found again by its ID name; its manager index and number are
    // kept in the record. Nothing for a bad index.
    std::optional<CClientID> GetClientID(int i);
    // Entry i refers to what Id refers to; 0, or -1 for a bad index.
    int SetEntry(int i, const CClientID& Id);
    // Removes entry No; the map of the current profile is redrawn.
    int DeleteEntry(int No) override;
    // Appends a reference to Obj; when Pos is not -1 and lies before the
    // new last entry, the new entry moves to Pos. With the dialog open,
    // Delete, Edit and Duplicate follow the selection; the map of the
    // current profile is redrawn. 0, or -1 without object or when the
    // list takes no more entries.
    int AddObject(CGraficObjwDB* Obj, int Pos);
    // Empties the list.
    void Clear() { DeleteAll(); }

private:
    // The ID name of the record Rec of this list.
    const char* RecName(const void* Rec) const;
    void SetRec(void* Rec, const CClientID& Id);
    // The number of the held longer name Name, held now if it was not.
    uint32_t HoldName(const std::string& Name);
    // The name from text mNameTextNo while the list has none.
    void TakeNameText();
    void RedrawIfCurrentProfile();

    // The longer names of the records, each once.
    std::vector<std::string> mLongNames;
    int mNameTextNo = 0;
};

// The object sequence of the current profile (text 2737).
extern CObjectRefList gCurrentZlxlsObjList;
