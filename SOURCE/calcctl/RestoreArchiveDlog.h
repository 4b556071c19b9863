// The restore-archive dialog: a time window (its start and end bound to
// gOptnTool.SEChartBegin and SEChartEnd) and what to do with the dynamic
// simulation's archive over it: import its results (mode 0), restore the
// network at the start (1), or restore it and prepare a time-dependent run
// over the window (2). In online-simulation mode only the import is
// offered.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <ctime>

class CRestoreArchiveDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 201;
    static constexpr int CTL_START = 1502;
    static constexpr int CTL_END = 1503;
    static constexpr int CTL_END_LABEL = 2503;
    static constexpr int CTL_READ_GEN = 1507;
    static constexpr int CTL_MODE = 6001;
    static constexpr int CTL_MODE_LABEL = 6101;
    static constexpr int TXT_FIRST_MODE = 7400;

    CRestoreArchiveDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    // After OK: the import or the restore of the chosen mode, then the
    // windows refreshed.
    void AfterDialog() override;

    // The chosen mode, kept for the run of the program.
    static int sMode;

private:
    int ModeOf(WINDOW win) const;
    void UpdateCtls(WINDOW win);
    // 1 when the texts make a window for the mode; the dialog stays open
    // otherwise.
    int CheckWindow(WINDOW win);

    int mAccepted = 0;
    std::tm mFrom{};
    std::tm mTo{};
};
