// The registry of variable dialogs as the program builds it at start-up:
// sixty dialogs in a fixed order with their numbers, help contexts and
// refresh flags, and the dialog numbers that open list dialogs of other
// parts of the program. A dialog whose class is not part of the program
// yet is registered with its number, help and flags all the same and
// refuses to open (with a trace line naming it), so nothing pretends to
// have been shown.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <string>

// A registered dialog whose class is not built yet: IsDisabled answers 1,
// traces "Dialog <number> (<class>) is not available yet" and leaves the
// end code 2 (cancelled), so no caller goes on as if it was confirmed.
class CPendingDlog : public CVarMapDlog {
public:
    CPendingDlog(const char* ClassName, int ResId, int HelpId, int RedrawFlag, int RefreshFlag);
    int IsDisabled() override;
    const std::string& ClassName() const { return mClassName; }

private:
    std::string mClassName;
};

// Opens the list dialog of a fixed dialog number (146 logo pictures, 147
// the program's read-me text, 149 report definitions, 151 the style list,
// 153 to 158, 179, 191, 233 and 20474 to 20477 catalogue dialogs): 1 when
// the number is one of them (also when its dialog cannot be opened yet,
// which the trace file says), 0 otherwise.
int RunFixedListDlog(int DlgNo);

// 1 when dialog number DlgNo opens a dialog: a registered dialog whose
// class is built, or one of the fixed list dialogs 146, 147, 149 and 151.
// 0 for a pending registered dialog, the catalogue and curve dialogs not
// built yet and every number nothing opens; menus grey such entries.
int IsDlogAvailable(int DlgNo);
