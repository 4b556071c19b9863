// What the files of the catalogue dialog share: the kit callbacks of the
// list and record dialogs and their headless ends.
#pragma once

#include "platform/kit/KitTypes.h"

class CDbfDlog;

long DbfListDlgCallback(WINDOW win, EVENT* ev);
long DbfEditDlgCallback(WINDOW win, EVENT* ev);
// After a modal dialog was created: the queued events run; a dialog that
// is still open then has no user and ends as by Cancel (control 2).
void EndUnansweredDialog(WINDOW (*open)());
// The filter text of the open list dialog.
const char* CurDbfFilter();
