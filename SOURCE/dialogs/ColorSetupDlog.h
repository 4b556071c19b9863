// The colour set-up (dialog 163): the colours of the plan and of the
// table editor, the dark background switch and the palette editor, which
// changes the 16 colours of the colour table.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CColorSetupDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 163;
    static constexpr int HELP_CONTEXT = 10558;
    // gColors.WhiteOnBlack.
    static constexpr int CTL_DARK = 1699;
    static constexpr int CTL_PALETTE = 6000;

    CColorSetupDialog();
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void DarkBackground(WINDOW win, EVENT* ev);
};

// The palette editor: after two questions (text 1571; text 1572 with a
// third button, text 229, that resets the colour table) the colour chooser
// edits the 16 colours of the colour table as its custom colours. The
// graphic window is redrawn and the legend windows updated.
void EditColorPalette();
