// CDbView, the record view between one element table and the table
// editor windows: which record a display line shows (through the filter's
// record list while a filter is on), which graphic object belongs to a
// record line, the groups of records by the value of one field with their
// statistics (sum, mean, minimum, maximum of the positive and negative
// values), and the filter with its filter file.
//
// Display lines: 0 .. RecLineCount() - 1 are record lines, then one
// separator line, then GroupLineCount() group lines, numbered from -1 by
// the group line index g (display line = RecLineCount() + 1 + g).
#pragma once

#include "SOURCE/shell/OptionVarsMisc.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CCoreGraficObj;
class CKyxDbObj;

// The statistics of one field in one group. Positive means every value
// while gOptnEdi.GroupNegative is off; with it on, negative values and
// zeros are kept apart.
struct DbStat {
    double PosSum = 0, PosMean = 0, PosMin = 1e20, PosMax = -1e20;
    int32_t PosCount = 0;
    double NegSum = 0, NegMean = 0, NegMin = 1e20, NegMax = -1e20;
    int32_t NegCount = 0;
    int32_t ZeroCount = 0;
    int32_t HasPos = 0;
    int32_t HasNeg = 0;
};

// One group: the statistics by field number (entries 1 .. N used), its
// record count, its name and value. Group 0 is the total.
struct DbGroup {
    std::vector<DbStat> Stats;
    int32_t RecCount = 0;
    std::string Name;
    double Value = 0;
};

// Statistic kinds: 0 sum, 1 mean, 2 minimum, 3 maximum of the positive
// values, 4 .. 7 the same of the negative values; -1 a group's title line.
inline constexpr int STAT_KINDS = 8;

class CDbView {
public:
    CDbView();
    virtual ~CDbView();
    CDbView(const CDbView&) = delete;
    CDbView& operator=(const CDbView&) = delete;

    // Type and lines.
    // Binds the view to element type `type` (nothing when it is bound to
    // it): the filter off, the groups freed, the type's table taken. 0, or
    // -1 when the type has no table.
    int SetObjTyp(int16_t type);
    // The filter off without redraw, the groups freed.
    void Clear();
    // The record line count from the table's record count (only without a
    // filter).
    void SyncRecLineCount();
    int16_t ObjTyp() const { return mMngrIndex; }
    int32_t RecLineCount() const { return LineCount(); }
    virtual int32_t LineCount() const { return mFilterOn ? int32_t(mRecArr.size()) : mRecCount; }
    int32_t LineCountWithGroups() const { return LineCount() + GroupLineCount(); }

    // Line, record and object numbers.
    // The record of a record line; out-of-range lines and records are
    // reported (a record beyond the table switches the filter off) and
    // give the line itself.
    int32_t LineToRecNo(int32_t LineNo);
    // The line of a record; -1 when the filter leaves it out, 0 for a
    // record the type does not have.
    int32_t RecNoToLine(int32_t rec);
    // The graphic object of a record line; null when there is none.
    CCoreGraficObj* LineObj(int32_t LineNo);
    // 1 when the line's record is inactive.
    virtual int IsLineInactive(int32_t LineNo);
    // 1 when the line's record does not count for filters and groups
    // (deleted or inactive, unless the options include them). Uses the
    // table's current record for the deleted test.
    int IsLineHidden(int32_t LineNo);

    // Groups and statistics.
    virtual int32_t GroupCount() const { return int32_t(mGroups.size()); }
    virtual int16_t GroupFld() const { return mGroupFld; }
    int GroupDispFull() const { return mGroupDispFull; }
    // Lines per group in the full display: 9 with negative values kept
    // apart, else 5.
    static int32_t LinesPerGroup();
    virtual int32_t GroupLineCount() const;
    // The group and the statistic kind of group line g.
    void GroupLineToStat(int32_t g, int32_t* group, int32_t* kind) const;
    double GroupStat(int32_t group, int kind, int16_t fld) const;
    double LineStat(int32_t g, int16_t fld) const;
    static int HasStatValues(const DbStat& stat, int kind);
    static int IsNegStat(int kind) { return kind >= 4 && kind <= 7; }
    static int IsSumOrMeanStat(int kind) { return kind == 0 || kind == 1 || kind == 4 || kind == 5; }
    static std::string StatKindText(int kind);
    std::string GroupName(int32_t group) const;
    std::string StatText(int32_t group, int kind, int16_t fld) const;
    std::string LineStatText(int32_t g, int16_t fld) const;
    // Builds the groups (byField 0: group 0 only); 0, or -1 on a bad
    // field, out of memory, a cancel or a refusal beyond 100 groups, with
    // no groups left.
    int BuildGroups(int byField, int16_t fld, int dispFull);
    int AddGroup(int16_t N);
    void AddRecToGroup(int32_t group, const std::vector<char>& kinds, int16_t N);
    void FreeGroups();
    // The statistics-current flag, cleared; while it was set the windows
    // of the view redraw (the groups then show as outdated).
    int InvalidateGroups();
    int InvalidateGroups(int) { return InvalidateGroups(); }
    void SaveState();
    // The filter and the groups again (restoreSaved: also those that were
    // on at SaveState).
    void Reapply(int restoreSaved);

    // What the fixed-layout display asks of the group lines.
    virtual void LineToGroup(int32_t g, int32_t* group, int32_t* kind) const { GroupLineToStat(g, group, kind); }
    virtual int HasStatistics() const { return mGroupDispFull; }
    virtual int32_t GroupRecCount(int32_t group) const;
    virtual std::string GroupTitle(int32_t group) const { return GroupName(group); }
    virtual std::string GroupStatText(int32_t g, int16_t fld) const { return LineStatText(g, fld); }

    // The filter (EdiFilter.cpp, FltFile.cpp).
    // Applies conditions (0: sort, 1 .. 4 filter) to the table: the record
    // list in sort order, the filter file, the graphic marked. 0 or -1
    // (nothing changed when a condition is invalid).
    int ApplyFilter(EdiFlt* conds, int count, int UseSelection);
    // The filter off: the record list freed, the groups freed; unless
    // quiet the graphic re-marked and the windows redrawn.
    void FilterOff(int quiet);
    // Marks the graphic objects after the filter.
    void SyncToFilter();
    // The filter file beside the table file.
    std::string FltFileName() const;
    // Reads and checks the filter file in mode 0 (conditions into gEdiFlt),
    // 2 (conditions compared with gEdiFlt) or 3 (conditions into gEdiFlt,
    // the table's record count checked); with `recs` also the record list.
    // 0, or -1 when there is no usable file.
    int OpenFltFile(int mode, std::vector<int32_t>* recs = nullptr);
    int CheckFltFile(int mode) { return OpenFltFile(mode); }
    int LoadFltConds();
    void DetectFltFile();
    void LoadFilter();
    // Writes the view's conditions, the table's record count and the
    // record list beside the table in one replacement; 0 or -1.
    int WriteFltFile();

    // The table and its element type.
    CKyxDbObj* mDB = nullptr;
    int16_t mMngrIndex = 0;
    // The line the cursor stands on (from 0); -1 none.
    int32_t mCurLine = -1;
    // Groups.
    int16_t mGroupFld = 0;
    int mGroupDispFull = 0;
    std::vector<DbGroup> mGroups;
    int16_t mStatFldCount = 0;
    // 0 while the groups are out of date (a record changed since they
    // were made).
    int mGroupsCurrent = 1;
    int mGroupByFld = 0;
    int mSavedFilter = 0;
    int mSavedGroups = 0;
    // The filter: the conditions it was applied with, on, the records it
    // lets through in line order, and its description.
    EdiFlt mConds[EDIFLTCOUNT];
    int mFilterOn = 0;
    std::vector<int32_t> mRecArr;
    // The record line count without a filter (the table's record count).
    int32_t mRecCount = 0;
    char mMesString[256] = {};
};

// The filter's conditions against a table.
int PrepareFltCond(CKyxDbObj* table, EdiFlt& cond, int isSort, int quiet);
int PrepareEdiFltConds(int16_t type, EdiFlt* conds, int count, char* out, int quiet);
// The description of conditions 1 .. count - 1 and the sort (out holds 256
// bytes).
void BuildFilterText(const EdiFlt* conds, int count, char* out, size_t size);
// The size of one text sort key of a field of that length: the smallest
// power of two from 2 up that holds the text and two more bytes.
size_t FltTextSlotSize(int fldLen);
// The path with its extension (within the file name) replaced by ".FLT".
std::string MakeFltFileName(const std::string& path);

// 1 when an open editor window shows the view.
int EdiWinShowsView(const CDbView* View);
// Closes and deletes every editor window that shows the table (it is
// going away).
void CloseEdiWinsOnTable(const CKyxDbObj* Table);
// Lays out and redraws every editor window that shows the view.
void UpdateEdiWinsOfView(CDbView* View);
