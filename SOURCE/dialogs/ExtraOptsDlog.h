// The extra options (dialog 113): editing switches of the graphic window
// and the table editor, the outside text editor, and for electrical
// networks what happens to the calculation's log table.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CExtraOptionsDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 113;
    static constexpr int HELP_CONTEXT = 10562;
    // The program button and the path of the outside text editor.
    static constexpr int CTL_PROGRAM = 800;
    static constexpr int CTL_EDITOR_PATH = 1647;
    // Editing all fields (a warning when ticked).
    static constexpr int CTL_EDIT_ALL = 1051;
    // The list of gOptn.DelBerLogDbf and its label.
    static constexpr int CTL_LOG_TABLE = 1499;
    static constexpr int CTL_LOG_LABEL = 2499;
    // Texts of the log-table list, from this number on.
    static constexpr int TXT_FIRST_LOG_LINE = 7000;

    CExtraOptionsDialog();
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void FillLogTable(WINDOW win);
    void AskProgram(WINDOW win);
};
