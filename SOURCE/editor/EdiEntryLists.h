// The six entry lists of the table editor's dialogs: the values of the
// filter conditions 1 to 4 (controls 1112, 1113, 1525, 1528), the search
// text (1674) and the replacement text (1675). Each proposes the recent
// search strings and the catalogue values of the field it is set to.
#pragma once

#include "platform/kit/KitTypes.h"

class CEditListCurObjProposalsLRU;

inline constexpr int EDI_ENTRYLIST_COUNT = 6;

// The entry list of a value control; null for another control.
CEditListCurObjProposalsLRU* EdiEntryList(int editId);
// Closes the proposal lists of all six.
void CloseEdiEntryLists();
// Passes a dialog event to the entry list of every value control the
// dialog holds (not while a field-name popup writes into one); true when
// a list used a key, which the dialog then leaves alone.
bool PassToEntryList(WINDOW dlg, EVENT* ev, bool popupWrites);
