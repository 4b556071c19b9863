// The table editor's view of a table: its record lines with record order
// and groups. A table keeps the view it was last shown in; an editor window
// that shows a view owns it.
#pragma once

class CDbView {
public:
    virtual ~CDbView() = default;
};

// 1 when an open editor window shows the view.
int EdiWinShowsView(const CDbView* View);
