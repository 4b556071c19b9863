// The editor's find and replace dialogs: the text to find (and its
// replacement), match case, whole word and the direction. A press of one
// of their buttons runs the editor's find or replace step; the find dialog
// closes after its step, the replace dialog stays until it is cancelled.
// The find dialog keeps its text and options for "Suche wiederholen".
#pragma once

#include "platform/forms/Controls.h"
#include "qzv32/shell/editor.h"

#include <functional>
#include <string>

class TSuchDialog {
public:
    explicit TSuchDialog(bool ersetzen);

    // Shows the dialog modally over `editor`. Headless, `Benutzer` works
    // the controls and presses a button; without one the dialog is
    // cancelled.
    void ShowModal(TEditWin& editor);
    static std::function<void(TSuchDialog&)> Benutzer;

    void WeitersuchenClick();
    void ErsetzenClick();
    void AlleErsetzenClick();
    void AbbrechenClick();
    TFindOptions Optionen() const;

    const bool MitErsetzen;
    const std::string Caption;
    forms::TEdit FindText, ReplaceText;
    forms::TCheckBox MatchCase, WholeWord;
    forms::TRadioGroup Richtung;
    int ModalResult = 0;

private:
    TEditWin* mEditor = nullptr;
};
