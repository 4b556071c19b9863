// The grading dialog's input handlers: the relay page into the relays, the
// arc resistances, the customer installations and the rule derived for
// them, setting a pattern, the transformer page, the line data, the
// comparison with the element library, the earth-fault setting, the
// remarks, the presets and the buttons at the foot of the dialog.
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/grading/Vantoril_Saetze.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/model/BibRecord.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Hilfe.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/model/TextFileZugriff.h"
#include "qzv32/shell/Optionen.h"

#include <cmath>
#include <optional>

namespace {

// Edit colours (0x00BBGGRR) of factors scaled for the installation on
// line 1, 2, 3.
constexpr int32_t kLinienFarbe[4] = {forms::kFensterFarbe, 0x0000FF, 0x00FF00, 0x00FFFF};

// A factor of the rule shortened by the installation on a line: the
// factor's index, the line, and whether the relay sits at end B.
struct KAFaktor {
    int Faktor, Linie;
    bool EndeB;
};
constexpr KAFaktor kKAFaktoren[12] = {{0, 1, false},  {2, 2, false},  {5, 3, false},
                                      {6, 2, false},  {8, 3, false},  {11, 3, false},
                                      {14, 1, true},  {17, 2, true},  {19, 1, true},
                                      {22, 3, true},  {24, 2, true},  {27, 1, true}};

// The relays line by line: 1A, 1B, 2A, 2B, 3A, 3B.
constexpr int kLinienweise[6] = {0, 3, 1, 4, 2, 5};

// Ltg1 ... Ltg4 by a pattern: 2 real line, 4 fictive line.
constexpr uint8_t kMusterStatus[10][4] = {{0, 0, 0, 0}, {2, 2, 2, 0}, {2, 2, 2, 4}, {2, 2, 4, 4},
                                          {2, 2, 4, 0}, {2, 4, 4, 0}, {2, 4, 2, 0}, {2, 2, 0, 0},
                                          {2, 4, 0, 0}, {2, 0, 0, 0}};

std::optional<double> Zahl(const std::string& text)
{
    double wert = 0;
    if (!os::ParseNumberC(text, wert) || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

void Warnung(std::string_view text)
{
    vantoril::Box(forms::BoxKind::Warning, text);
}

} // namespace

void TVantoril_Dialog::BerRClick(int r)
{
    RelaisFeld[size_t(r)].Panel.Visible = BerR[size_t(r)].Checked();
    RelaisFelderFreigeben();
}

void TVantoril_Dialog::TabRelaisExit()
{
    try {
        for (int r = 0; r < 6; ++r)
            Relais(r).RelaisTyp = RelaisFeld[size_t(r)].RelaisTyp.ItemIndex;
        CBRLiExit();
        EDRLiExit();
        for (int r = 0; r < 6; ++r) {
            TStaffelRelais& rel = Relais(r);
            long double* t[5] = {&rel.T1, &rel.T2, &rel.T3, &rel.T4, &rel.T5};
            for (size_t i = 0; i < 5; ++i)
                *t[i] = TextZuSingle(RelaisFeld[size_t(r)].Zeit[i].Text, 0.1L);
        }
        // A group without a chosen item keeps the direction held.
        auto richtung = [](const forms::TRadioGroup& g, int32_t& wert) {
            if (g.ItemIndex >= 0 && g.ItemIndex <= 2)
                wert = g.ItemIndex;
        };
        for (int r = 0; r < 6; ++r) {
            const bool a = r < 3;
            richtung(a ? RGRit4DSRA : RGRit4DSRB, Relais(r).RiT4);
            richtung(a ? RGRit5DSRA : RGRit5DSRB, Relais(r).RiT5);
        }
        Berechnet = false;
    } catch (const std::exception&) {
        MeldungAusgeben("Exception in TStaffeldialog_01.TabRelaisExit", kMeldungFehler,
                        forms::Btn::OK, 0, 0, "");
    }
}

void TVantoril_Dialog::CBRLiExit()
{
    for (int r = 0; r < 6; ++r)
        Relais(r).MitRL = RelaisFeld[size_t(r)].InRechnung.Checked();
}

void TVantoril_Dialog::EDRLiExit()
{
    for (int r : kLinienweise) {
        const auto wert = Zahl(RelaisFeld[size_t(r)].RLi.Text);
        Relais(r).RLi = wert.value_or(0);
        if (!wert)
            Warnung("Eingabefehler RLi / LTG" + std::to_string(r % 3 + 1));
    }
}

void TVantoril_Dialog::EWEA_LExit(int n)
{
    forms::TEdit& edit = Ltg[size_t(n)].WEA;
    if (!ZahlPruefen(edit))
        return;
    const float wert = float(EditZahl(edit));
    if (wert != 1.0f && !(wert >= 0.01f && wert <= 0.99f)) {
        vantoril::Box(forms::BoxKind::Information,
                      os::FormatC("Eingabe: %.2f au\xDF" "erhalb des zul. Bereichs: %.2f ... %.2f ",
                                  double(wert), 0.01, 0.99));
        edit.SetFocus();
        edit.SelStart = 0;
        return;
    }
    Leitung(n).WEA = wert;
}

void TVantoril_Dialog::RGMitWeaClick()
{
    if (RGMitWea.ItemIndex > 0) {
        Mit_WEA_rechnen();
        return;
    }
    for (const KAFaktor& f : kKAFaktoren)
        Faktor[size_t(f.Faktor)].Color = forms::kFensterFarbe;
}

void TVantoril_Dialog::Mit_WEA_rechnen()
{
    for (const KAFaktor& f : kKAFaktoren)
        Faktor[size_t(f.Faktor)].Color = forms::kFensterFarbe;
    TRechenvorschrift& ka = Strang.RechenvorschriftKA;
    ka = Strang.Rechenvorschrift;
    for (const KAFaktor& f : kKAFaktoren) {
        const float w = Leitung(f.Linie).WEA;
        const float anteil = f.EndeB ? 1.0f - w : w;
        const bool kuerzen = f.EndeB ? anteil > 0.01f : (w > 0.01f && w < 0.99f);
        if (!kuerzen)
            continue;
        ka.Faktor(f.Faktor) *= anteil;
        Faktor[size_t(f.Faktor)].Color = kLinienFarbe[f.Linie];
    }
}

void TVantoril_Dialog::RV_WEA_InfoClick()
{
    ActivePage = VantorilSeite::Rechenvorschrift;
    RechenvorschriftHolen();
    Mit_WEA_rechnen();
    RechenvorschriftAnzeigen(Strang.RechenvorschriftKA, false);
    MeldungAusgeben("Rechenvorschrift mit:KA", kMeldungInfo, forms::Btn::OK, 0, 0, "");
    RechenvorschriftAnzeigen(Strang.Rechenvorschrift, true);
}

void TVantoril_Dialog::Btn_Staffelmuster_setzenClick()
{
    Btn_Staffelmuster_setzen.Enabled = false;
    Berechnet = false;
    const int muster = RGStaffelmuster.ItemIndex;
    Strang.Musterindex = muster;
    for (int n = 1; n <= 4; ++n)
        Leitung(n).Status =
            muster >= 0 && muster <= 9 ? kMusterStatus[muster][n - 1] : uint8_t(0);
    SetzeRechenvorschrift(muster);
    SetzeStaffelzeiten(muster);
    SetzeStaffelrichtung(muster);
    MusterBildLaden(muster);
    DateninDialog();
}

void TVantoril_Dialog::CBIWndChange(int r)
{
    BtnUebernehmen.Enabled = true;
    TRelaisFelder& f = RelaisFeld[size_t(r)];
    f.PIW.Visible = f.IWandler.ItemIndex == 3;
}

void TVantoril_Dialog::TabWandlerShow()
{
    for (int r : kLinienweise)
        CBIWndChange(r);
}

void TVantoril_Dialog::EL1RExit(forms::TEdit& Sender)
{
    if (!ZahlPruefen(Sender))
        return;
    DatenAusLtgGrid();
    DatenInLtgGrid();
}

void TVantoril_Dialog::BZmitBibVergleichenClick()
{
    for (int n = 1; n <= 4; ++n)
        Ltg[size_t(n)].dZBib.Text.clear();
    for (int n = 1; n <= 4; ++n) {
        const TStaffelLeitung& l = Leitung(n);
        BibRecord typ;
        if (!LadeRecBib(l.NameBib, kBibLeitung, typ))
            continue;
        const double zE = std::hypot(double(l.RBib), double(l.XBib));
        const double zB = std::hypot(double(typ.Wert("R1")), double(typ.Wert("X1")));
        // A type without impedance gives no deviation.
        if (zB > 0)
            Ltg[size_t(n)].dZBib.Text = os::FormatC("%6.3f", (1 - zE / zB) * 100);
    }
}

void TVantoril_Dialog::BTN_Erd_7SA511Click()
{
    const auto strom = Zahl(EDie.Text);
    Strang.IeinA = float(strom.value_or(0));
    if (!strom)
        Warnung("Eingabefehler ErdschlussStrom");
    Strang.EinstellwertIr = 0;
    if (RGErd_Wandler.ItemIndex == 0) {
        Strang.EinstellwertIr = float(0.04L * Strang.IeinA / 60 / 2);
        Strang.Wandler = 0;
    }
    Ed_Einstellwert_Ir.Text = FormatFloat(ZahlMaske, Strang.EinstellwertIr);
}

void TVantoril_Dialog::TabSheet5Exit()
{
    for (size_t i = 0; i < Info.size(); ++i)
        InfoText[i] = Info[i].Text.substr(0, 255);
    Strang.Bearbeiter = EVantoBearbeiter.Text.substr(0, 255);
}

void TVantoril_Dialog::BtnKommentareloeschenClick()
{
    InfoText.fill(">");
    for (size_t i = 0; i < Info.size(); ++i)
        Info[i].Text = InfoText[i];
}

void TVantoril_Dialog::VoreinstellungenClick()
{
    Vorgaben = std::make_unique<TVantorilVor_Dia>();
    Vorgaben->FormShow();
    ErgebnisseSichtbar = ZwischenergebnisseAnzeigen;
}

void TVantoril_Dialog::BTN_HilfeClick()
{
    HilfeZeigen(5010);
}
