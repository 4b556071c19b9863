// Field lists with column widths: an ordered list of field references into
// one table, a width per list position and the widths of two leading
// columns of the tabular editor. Lists are stored by field name, so they
// survive changes of the table structure; while a network is open, entries
// whose field the table lacks are hidden from the column view but kept.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <vector>

class CBinFile;
class CDbObj;
class CFldMap;

using FLDREFTYPE = CFldRef;

class CFldArr {
public:
    CFldArr() = default;
    CFldArr(const CFldArr& Other);
    CFldArr& operator=(const CFldArr& Other);

    void SetParentDB(CDbObj* theDB) { mParentDB = theDB; }
    CDbObj* ParentDB() const { return mParentDB; }

    // The number of entries; without All, only resolved entries count while
    // the application is initialised and a network is open.
    int16_t Count(int All = 0) const;
    // The field number of the Clmn-th resolved entry (0-based); 0 when none.
    int16_t Get(int Clmn) const;
    // The 1-based position of the first entry with that number; 0 when none.
    int Find(int16_t No) const;
    // The numbers of all resolved entries in list order, ended by 0, in a
    // buffer shared by all lists (valid until the next call on this thread).
    const int16_t* GetArrp() const;
    // The entry at a raw position when it is unresolved, else null.
    CFldRef* GetUnresolved(int Pos);
    // The entry at a raw position, or null.
    const CFldRef* RawEntry(int Pos) const;

    // The width of list position i (0 when never set), and setting it.
    int16_t ClmnWidth(int i) const;
    void SetClmnWidth(int i, int16_t Width);
    int16_t LeadWidth1() const { return mLeadWidth1; }
    int16_t LeadWidth2() const { return mLeadWidth2; }
    void SetLeadWidths(int16_t First, int16_t Second)
    {
        mLeadWidth1 = First;
        mLeadWidth2 = Second;
    }

    // Inserts field No at view index Index (-1 or the visible count
    // appends); with a name the entry takes it and number 0. The number, or -1.
    int Insert(int16_t No, int Index, const char* Name = nullptr);
    // Removes the entry at a view index (or a raw position); 0 or -1.
    int DeleteIndex(int Pos, int Raw);
    // Exchanges the entries at two raw positions; 0 or -1.
    int SwapEntries(int OldIndex, int NewIndex);
    // Appends the field of a resolved reference unless the list holds its
    // number (0); -1 for an unresolved or missing reference.
    int AddRef(const CFldRef* Ref);
    // Moves field No to a view index (clamped to the visible count).
    int MoveFld(int16_t No, int Index);
    // Deletes every entry whose number is not positive.
    void RemoveUnresolved();
    // Clears the list and appends every field of the table whose origin bits
    // share none with Mask (-1: 8, leaving out cross-reference fields).
    int FillFromDB(int Mask = -1);
    // Resolves every entry against the table; 0 or -1.
    int ResolveAll();
    void Clear() { mRefArr.clear(); }
    void OnTableClose() {}

    // Reads or writes the list in the form of the file's version; -1 on a
    // failure, else 0.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, const char* Version);
    // Replaces the old project fields (TYP, PROJEKT, PROJEKTOFF of the map)
    // by the map's LAYER field at the position of the first of them, unless
    // the list holds LAYER.
    void ReplaceProjectFlds(CFldMap& Map);

private:
    int ViewToRaw(int Index) const;
    int ReadOldNumbers(int Write, CBinFile& File);
    [[nodiscard]] int ReadWriteWidths(int Write, CBinFile& File, int32_t Version);
    void TraceSignature() const;

    std::vector<FLDREFTYPE> mRefArr;
    CDbObj* mParentDB = nullptr;
    std::vector<int16_t> mClmnWidth;
    int16_t mThirdSetting = 0;
    int16_t mLeadWidth1 = 0;
    int16_t mLeadWidth2 = 0;
};

// Passes over a field list stored by a file of Version without a table to
// resolve it against (the older forms hold field numbers of a table). 0 or
// -1, the file closed on damage.
[[nodiscard]] int SkipStoredFldArr(CBinFile& File, int32_t Version);
