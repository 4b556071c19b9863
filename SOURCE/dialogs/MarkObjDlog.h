// Marking objects (dialog 164): by sub-network, zone or area text, each
// criterion with its check box and its text.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CMarkObjectsDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 164;
    // Check box 1369 + i enables text 1372 + i (i = 0, 1, 2).
    static constexpr int CTL_FIRST_CHECK = 1369;
    static constexpr int CTL_FIRST_TEXT = 1372;
    static constexpr int CRITERIA = 3;
    // The controls whose events bring the enabling up to date.
    static constexpr int CTL_LAST_FOLLOWED = 1530;

    CMarkObjectsDlog();
    // OK closes the dialog itself and then marks the objects with the
    // options just stored.
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void UpdateCtls(WINDOW win);
};
