// The layer dialog (221): the layers of the open network edited on a
// working copy of its project map, with a filter, five check columns, new,
// copied, deleted and edited layers, switching by a realisation date, the
// sub-network and picture-layer choosers, the element type display dialog
// and status lines of what is hidden. OK and Apply make the working copy
// the network's project map and apply the project list.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>
#include <string>

inline constexpr int LAYER_DLG_RES = 221;

class CLayerDlog : public CVarMapDlog {
public:
    CLayerDlog();
    // Control 1381 (houses hidden above scale).
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    int IsDisabled() override { return 0; }
    // Unless the dialog ended with Cancel, the project list is applied
    // against the opening snapshot; the snapshot is emptied in every case.
    void AfterDialog() override;
};

// The key of a new layer: from the larger of the next free keys of the
// working map and the snapshot, counted up past every key used in the
// dialog's edit list, the working map or the snapshot; when that reaches
// the 16-bit end the free keys from 1 are searched. 0 when no key below
// 65536 is free.
uint16_t NewLayerKey();
// Switches the layers of the dialog's edit list by the date text (day.
// month.year): a layer realised after it becomes invisible and inactive,
// the others visible and active; layers without a realisation date are
// left alone. A blank text does nothing (0); an invalid one gives message
// 3235 and changes nothing (-1). 0 otherwise.
int ActivateLayersByDate(const std::string& dateText, WINDOW list);
// The date last chosen for the activation, kept for the whole run.
std::string& LayerActivationDate();
