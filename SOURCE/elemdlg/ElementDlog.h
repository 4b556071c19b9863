// The element type display dialog (169): the element types that take part
// (those carrying the load-candidate mark) in an owner-drawn check list,
// the up to eleven layers of the current type as check boxes, and on OK or
// Apply each type's display flag (1 shown, 0 not). While a network is
// being opened it chooses which types are loaded; from the layer dialog
// which of the unloaded types are loaded and shown.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>

inline constexpr int ELEMENT_DLG_RES = 169;

class CElementDlog : public CVarMapDlog {
public:
    CElementDlog();
    // Controls 1381 (houses hidden above scale) and 1700 (low memory).
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    int IsDisabled() override { return 0; }
    void AfterDialog() override {}
};

// The space key typed into the type list: toggles all layers of the shown
// type unless the list has no focus, the key is no blank, the type sits
// on nodes while no node layer is on, or the type is hidden at the scale
// typed into 1381. 1 when toggled, else 0.
int ElementDlogSpaceKey(int key);

// The all-layers test: with at most one layer the mask is not 0; else all
// layers are on (node layer 2 is left out for the node type).
bool AllLayersOn(uint16_t type, uint16_t mask);
// The working mask of a type while the dialog is open (0 when none is).
uint16_t ElementDlogSaveVal(uint16_t type);
