// One consumption area of the network's consumption-area table (element
// type 61): its target amount for a load case, the sums and the factor of
// a balancing run, and its weather (federal state, wind class,
// temperature). The value of the area index and of a balancing run's area
// table, both keyed by the area's name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// A blank TEMP column: the area has no temperature of its own.
inline constexpr float kNoAreaTemperature = -999.0f;
// A MENGE of -1: the area has no target; its consumptions stay unscaled.
inline constexpr double kNoAreaAmount = -1.0;

struct ConsumptionAreaRec {
    double amount = 0;     // MENGE
    double factor = 0;     // FAKTOR, computed by WriteAreaFactors
    double normalSum = 0;  // ANTEIL: the scalable consumptions
    double specialSum = 0; // MENGSONDER: the special consumers' consumptions
    char state[32] = {};   // BUNDESLAND, trailing blanks removed
    char name[256] = {};   // NAME
    float temperature = 0; // TEMP, kNoAreaTemperature when blank
    int32_t windClass = 0; // WINDKLASSE
    int32_t recNo = 0;     // the row's 0-based record number
};

// Area name (exact text) to area; the first row of a name is kept.
using CConsumptionAreaMap = std::map<std::string, ConsumptionAreaRec>;
