// The rules the data dialogs share: names, switches, the type list with its
// library button, OK, Cancel and help.
#include "qzv32/model/DatDlg.h"

#include "qzv32/model/BibDlg.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Hilfe.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/model/TextFileZugriff.h"

std::function<void(TDatDlg&)> TDatDlg::Benutzer;

TDatDlg::TDatDlg(std::string caption, int32_t hilfe, std::optional<uint8_t> bibKind,
                 BMRecord& satz, BibRecord* typ)
    : Caption(std::move(caption)), HilfeKontext(hilfe), BibKind(bibKind), Satz(satz), Typ(typ)
{
    for (auto* e : {&NEName, &AKName, &EKName})
        e->MaxLength = 15;
    BibList.MaxLength = 15;
    S1.Caption = "Schalter A";
    S2.Caption = "Schalter B";
    BibList.Visible = BibBtn.Visible = BibKind.has_value();
}

int TDatDlg::ShowModal()
{
    FormShow();
    ModalResult = 0;
    if (Benutzer)
        Benutzer(*this);
    if (ModalResult == 0)
        CancelBtnClick();
    return ModalResult;
}

void TDatDlg::FormShow()
{
    EKName.Visible = MitKnotenB;
    S1.Visible = MitSchalterA;
    S2.Visible = MitSchalterB;
    NEName.Text = Satz.Name();
    AKName.Text = Satz.KA();
    EKName.Text = Satz.KB();
    S1.State = CheckStateAusByte(Satz.SKA());
    S2.State = CheckStateAusByte(Satz.SKB());
    if (BibKind) {
        BibNamenLaden(*BibKind, BibList);
        BibList.Waehlen(Satz.Bib());
    }
    Zeigen();
}

void TDatDlg::OKBtnClick()
{
    if (MitName)
        Satz.SetName(NEName.Text);
    Satz.SetKA(AKName.Text);
    if (MitSchalterA)
        Satz.SetSKA(ByteAusCheckState(S1.State));
    if (MitKnotenB)
        Satz.SetKB(EKName.Text);
    if (MitSchalterB)
        Satz.SetSKB(ByteAusCheckState(S2.State));
    Schreiben();
    if (BibKind)
        Satz.SetBib(BibList.Text);
    GlobalDaten.KnotenlisteGueltig = 0;
    if (BibKind && Typ && TypLaden())
        LadeRecBib(Satz.Bib(), *BibKind, *Typ);
    ModalResult = 1;
}

void TDatDlg::CancelBtnClick()
{
    ModalResult = 2;
}

void TDatDlg::HelpBtnClick()
{
    if (HilfeKontext != 0)
        HilfeZeigen(HilfeKontext);
}

void TDatDlg::FTest(forms::TEdit& feld)
{
    ZahlPruefen(feld);
}

void TDatDlg::BibliothekClick()
{
    if (!BibKind)
        return;
    const auto dlg = NeuerBibDlg(*BibKind);
    dlg->Setup(BibList.Text);
    if (dlg->ShowModal() != 1)
        return;
    BibNamenLaden(*BibKind, BibList);
    BibList.Waehlen(dlg->Name);
}

void TDatDlg::Zahl(forms::TEdit& feld, size_t at)
{
    ZahlInEdit(feld, Satz.F32(at));
}

void TDatDlg::Lesen(const forms::TEdit& feld, size_t at)
{
    Satz.SetF32(at, float(EditZahl(feld)));
}

void TDatDlg::Wahl(forms::TRadioGroup& gruppe, int wert)
{
    gruppe.ItemIndex = wert >= 0 && size_t(wert) < gruppe.Items.size() ? wert : 0;
}

uint8_t ErdungAusHaken(bool oben, bool unten)
{
    if (oben && unten)
        return 2;
    if (oben)
        return 0;
    return unten ? 1 : 3;
}

void HakenAusErdung(uint8_t erdung, bool& oben, bool& unten)
{
    oben = erdung == 0 || erdung == 2;
    unten = erdung == 1 || erdung == 2;
}
