// The table editor's grouping dialog (124), the value-distribution
// dialog (235) and the element-type choice (132).
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

inline constexpr int EDIGROUP_DLG_RES = 124;
inline constexpr int WERTEVERTEIL_DLG_RES = 235;
inline constexpr int SELECTOBJECT_DLG_RES = 132;

// Mode 0: the field and kind to group the current editor by, grouping on
// OK; any other mode only sets the grouping options.
class CEdiGroupDlog : public CVarMapDlog {
public:
    CEdiGroupDlog();
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// A numeric field of the current editor's table whose values the
// value-distribution chart shows.
class CWerteVerteilDlog : public CVarMapDlog {
public:
    CWerteVerteilDlog();
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// The element type the editor's dialogs work on (gEdiDlgObjTyp), set on OK.
class CSelectObjectDlog : public CVarMapDlog {
public:
    CSelectObjectDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};
