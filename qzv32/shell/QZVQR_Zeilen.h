// The line report: a text file printed line by line across the page under
// the report title, portrait or landscape.
#pragma once

#include "qzv32/shell/QZVQR_Standard.h"

#include <filesystem>
#include <string>
#include <vector>

class TQuickReportQZV_Zeilen : public TQuickReportQZV32 {
public:
    // A4 portrait, margins 25, 10, 10, 10 mm.
    TQuickReportQZV_Zeilen();

    // The lines of the file (Windows-1252, line ends dropped); false when
    // it cannot be read.
    bool ZeilenLaden(const std::filesystem::path& datei);
    // The font size of the lines in points and the band's height in
    // screen pixels (96 per inch).
    void SchriftSetzen(double punkte, double pixel);

    std::vector<std::string> Zeilen; // the string band's list

protected:
    void QuickRepBeforePrint() override;
    bool QuickRepNeedData() override;

private:
    size_t mNaechste = 0;
};
