// The plan picture reports.
#include "qzv32/shell/QZVQR_Graf.h"

TQRGrafBasis::TQRGrafBasis(std::string code, forms::Papier papier, bool quer, double oben,
                           double unten, double links, double rechts)
    : mCode(std::move(code))
{
    Page.Paper = papier;
    Page.Landscape = quer;
    Bericht(mCode, oben, unten, links, rechts);
    forms::TQRImage bild;
    bild.Name = "aImage";
    Detail.Images.push_back(std::move(bild));
}

void TQRGrafBasis::BildSetzen(std::shared_ptr<const forms::TCanvas> bild, int breite, int hoehe,
                              bool anpassen)
{
    forms::TQRImage& i = Detail.Images.front();
    i.Bild = std::move(bild);
    i.BildBreite = breite;
    i.BildHoehe = hoehe;
    i.Stretch = anpassen;
    i.Center = true;
}

void TQRGrafBasis::QuickRepBeforePrint()
{
    TQuickReportQZV32::QuickRepBeforePrint();
    Title.Enabled = false;
    Detail.Height = Page.Length() - Page.TopMargin - Page.BottomMargin - PageHeader.Height
                    - PageFooter.Height;
    const double breite = Page.Width() - Page.LeftMargin - Page.RightMargin;
    forms::TQRImage& bild = Detail.Images.front();
    bild.Left = 1;
    bild.Top = 1;
    bild.Width = breite - 6;
    bild.Height = Detail.Height - 6;
    PageHeader.Label("QRLBericht").Caption = mCode;
    mGedruckt = false;
}

bool TQRGrafBasis::QuickRepNeedData()
{
    if (mGedruckt)
        return false;
    mGedruckt = true;
    return true;
}

std::unique_ptr<TQRGrafBasis> GrafBericht(int32_t ziel)
{
    switch (ziel) {
    case 0:
        return std::make_unique<TQR_Graf01>();
    case 1:
        return std::make_unique<TQZVQRGrafA3p>();
    case 2:
        return std::make_unique<TQR_Graf02>();
    case 3:
        return std::make_unique<TQRQZV_A3q>();
    default:
        return nullptr;
    }
}
