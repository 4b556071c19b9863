// The dialog of the pipe-data update (160): twelve options of gOptnTool,
// the button that opens the pipe-type (cable) catalogue and the enabled
// states that follow the chosen options. OK runs the update.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CUpdatePipeDataDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 160;
    static constexpr int HELP_ID = 10277;
    static constexpr int CTL_CATALOGUE = 100;

    CUpdatePipeDataDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void Open(WINDOW win);
    void UpdateCtls(WINDOW win);
};
