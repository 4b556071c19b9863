// The digitizer dialog (109): the tablet's settings, its reference points
// in tablet units and world coordinates, and three buttons: switch the
// tablet on or off, take new reference points, and take the world points
// from the corners of a cadastre sheet.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CDigiDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 109;
    static constexpr int CTL_TOGGLE = 10;
    static constexpr int CTL_CALIBRATE = 11;
    static constexpr int CTL_SHEET = 12;

    CDigiDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// Asks for a cadastre sheet's name (at most 15 characters, kept in
// gKataData.LastBlattName) and takes the sheet's corners as the world
// reference points of the digitizer (text 1697 when they were taken).
// 0, or -1 when cancelled or the sheet was not found.
int DigiSheetCmd();
