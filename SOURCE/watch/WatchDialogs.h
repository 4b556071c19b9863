// The watch folders' dialogs as data: the controls of the edit dialog of
// one entry and of the settings dialog, and the rule that enables the edit
// dialog's controls from its check boxes and radio buttons.
#pragma once

#include "platform/kit/KitTypes.h"

#include <utility>
#include <vector>

struct WatchFolder;

inline constexpr int WATCHEDIT_DLG_RES = 196;
inline constexpr int WATCHSETTINGS_DLG_RES = 197;

// The switches the edit dialog's enabling depends on.
struct WatchEditSwitches {
    bool UsePattern;        // check box 13
    bool Calculate;         // check box 16
    bool Export;            // check box 22
    bool UseExportFileName; // check box 19
    int JobKind;            // radio buttons 150, 151, 152
};

// (control, enabled) for every control the switches decide.
std::vector<std::pair<int, bool>> WatchEditEnabling(const WatchEditSwitches& Switches);

// Creates the edit dialog of Fldr (modal or modeless); NULL_WIN on failure.
WINDOW CreateWatchEditDlg(WatchFolder* Fldr, int Modeless);
// The result of the last edit dialog: 1 OK, 2 Cancel or closed.
int WatchEditResult();

// The settings dialog: controls 1000 + option-variable index.
class CWFSettingsDialog {
public:
    // The option-variable indices of its controls, ended by -1.
    static const int* VarList();
    long EventHandler(WINDOW Win, EVENT* Ev);
    // Creates the dialog filled from the settings (modal or modeless).
    WINDOW Run(int Modeless);
};
