// Pipe division: every pipe longer than the maximum length is cut into
// pieces of that length, from its start node on, by new nodes; the last
// piece keeps the rest (at most the maximum length).
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

// Dialog 230: the maximum length gPipeDivideOptions.maxPipeLen; OK with a
// length of 0 or below says so (message 2563) and keeps the dialog open;
// otherwise, unless the dialog was opened for its settings only, the user
// confirms the loss of the undo buffer and the division runs.
class CDividePipes : public CVarMapDlog {
public:
    static constexpr int RES_ID = 230;
    static constexpr int HELP_ID = 10286;
    static constexpr int SETTINGS_ONLY = 999;

    CDividePipes();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    int mRunPending = 0;
};

// The division run with undo recording suspended. 0 when it ended
// normally or was cancelled; -1 when a node could not be created, named or
// inserted into its pipe. The tool log gets "maxLen = %.1f m: %d %s
// created" with the pieces made so far on every way out.
int DivideLongPipes();
