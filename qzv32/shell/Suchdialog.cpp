// The editor's find and replace dialogs.
#include "qzv32/shell/Suchdialog.h"

std::function<void(TSuchDialog&)> TSuchDialog::Benutzer;

TSuchDialog::TSuchDialog(bool ersetzen)
    : MitErsetzen(ersetzen), Caption(ersetzen ? "Ersetzen" : "Suchen")
{
    FindText.MaxLength = ReplaceText.MaxLength = 255;
    ReplaceText.Visible = ersetzen;
    MatchCase.Caption = "Gro\xDF-/Kleinschreibung";
    WholeWord.Caption = "Nur ganzes Wort";
    Richtung = {"Richtung", {"Nach oben", "Nach unten"}};
    Richtung.ItemIndex = 1;
}

void TSuchDialog::ShowModal(TEditWin& editor)
{
    mEditor = &editor;
    ModalResult = 0;
    if (Benutzer)
        Benutzer(*this);
    if (ModalResult == 0)
        AbbrechenClick();
    mEditor = nullptr;
}

TFindOptions TSuchDialog::Optionen() const
{
    TFindOptions o;
    o.Down = Richtung.ItemIndex != 0;
    o.MatchCase = MatchCase.Checked();
    o.WholeWord = WholeWord.Checked();
    return o;
}

void TSuchDialog::WeitersuchenClick()
{
    if (mEditor)
        (void)mEditor->Find(FindText.Text, Optionen());
    if (!MitErsetzen)
        ModalResult = 1;
}

void TSuchDialog::ErsetzenClick()
{
    TFindOptions o = Optionen();
    o.Replace = true;
    if (mEditor)
        mEditor->Replace(FindText.Text, ReplaceText.Text, o);
}

void TSuchDialog::AlleErsetzenClick()
{
    TFindOptions o = Optionen();
    o.ReplaceAll = true;
    if (mEditor)
        mEditor->Replace(FindText.Text, ReplaceText.Text, o);
}

void TSuchDialog::AbbrechenClick()
{
    ModalResult = 2;
}
