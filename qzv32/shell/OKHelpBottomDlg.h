// "Netzplan ausgeben": where the plan goes (a report page of four sizes
// and orientations, a picture file or a hardcopy), with a frame, the
// whole network or the window's part, fitted to the page. And the about
// box of the program.
#pragma once

#include "platform/forms/Controls.h"

#include <functional>
#include <string>

class TOKHelpBottomDlg {
public:
    TOKHelpBottomDlg();
    // Shows the dialog modally: 1 OK (the choice taken), 2 Cancel.
    // Headless, `Benutzer` works the controls and sets ModalResult; without
    // one the dialog is cancelled.
    int ShowModal();
    static std::function<void(TOKHelpBottomDlg&)> Benutzer;
    int ModalResult = 0;
    void FormShow();
    void OKBtnClick();

    forms::TRadioGroup RGDruckziel;
    forms::TCheckBox CBDruckrahmen, CBDruckAlles, CBAnpassen;
};

// The about box "QZVWIN32": its title, banner and version lines.
struct TAboutDialog {
    TAboutDialog();
    std::string Caption = "QZVWIN32";
    std::string Titel, Banner, Version;
};
