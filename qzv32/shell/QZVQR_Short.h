// The five short-circuit report forms over the model list of the current
// run (ShortListe): every busbar with its own fault (01), the branch
// currents of a three-phase fault (02), the busbar voltages of a
// three-phase fault (03), the phase-to-earth voltages (04) and the branch
// currents in the three phases (05) of an unbalanced fault.
#pragma once

#include "qzv32/shell/QZVQR_Standard.h"

#include <cstdint>
#include <memory>

class TBMShort;

// The common part of the five forms: page set-up, the title band, the
// fault-type heading lines and the row selection by element kind.
class TQRShort : public TQuickReportQZV32 {
protected:
    // `nr` 1..5 gives the code "Short_0<nr>" and the margins 10, 10, 30, 10.
    explicit TQRShort(int nr);
    void QuickRepBeforePrint() override;
    bool QuickRepNeedData() override;

    // The rows: every model whose kind bit is in `arten` (and which
    // `zeigen` accepts); AusgabeIndex on the first of them.
    void ZeilenWaehlen(uint32_t arten, bool (*zeigen)(const TBMShort&) = nullptr);
    // Fills Detail with the model's cells.
    virtual void ZeileFuellen(const TBMShort& m) = 0;

    // A heading line and a cell in the detail band, right-aligned in the
    // column [left, left + width) mm.
    void Spalte(std::string_view name, std::string_view kopf, double left, double width,
                double kopfTop);
    // The lines of QRShortZiel and QRShortStrom at `top`; `trenner` ": " or ":".
    void ZielUndStrom(double top, std::string_view trenner);
    // The fault element's values in the header (forms 02 to 05) at `top`.
    void Fehlerelement(double top);
    void Setzen(std::string_view name, std::string text) { Detail.Label(name).Caption = std::move(text); }

private:
    std::string mTrenner = ": ";
};

// The form of the output selector and fault type: 01 for the fault at
// every busbar, 03/04 for the voltages, 02/05 for the branch currents.
// None when no selector is set.
std::unique_ptr<TQRShort> ShortBerichtErzeugen();
// The number (1..5) of the form ShortBerichtErzeugen would make; 0 for none.
int ShortBerichtNummer();

// Creates the report of the current run and writes it in a batch run into
// ErgShort through the text export and, unless AusgabeQZVBatch, its
// preview as a PDF file beside it (ErgShort with the extension ".pdf").
// False when a file could not be written (message 16) or, interactively,
// as the preview window is not part of this program yet (said so).
bool ReportShort();
