// The calculation run state of the program.
#include "SOURCE/calcrun/CalcRunState.h"

CCalcRunState gCalcRunState;

void ClearCalcModes(CCalcRunState& State)
{
    State.QelaClosing = 0;
    State.FromCalcCommand = 0;
    State.SeriesRun = 0;
    State.HouseAssign = 0;
    State.Qela = 0;
    State.Optimise = 0;
    State.TransientGas = 0;
    State.WaterQuality = 0;
    State.Calibrate = 0;
    State.StateEst = 0;
}
