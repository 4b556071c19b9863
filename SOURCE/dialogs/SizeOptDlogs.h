// Small option dialogs over the option table: the node symbol sizes (101),
// the pressure-column bars (125) and the dates of a cadastre update (129).
// Each binds its option variables to controls 1000 + n and keeps the
// controls that belong to a switch enabled only while the switch allows
// them.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

// Node symbol sizes. The radio pair 6001 (boxes sized from the name
// length) / 6002 (fixed sizes) stands for gOptnGraf.FitKnoSize: fixed
// sizes enable the standard and technical-data box widths, sizing from the
// name enables the integer digits and the name length.
class CGroessenDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 101;
    static constexpr int CTL_FIT_TO_NAME = 6001;
    static constexpr int CTL_FIXED = 6002;

    CGroessenDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// Pressure-column bars: the step of the scale is editable while the scale
// (1072) is ticked.
class CWasserSaeulenDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 125;
    static constexpr int CTL_SCALE = 1072;
    static constexpr int CTL_STEP = 1075;

    CWasserSaeulenDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// Cadastre update: the old and new state dates (1297, 1298) are checked on
// OK, Apply and when they lose the focus; a valid date is written
// "DD.MM.YYYY", an invalid one reported (text 1679) and selected.
class CKatasterFortDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 129;
    static constexpr int CTL_OLD_DATE = 1297;
    static constexpr int CTL_NEW_DATE = 1298;

    CKatasterFortDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};
