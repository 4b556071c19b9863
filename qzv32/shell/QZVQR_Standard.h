// The base report form of the electrical program: page header with the
// network and library files, program title, report code, date and page;
// the title band of the short-circuit reports; the company footer. The
// number texts of the short-circuit reports.
#pragma once

#include "platform/forms/QuickRep.h"

#include <string>
#include <string_view>

class TQuickReportQZV32 : public forms::TQuickRep {
public:
    // Page set-up A4 portrait 15, 10, 30, 10 mm and the code "QR_QZV32".
    TQuickReportQZV32();

    // The short-circuit report through the plain-text export filter into
    // `datei`; false when it could not be written.
    [[nodiscard]] bool AlsTextExportieren(const std::filesystem::path& datei)
    {
        return forms::TQuickRep::AlsTextExportieren(datei);
    }

protected:
    // Fills the page header, the title and the footer from the settings.
    void QuickRepBeforePrint() override;
    // The report code shown at the header's right.
    void Bericht(std::string_view code, double oben, double unten, double links, double rechts);
};

// A report number: "0.00" below NullSchwelleKurz, else 10 characters with
// 4 decimals below 0.001, 3 below 10, 1 above 999, else 2.
std::string BerichtZahl(double x);
// The thermal equivalent short-circuit current Ik * sqrt(m + n) as a
// report number; "...." for kappa 2 or more or any arithmetic fault.
std::string IthText(double n, double kappa, double Tk, double Ik);
