// The general options dialog, so far the language of the program: its check
// box "QZV32 in Deutsch" shows QZVinDeutsch and OK takes it back.
#pragma once

#include "platform/forms/Controls.h"

#include <functional>

class TOptDlgAlg {
public:
    TOptDlgAlg();
    // Shows the dialog modally: 1 OK (the settings taken), 2 Cancel.
    // Headless, `Benutzer` works the controls and sets ModalResult; without
    // one the dialog is cancelled.
    int ShowModal();
    static std::function<void(TOptDlgAlg&)> Benutzer;
    int ModalResult = 0;
    // Fills the controls from the settings.
    void FormShow();
    // Takes the controls back into the settings.
    void OKBtnClick();

    forms::TCheckBox CBQZVinDeutsch;
};
