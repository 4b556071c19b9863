// The load-flow and short-circuit options dialogs.
#include "qzv32/shell/OptDlgPow.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Hilfe.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/ModalDialog.h"
#include "qzv32/shell/Optionen.h"

#include <climits>
#include <cmath>

namespace {

forms::TRadioGroup Gruppe(std::string caption, std::vector<std::string> items)
{
    forms::TRadioGroup g;
    g.Caption = std::move(caption);
    g.Items = std::move(items);
    return g;
}

// The edit's number rounded to a whole number of 32 bits (0 outside).
int32_t Ganz(const forms::TEdit& e)
{
    const double v = std::round(EditZahl(e));
    return v >= INT32_MIN && v <= INT32_MAX ? int32_t(v) : 0;
}

// The chosen item, or `alt` when none of the group is chosen.
int32_t Wahl(const forms::TRadioGroup& g, int32_t alt)
{
    return g.ItemIndex >= 0 && size_t(g.ItemIndex) < g.Items.size() ? g.ItemIndex : alt;
}

void Verarbeitet(int32_t saetze)
{
    forms::ShowMessageBox(forms::BoxKind::Information, forms::Btn::OK,
                          "Verarbeitet wurden: " + std::to_string(saetze) + " S\xE4tze", 0);
}

// The count of a bulk change of the plan (its result is one less).
void Einlesen(int32_t (TListPlan::*lesen)(const std::filesystem::path&))
{
    const auto wahl = forms::ExecuteOpenDialog("*.TXT|*.TXT", 1, Optionen.Arbeitsverzeichnis / "*.TXT");
    if (!wahl || wahl->FileName.empty())
        return;
    Verarbeitet((PlanListe.*lesen)(wahl->FileName) + 1);
}

} // namespace

TOptDlgPow::TOptDlgPow()
{
    RV = Gruppe("Berechnungsverfahren", {"Gau\xDF-Seidel", "Direktes Verfahren", "Newton-Raphson"});
    RK = Gruppe("In Textfile: Knoten", {"U, U/Un in p.u., P, Q ...", "U, U/Un in %, P, Q ..."});
    RZ = Gruppe("In Textfile Trafo && Leitung", {"Zweigstr\xF6me", "Zweigleistungen"});
    RGZwAus = Gruppe("In Netzplan: Trafo && Leitung",
                     {"P12/MW, Q12/Mvar, S12N/MVA", "Iw12/kA, Ib12/kA, I12/kA ", "I12/kA, I12/Id /%, Richtung"});
    RGKpAus = Gruppe("In Netzplan: Knoten", {"Un/kV, U/p.u., S/MVA", "Un/kV, U/ %,  S/MVA", "U/p.u., P/MW, Q/Mvar",
                                             "U/%,  P/MW, Q/Mvar"});
    CLTG80.Caption = "Leitungen < 1kV auf 80\xB0" "C umrechnen";
    CB_P0LTG.Caption = "stromunabh\xE4ngige Verluste auf Leitungen ber\xFC" "cksichtigen";
    CB_P0TRA.Caption = "stromunabh\xE4ngige Verluste  Transformatoren ber\xFC" "cksichtigen";
    CBMaxIterAus.Caption = "max Anzahl der Iterationen ausf\xFChren";
    CBLastenloeschen.Caption = "Lasten (P>0) -> S= 0.00 MVA";
    CBEinspeisloschen.Caption = "Einspeisungen (P<0) ->  S= 0.00 MVA";
}

void TOptDlgPow::FormShow()
{
    const TPowerOptionen& w = PowerOptionen;
    RV.ItemIndex = VerfahrenPower == 2 ? 0 : VerfahrenPower == 0 ? 1 : 2;
    ZahlInEdit(Egsr, w.GaussSeidelFaktorRe);
    ZahlInEdit(Egsi, w.GaussSeidelFaktorIm);
    ZahlInEdit(Egsmax, w.MaxIterGaussSeidel);
    ZahlInEdit(Edif, w.DirektFaktor);
    ZahlInEdit(Edimax, w.MaxIterDirekt);
    ZahlInEdit(Enrmax, w.MaxIterNewtonRaphson);
    Eeps.Text = os::FormatC("%8.6f", w.EpsilonPower);
    ZahlInEdit(EminAusgabe, w.EminPower);
    RK.ItemIndex = w.AusgabevarianteKnoten == 1 ? 0 : 1;
    RZ.ItemIndex = w.AusgabevarianteZweige == 2 ? 0 : 1;
    RGZwAus.ItemIndex = w.ErgebnisseAnZweig;
    RGKpAus.ItemIndex = w.ErgebnisseAnKnoten;
    ZahlInEdit(ELP, w.LastfaktorP);
    ZahlInEdit(ELQ, w.LastfaktorQ);
    ZahlInEdit(EEP, w.EinspeisefaktorP);
    ZahlInEdit(EEQ, w.EinspeisefaktorQ);
    ZahlInEdit(Ehzahl, w.Jahresverluststunden);
    CLTG80.SetChecked(w.Leitungen80Grad);
    CB_P0LTG.SetChecked(w.P0Leitung);
    CB_P0TRA.SetChecked(w.P0Trafo);
    CBMaxIterAus.SetChecked(w.MaxIterationenAusfuehren);
    AktiveSeite = 0;
}

void TOptDlgPow::OKBtnClick()
{
    TPowerOptionen& w = PowerOptionen;
    static constexpr uint8_t kVerfahren[] = {2, 0, 1};
    VerfahrenPower = kVerfahren[Wahl(RV, VerfahrenPower == 2 ? 0 : VerfahrenPower == 0 ? 1 : 2)];
    w.GaussSeidelFaktorRe = EditZahl(Egsr);
    w.GaussSeidelFaktorIm = EditZahl(Egsi);
    w.MaxIterGaussSeidel = Ganz(Egsmax);
    w.DirektFaktor = EditZahl(Edif);
    w.MaxIterDirekt = std::max(Ganz(Edimax), 7);
    w.MaxIterNewtonRaphson = Ganz(Enrmax);
    w.EpsilonPower = EditZahl(Eeps);
    w.EminPower = EditZahl(EminAusgabe);
    w.AusgabevarianteKnoten = RK.ItemIndex == 0 ? 1 : 2;
    w.AusgabevarianteZweige = RZ.ItemIndex == 0 ? 2 : 1;
    w.ErgebnisseAnZweig = Wahl(RGZwAus, w.ErgebnisseAnZweig);
    w.ErgebnisseAnKnoten = Wahl(RGKpAus, w.ErgebnisseAnKnoten);
    w.LastfaktorP = EditZahl(ELP);
    w.LastfaktorQ = EditZahl(ELQ);
    w.EinspeisefaktorP = EditZahl(EEP);
    w.EinspeisefaktorQ = EditZahl(EEQ);
    w.Jahresverluststunden = Ganz(Ehzahl);
    w.Leitungen80Grad = CLTG80.Checked();
    w.P0Leitung = CB_P0LTG.Checked();
    w.P0Trafo = CB_P0TRA.Checked();
    w.MaxIterationenAusfuehren = CBMaxIterAus.Checked();
}

void TOptDlgPow::BTKPLastenClick()
{
    Verarbeitet(PlanListe.LastenNullSetzen(CBLastenloeschen.Checked(), CBEinspeisloschen.Checked()) + 1);
}

void TOptDlgPow::Button1Click()
{
    Einlesen(&TListPlan::LastenEinlesen);
}

void TOptDlgPow::BTNSchaltzustandClick()
{
    Einlesen(&TListPlan::SchalterEinlesen);
}

std::function<void(TOptDlgPow&)> TOptDlgPow::Benutzer;

void TOptDlgPow::FTest(forms::TEdit& feld)
{
    (void)ZahlPruefen(feld); // the check reports a bad number itself
}

void TOptDlgPow::ITest(forms::TEdit& feld)
{
    IntPruefen(feld);
}

void TOptDlgPow::HelpBtnClick()
{
    HilfeZeigen(941);
}

void TOptDlgSho::HelpBtnClick()
{
    HilfeZeigen(940);
}

int TOptDlgPow::ShowModal()
{
    return ModalZeigen(*this);
}

TOptDlgSho::TOptDlgSho()
{
    RK = Gruppe("Kurzschlu\xDF", {"Einpolig", "Zweipolig mit Erde", "Zweipolig", "Dreipolig"});
    RA = Gruppe("Ziel der Berechnung", {"Gr\xF6\xDFte Kurzschlu\xDFstr\xF6me", "Kleinste Kurzschlu\xDFstr\xF6me"});
    RGToleranzNS = Gruppe("Spannungstoleranz NS-Netz", {"  6 %  cmax= 1.05", "10 %  cmax= 1.10"});
    RZS = Gruppe("Zweigstr\xF6me (3-pol. KS)", {"Ik'', Ip, Ik''/Id ...", "Ik'', real/imagin\xE4r ..."});
    RZU = Gruppe("Zweigstr\xF6me (unsymm. KS)", {"Ik''(L1) ...", "Ik''(L1) real/imagin\xE4r ...", "Ik''(L1,L2,L3) ...",
                                                 "Ik''(L1,L2,L3) real/imagin\xE4r ..."});
    RSS = Gruppe("Spannungen (3-pol. KS)", {"Un, U/Un in % ...", "Un, real/imagin\xE4r ..."});
    RSU = Gruppe("Spannungen (unsymm. KS)", {"Un, U/Un (L1,L2,L3) in % ...", "Un(L1,L2,L3) Betrag/Phase ..."});
    RG_B01 = Gruppe("in Bericht 01 ausgeben ", {"R/X Verh\xE4ltnis, ZK", "RK, XK in Milliohm"});
}

void TOptDlgSho::FormShow()
{
    const TShortOptionen& s = ShortOptionen;
    RK.ItemIndex = FehlerShort;
    RA.ItemIndex = ZielShort ? 0 : 1;
    RGToleranzNS.ItemIndex = Spannungstoleranz_gross ? 1 : 0;
    ZahlInEdit(Evde, ip_mit_Sicherheit);
    ZahlInEdit(Emin, NullSchwelleKurz);
    RZS.ItemIndex = s.AusgabeZweigstroemeSym - 1;
    RZU.ItemIndex = s.AusgabeZweigstroemeUnsym - 1;
    RSS.ItemIndex = s.AusgabeSpannungenSym - 1;
    RSU.ItemIndex = s.AusgabeSpannungenUnsym - 1;
    ZahlInEdit(En, s.FaktorNIth);
    ZahlInEdit(Etk, s.KurzschlussdauerTk);
    RG_B01.ItemIndex = s.AusgabeBericht01;
    AktiveSeite = 0;
}

void TOptDlgSho::OKBtnClick()
{
    TShortOptionen& s = ShortOptionen;
    FehlerShort = uint8_t(Wahl(RK, FehlerShort));
    ZielShort = Wahl(RA, ZielShort ? 0 : 1) == 0 ? 1 : 0;
    Spannungstoleranz_gross = Wahl(RGToleranzNS, Spannungstoleranz_gross ? 1 : 0) == 1;
    ip_mit_Sicherheit = float(EditZahl(Evde));
    NullSchwelleKurz = EditZahl(Emin);
    s.AusgabeZweigstroemeSym = Wahl(RZS, s.AusgabeZweigstroemeSym - 1) + 1;
    s.AusgabeZweigstroemeUnsym = Wahl(RZU, s.AusgabeZweigstroemeUnsym - 1) + 1;
    s.AusgabeSpannungenSym = Wahl(RSS, s.AusgabeSpannungenSym - 1) + 1;
    s.AusgabeSpannungenUnsym = Wahl(RSU, s.AusgabeSpannungenUnsym - 1) + 1;
    s.FaktorNIth = EditZahl(En);
    s.KurzschlussdauerTk = EditZahl(Etk);
    s.AusgabeBericht01 = Wahl(RG_B01, s.AusgabeBericht01);
}

void TOptDlgSho::BTiniDINClick()
{
    PlanListe.InitialisierenDIN();
}

std::function<void(TOptDlgSho&)> TOptDlgSho::Benutzer;

int TOptDlgSho::ShowModal()
{
    return ModalZeigen(*this);
}
