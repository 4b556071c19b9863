// The flushing-plan dialog (243): the path of the flushing base-data file,
// with buttons to choose the file and to view it. OK with an existing file
// closes the dialog and starts the flushing plan; otherwise the path is
// reported and the dialog stays open.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

inline constexpr int SPUELPLAN_DLG_RES = 243;

class CSpuelPlanDlog : public CVarMapDlog {
public:
    CSpuelPlanDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void Confirm(WINDOW win);
    void Browse(WINDOW win);
    void View(WINDOW win);
};
