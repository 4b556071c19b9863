// The field-name buttons of the editor's filter, search and replace
// dialogs: a button n (5000 < n < 5999, or 10100) beside the text control
// n - 4000 opens a popup menu of the table's fields; the field chosen goes
// into that text control as "[FLD:name]", so that a value stands for
// another field of the same record.
#pragma once

#include "platform/kit/KitTypes.h"

class CKyxDbObj;

class CEdiFldButtons {
public:
    // Whether the control event comes from a field-name button.
    static bool IsButton(int id);
    // Opens the popup of the table's fields for the button's partner
    // control (marking the editor's columns of element type typ); nothing
    // when the partner or the table is missing.
    void Open(WINDOW win, int id, int typ, CKyxDbObj* table);
    // A menu command while a popup is open is a field choice: the target's
    // text becomes the field tag and the target gets the focus. False for
    // any other event.
    bool TakeChoice(WINDOW win, const EVENT* ev, CKyxDbObj* table);
    // True while a popup is open or its choice is being written.
    bool Active() const { return mTarget != 0; }
    void Reset() { mTarget = 0; }

private:
    int mTarget = 0;
};
