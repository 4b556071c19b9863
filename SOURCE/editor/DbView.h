// The table editor's view of a table: its record lines with record order
// and groups. A table keeps the view it was last shown in; an editor window
// that shows a view owns it.
//
// So far the view maps lines to records, through the filter's record array
// while a filter is on; filtering and grouping themselves come with the
// editor window, which overrides the group operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCoreGraficObj;
class CKyxDbObj;

class CDbView {
public:
    virtual ~CDbView() = default;

    // The number of record lines (through the filter while it is on).
    virtual int32_t LineCount() const { return mFilterOn ? int32_t(mRecArr.size()) : mRecCount; }
    int32_t RecLineCount() const { return LineCount(); }
    // The number of group lines after the record lines, the groups' title
    // line included; 0 without groups.
    virtual int32_t GroupLineCount() const { return 0; }
    // Record lines and group lines.
    virtual int32_t LineCountWithGroups() const { return LineCount() + GroupLineCount(); }
    // The record number of a line, through the filter's record array.
    virtual int32_t LineToRecNo(int32_t line) const;
    // The line of a record; -1 when the filter leaves it out.
    int32_t RecNoToLine(int32_t rec) const;
    // The graphic object of a line; null when the type has no objects.
    virtual CCoreGraficObj* LineObj(int32_t line) const;
    // 1 when the object of the line is inactive.
    virtual int IsLineInactive(int32_t line) const;

    // Binds the view to element type `type`: the filter off, the groups
    // dropped, the record count read. 0, or -1 when the type has no table.
    int SetType(int16_t type);
    // Switches the filter off; quiet: without a status text.
    void FilterOff(int quiet);
    // Takes the table's record count again (only without a filter).
    void SyncRecCount();
    // Reloads the filter's record array. No filter is stored yet: nothing.
    void LoadFilterRecs() {}
    // Applies the table's stored filter; 0. Stored filters come with the
    // editor's filter dialog: until then -1 and a trace line.
    int ApplyStoredFilter();

    // Groups, served by the editor window's grouping.
    // Splits a group line into its group and statistic line (-1: title).
    virtual void LineToGroup(int32_t line, int32_t* group, int32_t* statLine) const;
    virtual int32_t GroupCount() const { return 0; }
    virtual int HasStatistics() const { return 0; }
    // The grouping field; 0 for none.
    virtual int16_t GroupFld() const { return 0; }
    virtual int32_t GroupRecCount(int32_t /*group*/) const { return 0; }
    virtual std::string GroupTitle(int32_t /*group*/) const { return {}; }
    virtual std::string GroupStatText(int32_t /*line*/, int16_t /*fld*/) const { return {}; }
    // Drops the groups.
    virtual void DropGroups() {}

    // The table the view shows and its element type.
    CKyxDbObj* mDB = nullptr;
    int16_t mMngrIndex = 0;
    // The line the cursor stands on (from 0); -1 none.
    int32_t mCurLine = -1;
    // The filter: on, and the records it lets through in line order.
    int mFilterOn = 0;
    std::vector<int32_t> mRecArr;
    // The table's record count when it was last taken.
    int32_t mRecCount = 0;
    // 0 while the groups are out of date (a record changed since they
    // were made).
    int mGroupsCurrent = 1;
};

// 1 when an open editor window shows the view.
int EdiWinShowsView(const CDbView* View);
