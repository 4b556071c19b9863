// The fire-flow dialog (174): what is computed (four modes), over which
// hydrants or houses (all, the selected one by one, the selected
// together), the minimum pressure and the house-check options, and the
// hydrants' loss coefficient. OK stores the choices and runs the
// analysis.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

inline constexpr int kBrandStationDlogRes = 174;

class CBrandStation : public CVarMapDlog {
public:
    CBrandStation();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    // The radios and the loss coefficient from the options and the network.
    void ShowChoices(WINDOW win);
    // Enabled states and scope texts after the mode or object choice;
    // ObjectSwitched: the scope falls back to all when nothing of the
    // chosen type is selected.
    void UpdateCtls(WINDOW win, bool ObjectSwitched);
    // OK: the choices into the options, the loss coefficient into the
    // network parameters, then the run (unless the user declines to switch
    // off the house evaluation of every calculation).
    void Confirm(WINDOW win);
};
