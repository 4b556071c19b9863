// The routing dialog (198): the routing mode with the options each mode
// uses, OK runs the mode; and the pipe-class dialog (215) that it opens,
// whose OK refuses limits that are not strictly descending.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

inline constexpr int kRoutingDlogRes = 198;
inline constexpr int kRoutingPipeClassDlogRes = 215;

class CRoutingDlog : public CVarMapDlog {
public:
    CRoutingDlog();
    // The field list of the extra column offers the node table's fields.
    int Run(int Mode) override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    // The mode's radio button, and the selection box only with consumers
    // selected.
    void ShowChoices(WINDOW win);
    // The options of the chosen mode enabled, the class button with its
    // evaluation switch.
    void UpdateCtls(WINDOW win);
    // OK: the dialog closes and the chosen mode runs.
    void Confirm(WINDOW win);
};

class CRoutingPipeClassDlog : public CVarMapDlog {
public:
    CRoutingPipeClassDlog();
    // OK with limits that are not strictly descending (or a first 0)
    // shows why, puts the focus on the bad limit and keeps the dialog open
    // with the options unchanged.
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    bool LimitsRefused(WINDOW win);
};
