// The presets dialog "Voreinstellungen Vantoril": the standard relay,
// current and voltage transformer, the grading times t1 to t5, the decimals
// of the result tables, the result page, the font size of the settings
// sheet and the factor choice "Faktor (R1Kz4a)". Nothing is stored before OK.
#pragma once

#include "platform/forms/Controls.h"

#include <array>

class TVantorilVor_Dia {
public:
    TVantorilVor_Dia();
    void FormShow();
    // Takes the controls into the presets and closes (ModalResult 1).
    void OKBtnClick();
    // The built-in presets into the controls.
    void StandardsSetzenClick();
    // Leaving a time edit: a text that is no number keeps the focus there.
    void Et1Exit(forms::TEdit& Sender);
    void HelpBtnClick();

    forms::TComboBox CBStdDSR, CBStdIWnd, CBStdUWnd;
    std::array<forms::TEdit, 5> Et; // Et1 ... Et5, in s
    forms::TRadioGroup RGNachkomma, RGStdSchrift, RG_c_R1KZ4a;
    forms::TCheckBox CBTabErgebnisse;
    int ModalResult = 0;
};
