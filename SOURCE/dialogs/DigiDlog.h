// The digitizer dialogs: calibration (109) and the tablet's line settings
// (114). Dialog 109 shows the port counted from 1 while it runs; the port
// is counted from 0 again whenever the dialog ends, also when its
// template cannot be made.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CDigiDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 109;
    static constexpr int HELP_CONTEXT = 2031800;
    static constexpr int CTL_CALIBRATE = 4;
    static constexpr int CTL_SHEET = 5;
    static constexpr int CTL_KONFIG = 114;
    static constexpr int CTL_LENGTH_UNIT = 210;
    static constexpr int CTL_SHEET_NAME = 1055;
    static constexpr int CTL_ACTIVE = 1062;
    static constexpr int CTL_WIDTH_UNIT = 4054;

    CDigiDlog();
    int Run(int Mode) override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    // Writes the open network's tables, counts the port from 1, switches
    // to the standard mode and clears the calibrated mark; 0.
    int IsDisabled() override;
    // Counts the port from 0 again; when the digitizer is active and was
    // calibrated in the dialog the view shows the calibrated area.
    void AfterDialog() override;

    // What is added to gOptnDigi.Port while a dialog 109 runs (0 or 1).
    static int PortOffset() { return sPortOffset; }
    int Calibrated() const { return mCalibrated; }

private:
    void LowerPort();
    // The controls that follow the active box: 114 only while it is clear,
    // the unit texts.
    void UpdateCtls(WINDOW win);
    void CalibrateCtl(WINDOW win, EVENT* ev);
    void ActiveCtl(WINDOW win, EVENT* ev);
    void SheetCtl(WINDOW win);

    static int sPortOffset;
    int mCalibrated = 0;
};

// The digitizer's line settings: port, baud rate, parity, data and stop
// bits as lists, the start string, the time-out and the display switch.
class CDigiKonfDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 114;
    static constexpr int HELP_CONTEXT = 10601;
    static constexpr int CTL_PORT = 1049;
    static constexpr int CTL_BAUD = 1056;
    static constexpr int CTL_PARITY = 1057;
    static constexpr int CTL_DATA = 1058;
    static constexpr int CTL_STOP = 1059;
    static constexpr int CTL_DISPLAY = 1070;

    CDigiKonfDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void FillLists(WINDOW win);
    void ReadLists(WINDOW win);
};
