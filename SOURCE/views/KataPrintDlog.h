// Dialog 176, the cadastre print dialog: the sheet title, the sheet's name
// or number and the print scale; OK shows that sheet at that scale.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CKataPrintDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 176;
    static constexpr int HELP_CONTEXT = 10888;

    CKataPrintDialog();
    // The shared handling, then for OK the chosen sheet is shown
    // (KataPrintSheet); the shared handling's result.
    long EventHandler(WINDOW win, EVENT* ev) override;
};
