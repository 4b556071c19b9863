// The sorted view over a catalogue or element table: one list line per
// record, in record order or sorted and filterable, with an optional
// empty-choice line, check marks and built-in entries. It maps lines to
// records, preselects a key, writes check marks back, finds records by key
// and proposes entries for edit fields.
#pragma once

#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CDbObj;
class CEditListProposals;
class CListStrBuilder;
class CTypeTableDef;

class CSortDBF {
public:
    // Attribute bits of the view.
    static constexpr uint32_t ATTRMASK = 0xFF0000;
    static constexpr uint32_t ATTR_SORTED = 0x10000;    // sorted entries, filter
    static constexpr uint32_t ATTR_ONEPERKEY = 0x20000; // later records of a key seen are left out
    static constexpr uint32_t ATTR_TABDOTS = 0x40000;   // a tab is shown as " ..."

    struct Entry {
        char text[64] = {};
        int32_t checked = 0;
        char key[128] = {};
        int32_t rec = 0;
        int32_t line = -1;
        char sortKey1[32] = {};
        char sortKey2[32] = {};
        char sortKey3[32] = {};
    };

    // An order of the entries: Less (true when the first comes first) and
    // the three fields whose texts the entries keep as their sort keys (0:
    // none).
    struct Compare {
        bool (*Less)(const Entry& a, const Entry& b) = nullptr;
        std::array<int16_t, 3> Flds{};
    };

    // The fields are numbers of the table (from 1); idFld 0: the name is
    // the key; activeFld 0: no check marks. The table is the owner's; the
    // table definition, order and builder are not owned (null: the view's
    // own order and texts, or the definition's).
    CSortDBF(int16_t activeFld, int16_t nameFld, int16_t idFld, CDbObj* db, uint32_t attribs, CTypeTableDef* def,
             const Compare* compare = nullptr, CListStrBuilder* builder = nullptr);
    virtual ~CSortDBF() = default;
    CSortDBF(const CSortDBF&) = delete;
    CSortDBF& operator=(const CSortDBF&) = delete;

    // Rebuilds the entries from the records (deleted records left out; with
    // ATTR_ONEPERKEY only the first record of a key) and sorts them stably:
    // by the order given, else by their texts without regard to case, a
    // leading "*" and then "{" skipped.
    void Sort();
    // Fills the list: the empty-choice line (text 1568) first when
    // blankFirst; in sorted mode the entries whose text holds filter
    // (without regard to case) and, while gDlgData has a selection buffer,
    // the definition's built-in entries; else every record in order. The
    // first line whose key equals the selection buffer (without regard to
    // case) is selected and its record goes to gDlgData.SelRec (-1 for a
    // built-in entry), else line 0. 0, or -1 without table or list.
    int FillList(WINDOW list, int rebuild, int blankFirst, const char* filter);
    // The same with an explicit key to preselect (null: none).
    int FillList(WINDOW list, int rebuild, int blankFirst, const char* filter, const char* preselect);
    // Brings the list up to date after a record changed: in sorted mode a
    // refill that keeps the top line and the selected record; in record
    // order line `line` is rebuilt in place.
    void Refresh(WINDOW list, int line, const char* filter);
    // The line text of record rec (name, or key, tab and name; 28 dashes
    // when empty; "*" in front of a deleted record), checked gets its check
    // mark when given. With dst the text goes there (len bytes); else with
    // insert it replaces line `line` of the list (selection kept), else it
    // is appended to the list. Gives dst, or null.
    char* BuildLine(WINDOW list, int line, int32_t rec, int insert, char* dst, int len, int32_t* checked);
    // Inserts text at `line` (-1 appends): into a check list with its
    // check mark, or as plain text, a tab shown as " ..." under
    // ATTR_TABDOTS, umlauts converted for the screen.
    void AddLine(WINDOW list, int line, const char* text, int checked);
    // With check marks: writes each shown record's mark from the list into
    // the check-mark field and its entry. 0, or -1 when a write failed.
    int StoreChecks(WINDOW list);
    // Writes text into the key field of record rec (the name field without
    // one). 0, or -1 when the record cannot be written.
    int PutKey(int32_t rec, const char* text);
    // The key of record rec: the key field unless preferName, else the
    // name field when the table has it.
    char* GetKey(int32_t rec, char* buf, int preferName);
    int32_t RecOfLine(int line) const;
    int LineOfRec(int32_t rec, const Entry** out) const;
    // The record of the selected line, -1 without one.
    int32_t SelectedRec(WINDOW list) const;
    // The key of the selected record, or the selected line's text up to a
    // tab or " ..." (empty for the empty-choice line); empty without a
    // selection.
    char* SelectedKey(WINDOW list, char* buf);
    // The record of the first entry (sorted order) whose key equals key
    // without regard to case; -1 when none.
    int32_t FindRecByKey(const char* key) const;
    // Adds the entries whose upper-case text holds pattern (upper case) to
    // the proposals: the text up to its tab, then a tab and the key when
    // there is one; a proposal already there (in any case) is not added
    // again; no more after the 101st.
    void AddProposals(const char* pattern, CEditListProposals& proposals) const;

    int16_t mActiveFld = 0;
    int16_t mNameFldNo = 0;
    int16_t mIDFldNo = 0;
    uint32_t mAttribs = 0;
    CDbObj* mDB = nullptr;
    int32_t mBlankFirst = 0;
    std::vector<Entry> mEntries;
    const Compare* mCompare = nullptr;
    CListStrBuilder* mStrBuilder = nullptr;
    CTypeTableDef* TableDef = nullptr;

private:
    bool Sorted() const { return (mAttribs & ATTR_SORTED) != 0; }
    char* FieldText(int16_t fld, char* buf);
    void LineText(int32_t rec, char* dst, int len, int32_t* checked);
    int FillListWith(WINDOW list, int rebuild, int blankFirst, const char* filter, const char* preselect);
    int AddBuiltIns(WINDOW list, const char* preselect);
};
