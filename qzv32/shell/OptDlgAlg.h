// The general options dialog "Vorgaben QZVWIN": four pages of controls
// over the option variables (folders and editor, the plan's drawing, the
// special switches, data entry and output). Shown, it reads the variables;
// OK takes the controls back with the range rules of each number field;
// "&Standards" sets the colours, voltage levels and label settings to
// their built-in values at once.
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
    // "Auswahl..." of the working folder: the chosen folder into ADVZ.
    void Button1Click();
    // "Auswahl..." of the external editor: the chosen program into ExtE.
    void Button2Click();
    // "QZVWIN.ini löschen": deletes the settings file (written again at
    // the next close).
    void Button3Click();
    // "&Standards": colours, levels and label settings to their built-in
    // values, at once, and the controls filled again.
    void BtnStdsClick();

    // "Verzeichnisse/Editor"
    forms::TEdit ADVZ, BIB, EiniDatei, ExtE;
    forms::TLabel LProtFile;
    forms::TCheckBox CheckArbV;
    forms::TRadioGroup Editor; // "Interner Editor", "Externer Editor"
    // "Netzplan"
    forms::TEdit ASym, ENlen, ESig;
    forms::TCheckBox Raster, CheckAutonamen, CBSchRahmen, CBKlick, CBKup;
    forms::TRadioGroup RGAnPunkte, RGSchGr, RGKTN, RGBeschStd;
    // "Spezial"
    forms::TCheckBox CheckBoxisoKP, CBQZVinDeutsch, CHKup, CBWarnungIso, CBA, CBM, CBSonder;
    // "Eingabe / Ausgabe"
    forms::TRadioGroup KennzRadioGroup;
    forms::TCheckBox CBId;
};
