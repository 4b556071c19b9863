// The dialog of the discrete calibration (217): which pipes take part
// (the selection, only pipes with valves or hydrants), the mode (own
// roughness zone or closed pipe) and its variants. The two radio groups are
// edited on working copies that OK takes over.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CDiscretCalibDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 217;
    static constexpr int CTL_USE_SELECTION = 1552;
    static constexpr int CTL_ONLY_WITH_HYS = 1584;
    static constexpr int CTL_KEEP_OTHER_ROUGHS = 1588;
    static constexpr int CTL_ROUGHNESS_MODE = 6001;
    static constexpr int CTL_CLOSED_MODE = 6002;
    static constexpr int CTL_CALIBRATE_ROUGHS = 6401;
    static constexpr int CTL_NO_ROUGHS = 6402;

    CDiscretCalibDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void Open(WINDOW win);
    void UpdateCtls(WINDOW win);

    int mCalibMode = 0;
    int mCloseValveCalcMode = 0;
};
