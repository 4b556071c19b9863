// The calculation run state: one record for the whole program run that
// says which kind of calculation runs and carries what the Calculate
// command, the solver driver, the end processing and the series tools share
// during a run.
#pragma once

#include <cstdint>

struct CCalcRunState {
    void* StatusDlg = nullptr;     // status dialog of an outside run; null when none
    char StatusText[260] = {};     // progress text of the status dialog
    double StartTime = 0;          // local time in ms at which the run started
    // The balancing's total consumption of the run while the status dialog
    // has yet to show it; 0 at the start of a run, -1 once it was shown.
    double RunConsumption = -1;
    int Abort = 0;                 // the user cancelled
    uint8_t SubNetMarks[8192] = {};
    int ChartStep = 0;
    int NewRun = 1;
    int TankLimitHit = 0;
    int QelaClosing = 0;           // kind flag: end of a time-dependent step reached
    int FromCalcCommand = 0;       // kind flag: the Calculate command runs
    int Sync = 1;                  // the run is calculated inside the program
    int SeriesRun = 0;             // kind flag: 0 normal, 1 series tool, 2 later rule passes
    int FireFlowMode = 0;          // 0 off, 1 fire-flow simulation, 2 hydrant comparison
    int HouseAssign = 0;           // kind flag: house connections take part
    int Qela = 0;                  // kind flag: time-dependent simulation
    int Optimise = 0;              // kind flag: network optimisation
    int TransientGas = 0;          // kind flag
    int WaterQuality = 0;          // kind flag
    int Calibrate = 0;             // kind flag: calibration callback installed
    int StateEst = 0;              // kind flag: state estimation
    int BerWA = 1;
    int BerCA = 0;
    int BerCaRed = 0;
    int BerBio = 0;
    int HydReserve = 0;            // hydrants the solver reserves room for
    int TimeStep = 0;              // a time step of the time-dependent run is calculated
    int RedrawSteps = 0;           // the display option: redraw after every time step
    int MessData = 0;              // a calculation with measured data
    int Quiet = 0;                 // no notes or questions during the run
    int RoughCalib = 0;            // roughness-calibration kind
    int RoughCalibCount = 0;       // its number of measured hydrants
    int OnlineCycle = 0;           // the online cycle runs
};

extern CCalcRunState gCalcRunState;

// Clears the ten kind flags; everything else stays.
void ClearCalcModes(CCalcRunState& State);
