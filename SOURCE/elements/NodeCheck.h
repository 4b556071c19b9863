// The node check of the node manager and its settings dialog.
#pragma once

// Runs the node check with the current gCheckNodes settings: near nodes,
// nodes on pipes they do not end at and pipes of a node that disagree in
// the chosen column, written to the node-check protocol (text 3588, 3604,
// summary 3545) and into the nodes' LINKERR column. The error count, or
// -1 when the node marks could not be written.
int RunNodeCheck();

#include "SOURCE/dialogs/VarMapDlog.h"

// The settings dialog of the node check (resource 220): the six node-check
// settings, the controls that depend on them enabled as they are checked,
// and OK running the check unless the dialog only edits the settings
// (mode 999).
class CFindNearNodes : public CVarMapDlog {
public:
    static constexpr int RES_ID = 220;
    static constexpr int HELP_CONTEXT = 10290;
    // The settings-only mode: OK stores the settings and does nothing else.
    static constexpr int SETTINGS_ONLY = 999;

    CFindNearNodes();
    int Run(int Mode) override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    // Enables the dependent controls from the three check boxes.
    void EnableCtls(WINDOW win);
};
