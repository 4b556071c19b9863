// The presets dialog of the grading: shows the presets, takes them back on
// OK and offers the built-in ones.
#include "qzv32/grading/Vantoril_Dialog_Voreinstellungen.h"

#include "platform/forms/CommaText.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/grading/Vantoril_Daten.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/Optionen.h"

#include <cmath>

namespace {

void Liste(forms::TComboBox& c, const std::string& liste, int32_t index)
{
    c.Items = forms::SplitCommaText(liste);
    c.ItemIndex = index >= 0 && index < int32_t(c.Items.size()) ? index : -1;
    c.Text = c.ItemIndex >= 0 ? c.Items[size_t(c.ItemIndex)] : std::string();
}

std::string Sekunden(long double s)
{
    return os::FormatC("%5.3f", double(s));
}

} // namespace

TVantorilVor_Dia::TVantorilVor_Dia()
{
    RGNachkomma.Items = {"0.1234", "0.123", "0.12"};
    RGStdSchrift.Items = {"klein", "normal", "gross"};
    RG_c_R1KZ4a.Items = {"Auto", "0.10", "0.20", "0.50", "1.00", "2.00", "5.00", "10.00"};
    CBTabErgebnisse.Caption = "Zwischenergebnisse anzeigen";
}

void TVantorilVor_Dia::FormShow()
{
    RG_c_R1KZ4a.ItemIndex = FaktorR1KZ4a;
    CBTabErgebnisse.SetChecked(ZwischenergebnisseAnzeigen);
    RGNachkomma.ItemIndex = Optionen.StandardNachkomma;
    Liste(CBStdDSR, RelaisTypen, Optionen.StandardRelais);
    Liste(CBStdIWnd, StromwandlerTypen, Optionen.StandardStromWandler);
    Liste(CBStdUWnd, SpannungswandlerTypen, Optionen.StandardSpannWandler);
    RGStdSchrift.ItemIndex = Optionen.StandardSchrift;
    for (size_t i = 0; i < Et.size(); ++i)
        Et[i].Text = Sekunden(Optionen.Staffelzeit[i] / 1000.0L);
}

void TVantorilVor_Dia::OKBtnClick()
{
    FaktorR1KZ4a = RG_c_R1KZ4a.ItemIndex;
    ZwischenergebnisseAnzeigen = CBTabErgebnisse.Checked();
    Optionen.StandardNachkomma = RGNachkomma.ItemIndex;
    ZahlMaske = ZahlMaskeVon(Optionen.StandardNachkomma);
    Optionen.StandardRelais = CBStdDSR.ItemIndex;
    Optionen.StandardStromWandler = CBStdIWnd.ItemIndex;
    Optionen.StandardSpannWandler = CBStdUWnd.ItemIndex;
    Optionen.StandardSchrift = RGStdSchrift.ItemIndex;
    for (size_t i = 0; i < Et.size(); ++i) {
        const long double s = TextZuSingle(Et[i].Text, Optionen.Staffelzeit[i] / 1000.0L);
        Optionen.Staffelzeit[i] = int32_t(std::lround(s * 1000));
    }
    ModalResult = 1;
}

void TVantorilVor_Dia::StandardsSetzenClick()
{
    RG_c_R1KZ4a.ItemIndex = 0;
    static constexpr long double kZeiten[5] = {0.1L, 0.7L, 1.2L, 1.7L, 2.1L};
    for (size_t i = 0; i < Et.size(); ++i)
        Et[i].Text = Sekunden(kZeiten[i]);
    RGNachkomma.ItemIndex = 0;
    Liste(CBStdDSR, RelaisTypen, 1);
    Liste(CBStdIWnd, StromwandlerTypen, 1);
    Liste(CBStdUWnd, SpannungswandlerTypen, 0);
    RGStdSchrift.ItemIndex = 1;
}

void TVantorilVor_Dia::Et1Exit(forms::TEdit& Sender)
{
    if (!ZahlPruefen(Sender)) {
        Sender.SetFocus();
        Sender.SelStart = 0;
    }
}

void TVantorilVor_Dia::HelpBtnClick()
{
    MeldungAusgeben(GlobalDaten.QZVinDeutsch
                        ? "Die Hilfe ist in diesem Programmstand noch nicht vorhanden"
                        : "Help is not available in this version",
                    kMeldungInfo, forms::Btn::OK, 0, 0, "");
}
