// The representation options (dialog 190): the display options of the
// network plan in pages. A list on the left chooses the page; the right
// side has twelve check boxes and four numeric fields (with label, spin
// button and unit) that are bound to the variables of the shown page while
// it is shown. Every option variable is kept as it was when the dialog
// opened, so Cancel or closing the dialog undoes every change, also those
// made in the dialogs opened from it.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CNewDarstellungDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 190;
    static constexpr int HELP_CONTEXT = 10308;
    // The page list, the generic controls and the frame of the numeric
    // fields; a numeric field n has its label at CTL_NUMLABEL + n, its spin
    // button at CTL_NUMSPIN + n and its unit at CTL_NUMUNIT + n.
    static constexpr int CTL_PAGES = 6100;
    static constexpr int CTL_FIRSTCHECK = 5000;
    static constexpr int CTL_FIRSTNUM = 10000;
    static constexpr int CTL_NUMLABEL = 11000;
    static constexpr int CTL_NUMSPIN = 12000;
    static constexpr int CTL_NUMUNIT = 13000;
    static constexpr int CTL_FRAME = 2002;
    // The node check, and the note of the online-map page.
    static constexpr int CTL_NODECHECK = 6900;
    static constexpr int CTL_MAPNOTE = 6500;

    CNewDarstellungDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

    // The page row that the next opening shows (it stays between openings),
    // and setting it (a row that is no page changes nothing).
    static int CurPageRow();
    static void SetCurPageRow(int Row);
};

// The legend window's context menu opens the dialog on the legend page:
// SelectLegendPage remembers the current page and makes the legend page
// current, RestorePage makes the remembered page current again.
void SelectLegendPage();
void RestorePage();
