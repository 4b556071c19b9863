// The print dialogs of the table editor: what to print and where (119),
// and the layout of the print file (120).
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>

inline constexpr int EDIPRNT_DLG_RES = 119;
inline constexpr int EDIFILEPRNT_DLG_RES = 120;

// Header block, margins, head and foot line, printer or file, all lines
// or the selected cells. In mode 0 the current editor prints after OK.
class CEdiPrntDlog : public CVarMapDlog {
public:
    CEdiPrntDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;
};

// Delimiters, indent, cut position, bars, frame characters and pages of
// the print file.
class CEdiFilePrntDlog : public CVarMapDlog {
public:
    CEdiFilePrntDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// 1 prints only the selected cells: radio 31 of dialog 119 on OK.
extern int32_t gEdiPrnSelection;

// Runs dialog 119 in `mode`: 0 from the editor's print command (printing
// after OK), any other mode only sets the options.
void RunEdiPrntDlog(int mode);
