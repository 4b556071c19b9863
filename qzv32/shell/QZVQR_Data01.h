// The element-data report "Ausgabe der Netzstruktur": one row per element of
// the plan whose kind is selected in PlanListe.AusgabeArten, the element's
// data line split into ten cells.
#pragma once

#include "qzv32/shell/QZVQR_Standard.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The ten cells of a data line: "..." in all with fewer than 4 words; else
// words 1 to 9, and word 10 only when the line has exactly 10 words.
std::array<std::string, 10> DatenZellen(std::string_view zeile);

class TQR_Data01 : public TQuickReportQZV32 {
public:
    TQR_Data01();

protected:
    void QuickRepBeforePrint() override;
    bool QuickRepNeedData() override;

private:
    // The selection of the last before-print step, one flag per element.
    std::vector<bool> mImBericht;
};
