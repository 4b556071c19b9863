// The sorted view over a catalogue or element table: one list line per
// record (name, or key and name), in record order or sorted without regard
// to case, with an optional empty-choice line; it maps lines to records,
// preselects a key and gives the key of the selected line.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

class CDbObj;
class CTypeTableDef;

class CSortDBF {
public:
    // Attribute bits of the view.
    static constexpr uint32_t ATTRMASK = 0xFF0000;
    static constexpr uint32_t ATTR_SORTED = 0x10000;  // sorted entries, filter
    static constexpr uint32_t ATTR_ONEPERKEY = 0x20000; // later records of a key seen are left out
    static constexpr uint32_t ATTR_TABDOTS = 0x40000; // a tab is shown as " ..."

    struct Entry {
        char text[64] = {};
        int32_t checked = 0;
        char key[128] = {};
        int32_t rec = 0;
        int32_t line = -1;
    };

    // The fields are numbers of the table (from 1); idFld 0: the name is
    // the key; activeFld 0: no check marks. The table is the owner's.
    CSortDBF(int16_t activeFld, int16_t nameFld, int16_t idFld, CDbObj* db, uint32_t attribs, CTypeTableDef* def);
    virtual ~CSortDBF() = default;
    CSortDBF(const CSortDBF&) = delete;
    CSortDBF& operator=(const CSortDBF&) = delete;

    // Rebuilds the entries from the records (deleted records left out) and
    // sorts them by their texts without regard to case, a leading "*" and
    // then "{" skipped.
    void Sort();
    // Fills the list: the empty-choice line (text 1568) first when
    // blankFirst; in sorted mode the entries whose text holds filter
    // (without regard to case), else every record in order. The first line
    // whose key equals preselect (without regard to case) is selected, else
    // line 0. 0, or -1 without table or list.
    int FillList(WINDOW list, int rebuild, int blankFirst, const char* filter, const char* preselect);
    // The line text of record rec (name, or key, tab and name; 28 dashes
    // when empty; "*" in front of a deleted record) into dst (len bytes);
    // checked gets the check mark when given.
    char* BuildLine(int32_t rec, char* dst, int len, int32_t* checked);
    // The key of record rec: the key field unless preferName, else the
    // name field when the table has it.
    char* GetKey(int32_t rec, char* buf, int preferName);
    int32_t RecOfLine(int line) const;
    int LineOfRec(int32_t rec, const Entry** out) const;
    // The record of the selected line, -1 without one.
    int32_t SelectedRec(WINDOW list) const;
    // The key of the selected record, or the selected line's text up to a
    // tab (empty for the empty-choice line); empty without a selection.
    char* SelectedKey(WINDOW list, char* buf);
    // The record of the first entry (sorted order) whose key equals key
    // without regard to case; -1 when none.
    int32_t FindRecByKey(const char* key) const;

    int16_t mActiveFld = 0;
    int16_t mNameFldNo = 0;
    int16_t mIDFldNo = 0;
    uint32_t mAttribs = 0;
    CDbObj* mDB = nullptr;
    int32_t mBlankFirst = 0;
    std::vector<Entry> mEntries;
    CTypeTableDef* TableDef = nullptr;

private:
    bool Sorted() const { return (mAttribs & ATTR_SORTED) != 0; }
    char* FieldText(int16_t fld, char* buf);
};
