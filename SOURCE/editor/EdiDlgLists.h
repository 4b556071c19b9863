// Helpers the table editor's dialogs share: the list of the twelve search
// operators, the text of a list's selection and the state of a check box.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>

// Fills list `ctl` of `win` with the operator texts 5800 to 5811 and
// selects the one equal to `current` (the first when none is).
void FillSearchOperators(WINDOW win, int ctl, const char* current);
// The text of the selected line of list `ctl`; empty without a selection.
std::string SelectedListText(WINDOW win, int ctl);
// Whether check box or radio button `id` of `win` is checked.
bool IsCtlChecked(WINDOW win, int id);
void SetCtlChecked(WINDOW win, int id, bool on);
