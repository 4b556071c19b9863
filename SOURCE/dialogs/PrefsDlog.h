// The preferences (dialog 162): search widths, backups, grid and parallel
// offsets, the object identifier prefix and the display of object numbers.
// Run in mode 203 (from the start-up questions) it hides what concerns an
// open network and redraws nothing afterwards.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CPreferencesDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 162;
    static constexpr int HELP_CONTEXT = 2032200;
    static constexpr int MODE_START = 203;
    static constexpr int CTL_NO_ZOOM = 1613;
    static constexpr int CTL_SUBWIN_KINDS = 6100;
    static constexpr int CTL_GRID_UNIT = 4123;
    // Title and help context of the check list of sub-window kinds.
    static constexpr int TXT_KINDS_TITLE = 3138;
    static constexpr int KINDS_HELP = 10561;

    CPreferencesDialog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    // The grey shades of the colour table; after OK outside mode 203 the
    // windows follow the changed options and are redrawn.
    void AfterDialog() override;

private:
    void OnCreate(WINDOW win);
    void EditWinKinds();

    int mScrolls = 0;
};
