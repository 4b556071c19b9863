// The catalogue-files dialog (187): which catalogue tables the open network
// reads from the master directory and which from copies of its own, the
// two list options of each table, and copying master files into the
// network.
#pragma once

#include "platform/kit/KitTypes.h"

// Runs dialog 187 modally; "Unable to create Dialog!" when it cannot be
// made. Without a user the dialog ends as by Cancel.
void RunTypeTableFilesDlog();
// The open dialog, NULL_WIN when none is.
WINDOW TypeTableFilesDlgWin();
// The index of the listed table on the (first) selected line of a list of
// the listed tables in list order; -1 when none.
int GetSelTypeTable(WINDOW List);
