// The network-reduction dialog: the options of gNetReductOptions, the
// match field chosen from the pipe table's fields, and after OK and a
// confirmation the reduction run. In the settings-only mode (the batch job
// editor) OK only stores the options.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CKniOptimizerDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 188;
    static constexpr int HELP_ID = 10285;
    static constexpr int CTL_FIELDS = 1637;
    static constexpr int CTL_NODE_SELECTION = 1636;

    CKniOptimizerDialog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    // After a confirmed OK: the run, the graphic window redrawn and the
    // table editors refreshed.
    void AfterDialog() override;

private:
    void FillFields(WINDOW win);
    void TakeField(WINDOW win);
    void UpdateCtls(WINDOW win);

    int mRunPending = 0;
};
