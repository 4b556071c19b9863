// The edit list of the element dialogs as far as other code uses it: the
// kit handle of its list control. The list control is the drop-down list
// that the edit list creates on demand in the window that holds it.
#pragma once

#include "platform/kit/KitTypes.h"

class CEditListReduceRLU {
public:
    // The list control's id; 0 means the default id 777.
    explicit CEditListReduceRLU(int listCtlId = 0);

    // The list control, or NULL_WIN: when the holding window (the stored
    // list window, else the task window) is missing or no longer valid, or
    // holds no control of the list's id. Changes nothing.
    WINDOW ListCtl() const;

    // A dialog that owns edit lists stores its window here on its create
    // event; NULL_WIN falls back to the task window.
    void SetListWin(WINDOW win) { mListWin = win; }
    int ListCtlId() const { return mListCtlId; }

private:
    WINDOW mListWin = NULL_WIN;
    int mListCtlId;
};
