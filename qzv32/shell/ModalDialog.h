// Showing one of the program's headless dialogs modally: the dialog fills
// its controls (FormShow), the script of the run (its static Benutzer)
// works them and sets ModalResult, and OK (1) takes them back
// (OKBtnClick); anything else counts as Cancel (2).
#pragma once

template <class Dialog>
int ModalZeigen(Dialog& d)
{
    d.FormShow();
    d.ModalResult = 0;
    if (Dialog::Benutzer)
        Dialog::Benutzer(d);
    if (d.ModalResult == 1)
        d.OKBtnClick();
    else
        d.ModalResult = 2;
    return d.ModalResult;
}
