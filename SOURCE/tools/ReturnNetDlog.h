// The dialog of the return-network construction (dialog 171): its check
// boxes and fields are the options of gConRuOptions, two radio groups
// choose how supply nodes are recognised and where exchangers go, and two
// buttons choose the supply and return layers. OK runs the construction,
// except in the settings-only mode, where it only keeps the options.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

inline constexpr int kConruDlogRes = 171;

class CConruDlog : public CVarMapDlog {
public:
    CConruDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    // OK: checks and stores the radio groups, then runs (outside the
    // settings-only mode). Keeps the dialog open when refused.
    void Confirm(WINDOW win);
    void ChooseLayer(WINDOW win, int button);
    void UpdateCtls(WINDOW win);
};

// Runs the dialog in the mode (0 normal, 999 settings only); its end code.
int RunConruDlog(int mode);
