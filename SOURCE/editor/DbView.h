// The table editor's view of a table: its record lines with record order
// and groups. A table keeps the view it was last shown in; an editor window
// that shows a view owns it.
#pragma once

#include <cstdint>

class CCoreGraficObj;
class CKyxDbObj;

class CDbView {
public:
    virtual ~CDbView() = default;

    // The number of record lines; with groups, the group lines counted too.
    virtual int32_t LineCount() const { return 0; }
    virtual int32_t LineCountWithGroups() const { return LineCount(); }
    // The record number of a line, through the filter's record array.
    virtual int32_t LineToRecNo(int32_t line) const { return line; }
    // The graphic object of a line; null when the type has no objects.
    virtual CCoreGraficObj* LineObj(int32_t line) const;
    // 1 when the object of the line is inactive.
    virtual int IsLineInactive(int32_t line) const;

    // The table the view shows and its element type.
    CKyxDbObj* mDB = nullptr;
    int16_t mMngrIndex = 0;
    // The line the cursor stands on (from 0); -1 none.
    int32_t mCurLine = -1;
};

// 1 when an open editor window shows the view.
int EdiWinShowsView(const CDbView* View);
