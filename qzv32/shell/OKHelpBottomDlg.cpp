// The plan-output dialog and the about box.
#include "qzv32/shell/OKHelpBottomDlg.h"

#include "qzv32/shell/ModalDialog.h"

#include "qzv32/shell/Optionen.h"

TOKHelpBottomDlg::TOKHelpBottomDlg()
{
    RGDruckziel.Caption = "Ausgabe erfolgt als";
    RGDruckziel.Items = {"Bericht im Hochformat  auf A4", "Bericht im Hochformat auf A3",
                         "Bericht im Querformat auf A4", "Bericht im Querformat auf A3",
                         "Windows-Metafile (*.wmf)", "Hardcopy"};
    CBDruckrahmen.Caption = "mit Rahmen";
    CBDruckAlles.Caption = "Ganzes Netz";
    CBAnpassen.Caption = "Anpassen";
}

void TOKHelpBottomDlg::FormShow()
{
    RGDruckziel.ItemIndex = Optionen.Druckziel;
    CBDruckrahmen.SetChecked(Optionen.DruckMitRahmen);
    CBDruckAlles.SetChecked(Optionen.DruckGanzesNetz);
    CBAnpassen.SetChecked(Optionen.DruckAnpassen);
}

void TOKHelpBottomDlg::OKBtnClick()
{
    if (RGDruckziel.ItemIndex >= 0 && size_t(RGDruckziel.ItemIndex) < RGDruckziel.Items.size())
        Optionen.Druckziel = RGDruckziel.ItemIndex;
    Optionen.DruckMitRahmen = CBDruckrahmen.Checked();
    Optionen.DruckGanzesNetz = CBDruckAlles.Checked();
    Optionen.DruckAnpassen = CBAnpassen.Checked();
}

std::function<void(TOKHelpBottomDlg&)> TOKHelpBottomDlg::Benutzer;

int TOKHelpBottomDlg::ShowModal()
{
    return ModalZeigen(*this);
}

TAboutDialog::TAboutDialog()
    : Titel("QZVWIN32  PC-Programm zur Berechnung elektrischer Netze"),
      Banner("Berechnung von Leistungsfluss, Kurzschluss und Distanzschutzstaffelung"),
      Version("Version 5.0.1.1 (32-Bit) vom: QZVWIN: 25.07.2011")
{
}
