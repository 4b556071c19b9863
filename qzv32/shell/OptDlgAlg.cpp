// The general options dialog.
#include "qzv32/shell/OptDlgAlg.h"

#include "qzv32/model/Header.h"

TOptDlgAlg::TOptDlgAlg()
{
    CBQZVinDeutsch.Caption = "QZV32 in Deutsch";
}

void TOptDlgAlg::FormShow()
{
    CBQZVinDeutsch.SetChecked(GlobalDaten.QZVinDeutsch != 0);
}

void TOptDlgAlg::OKBtnClick()
{
    GlobalDaten.QZVinDeutsch = CBQZVinDeutsch.Checked() ? 1 : 0;
}

std::function<void(TOptDlgAlg&)> TOptDlgAlg::Benutzer;

int TOptDlgAlg::ShowModal()
{
    FormShow();
    ModalResult = 0;
    if (Benutzer)
        Benutzer(*this);
    if (ModalResult == 1)
        OKBtnClick();
    else
        ModalResult = 2;
    return ModalResult;
}
