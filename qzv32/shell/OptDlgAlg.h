// The general options dialog, so far the language of the program: its check
// box "QZV32 in Deutsch" shows QZVinDeutsch and OK takes it back.
#pragma once

#include "platform/forms/Controls.h"

class TOptDlgAlg {
public:
    TOptDlgAlg();
    // Fills the controls from the settings.
    void FormShow();
    // Takes the controls back into the settings.
    void OKBtnClick();

    forms::TCheckBox CBQZVinDeutsch;
};
