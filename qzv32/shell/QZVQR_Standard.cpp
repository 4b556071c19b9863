// The base report form and the report number texts.
#include "qzv32/shell/QZVQR_Standard.h"

#include "qzv32/calc/MathLib.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/Optionen.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Kopf(uint8_t nr)
{
    std::string text;
    KopfText(nr, text);
    return text;
}

} // namespace

TQuickReportQZV32::TQuickReportQZV32()
{
    PageHeader.Height = 18;
    auto& pro = PageHeader.Add(forms::Beschriftung("QRLPro", "", 0, 110));
    pro.FontSize = 14;
    pro.Color = 0x0000FF; // red
    PageHeader.Add(forms::Beschriftung("QRLBericht", "QR_QZV32", 130, 40, 0, forms::Ausrichtung::Rechts));
    PageHeader.Add(forms::Beschriftung("NetzplanLabel", "", 0, 110, 8));
    PageHeader.Add(forms::Beschriftung("QRSysData", "Datum:", 120, 50, 8)).Data =
        forms::Systemwert::DatumZeit;
    PageHeader.Add(forms::Beschriftung("BiblioLabel", "", 0, 110, 12));
    PageHeader.Add(forms::Beschriftung("QRSysPage", "Seite:", 120, 50, 12)).Data =
        forms::Systemwert::Seite;
    Title.Height = 8;
    Title.Add(forms::Beschriftung("QRLAusgabeShort", "", 0, 170)).FontSize = 10;
    PageFooter.Height = 8;
    PageFooter.Add(forms::Beschriftung("NameFirma", "", 0, 80));
    PageFooter.Add(forms::Beschriftung("AnschriftFirma", "", 90, 80));
    Bericht("QR_QZV32", 15, 10, 30, 10);
}

void TQuickReportQZV32::Bericht(std::string_view code, double oben, double unten, double links,
                                double rechts)
{
    PageHeader.Label("QRLBericht").Caption = code;
    Page.TopMargin = oben;
    Page.BottomMargin = unten;
    Page.LeftMargin = links;
    Page.RightMargin = rechts;
}

void TQuickReportQZV32::QuickRepBeforePrint()
{
    PageHeader.Label("QRLPro").Caption = Kopf(2);
    if (GlobalDaten.BatchModus != 0) {
        PageHeader.Label("NetzplanLabel").Caption = Kopf(0) + Austauschdatei.string();
        PageHeader.Label("BiblioLabel").Caption = " ";
    } else {
        PageHeader.Label("NetzplanLabel").Caption = Kopf(0) + Programmeinstellungen.NetzDatei;
        PageHeader.Label("BiblioLabel").Caption = Kopf(1) + GlobalDaten.BibPfad;
    }
    PageHeader.Label("QRSysData").Caption = Kopf(26);
    PageHeader.Label("QRSysPage").Caption = Kopf(27);
    Title.Label("QRLAusgabeShort").Caption = Kopf(4);
    PageFooter.Label("NameFirma").Caption = Optionen.FirmenName;
    PageFooter.Label("AnschriftFirma").Caption = Optionen.FirmenAnschrift;
}

std::string BerichtZahl(double x)
{
    const double a = std::fabs(x);
    if (!(a >= NullSchwelleKurz))
        return "0.00";
    const char* format = a < 0.001 ? "%10.4f" : a < 10 ? "%10.3f" : a > 999 ? "%10.1f" : "%10.2f";
    char text[64];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

std::string IthText(double n, double kappa, double Tk, double Ik)
{
    if (!(kappa < 2.0))
        return "....";
    const double L = std::log(kappa - 1);
    const double m = (std::exp(200 * Tk * L) - 1) / (100 * Tk * L);
    const double ith = Ik * std::sqrt(m + n);
    if (!std::isfinite(ith))
        return "....";
    return BerichtZahl(ith);
}
