// The line report.
#include "qzv32/shell/QZVQR_Zeilen.h"

#include "qzv32/shell/Optionen.h"

#include <fstream>

namespace {

constexpr double kMmJePixel = 25.4 / 96;

} // namespace

TQuickReportQZV_Zeilen::TQuickReportQZV_Zeilen()
{
    Bericht("QR_QZV32", 25, 10, 10, 10);
    Detail.Add(forms::Beschriftung("QRStringsBand1", "", 0, Page.Width() - 20));
    SchriftSetzen(8, 16);
}

bool TQuickReportQZV_Zeilen::ZeilenLaden(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    if (!in)
        return false;
    Zeilen.clear();
    for (std::string zeile; std::getline(in, zeile);) {
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        Zeilen.push_back(std::move(zeile));
    }
    return !in.bad();
}

void TQuickReportQZV_Zeilen::SchriftSetzen(double punkte, double pixel)
{
    Detail.Label("QRStringsBand1").FontSize = punkte;
    Detail.Height = pixel * kMmJePixel;
}

void TQuickReportQZV_Zeilen::QuickRepBeforePrint()
{
    TQuickReportQZV32::QuickRepBeforePrint();
    Title.Label("QRLAusgabeShort").Caption = Optionen.BerichtTitel;
    Detail.Label("QRStringsBand1").Width = Page.Width() - Page.LeftMargin - Page.RightMargin;
    mNaechste = 0;
}

bool TQuickReportQZV_Zeilen::QuickRepNeedData()
{
    if (mNaechste >= Zeilen.size())
        return false;
    Detail.Label("QRStringsBand1").Caption = Zeilen[mNaechste++];
    return true;
}
