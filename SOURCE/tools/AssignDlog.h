// The dialog of the assignment to pipes: the options of gOptnAssign and
// gOptnAssign2, the list of on-pipe types with their check marks, and the
// question before a run that cannot be undone. In the settings-only mode
// of the batch job editor OK only stores the options.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CAssignHysToLeiDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 203;
    static constexpr int HELP_ID = 10287;
    static constexpr int CTL_TYPES = 10;
    static constexpr int CTL_OPTIONS = 20;
    static constexpr int SETTINGS_ONLY = 999;

    CAssignHysToLeiDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

    // 1 when the last dialog ended with a confirmed OK outside the
    // settings-only mode; reset when the dialog opens.
    static int sConfirmed;

private:
    void FillTypes(WINDOW win);
    void TakeTypes(WINDOW win);
    // OK: the options checked; 1 when the dialog may end.
    int Confirm(WINDOW win);
    void UpdateCtls(WINDOW win);
};
