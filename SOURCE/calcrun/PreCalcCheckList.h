// The single pre-calculation checks, in the order RunPreCalcChecks runs
// them. Each reports its findings through a message collector and writes
// its detail lines into gCheckLog when that is open.
#pragma once

#include <cstdint>

class CFldRef;
class CLogFile;

// The fixed order of the checks on the open network: 0, or -1 when
// elements in series forbid the calculation.
int RunCheckList();
// Visible layers that are not active, as one warning.
void CheckFlaggedLayers();
// Regulators, check valves and two-pole tanks where one starts at the node
// another ends at: -1 after an error per pair, else 0.
int CheckSeriesElements();
void CheckThermalSupply();
void CheckMissingHeights();
void CheckPressureDefinedNodes();
void CheckEqualNodeHeights(uint16_t type);
void CheckTankLevels();
void CheckAtmPressure();
// An error when the network parameter's field exists and value lies
// outside [low, high].
void CheckGenParamRange(double value, CFldRef& field, double low, double high);
void CheckConnectionRules();
void CheckLengthRatio();
// Per element type the objects with an unresolved node link, into log.
void LogFlaggedObjectCounts(CLogFile* log);
