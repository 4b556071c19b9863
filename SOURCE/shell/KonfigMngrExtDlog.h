// Dialog 239 of the configuration manager: the settings of dynamic and
// medium configurations (network-dependent configuration files, dynamic
// configurations on, one configuration per medium family), with buttons
// that take over the configuration of an older installation (24), edit
// the dynamic configurations (25) and load the configuration of a chosen
// medium (26).
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CKonfigMngrExtDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 239;
    static constexpr int HELP_CONTEXT = 10605;
    static constexpr int CTL_OLD_CONFIG = 24;
    static constexpr int CTL_DYN_KONFIGS = 25;
    static constexpr int CTL_MEDIUM_KONFIG = 26;
    // The check box of gOptn.ActivateAutoKonfLoad.
    static constexpr int CTL_AUTO_KONF = 1474;

    CKonfigMngrExtDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// Loads the configuration file of medium Letter with the parts of kind 2;
// text 1997 with the medium's name when there is no such file. The load's
// result, or -1 when the file is missing.
int LoadMediumKonfig(char Letter);
