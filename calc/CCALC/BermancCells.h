// The calculation manager's shared cells from the network's calculation
// parameters, and the parameters it hands back after the run.
#pragma once

struct CCalcData;
struct GenFileParams;

// True for the letters that mean yes (J, j, Y, y, T and, unless strict, t).
bool BerYes(int letter, bool withLowerT = true);
// The IAPWS, time-step and estimation cells (before the files are opened).
void SetRunCells(const GenFileParams& g);
// The parameter cells with their defaults and the yes/no letters.
void SetParamCells(const GenFileParams& g);
// Flow unit and derived cells (flows per second when perSecond): 0, or -1
// for an unknown medium letter.
int SetFlowUnitCells(bool perSecond);
// The limits from the parameters' limits record (when it has one): true
// when they were taken.
bool SetLimitCellsFromRecord(const GenFileParams& g);
// Writes the results of the run into the parameters; patm gets the value
// that was read, so that repeated runs do not add the height correction
// again.
void WriteBackParams(GenFileParams& g, double patmRead);
