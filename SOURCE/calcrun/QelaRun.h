// The state of one run of the time-dependent simulation and its parts:
// the steps and the end processing. Used by the driver only.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/calcrun/CalcClock.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <memory>
#include <string>

namespace qela {

// The general parameters of the open network.
GenFileParams& Gen();
// A gas network calculates the inputs of a time right after the previous
// calculation.
bool IsGasNetwork();
// The normalised time in the text format kind.
std::string TimeText(const CTTime& t, int kind);

struct QelaRun {
    CTTime start;
    CTTime end;
    CTTime prev;
    int stepMinutes = 60;
    int totalMinutes = 0;
    GenFileParams snapshot;      // the parameters at the start
    GenFileParams saved;         // those before each step's inputs
    double startVolume = 0;
    double sumIn = 0;
    double sumOut = 0;
    CalcClock runClock;
    long long calcMs = 0;        // the calculations' own time
    int steps = 0;
    int violationSteps = 0;
    bool accumulating = false;
    bool restore = false;
    bool skipLoop = false;
    int showFlowWarnings = 1;
    std::unique_ptr<CQelaResultStore> store;
};

// The steps from the start time on: 0 when the loop ended (end time,
// cancel or a failed step), -1 for a missing saved-state scene or a step
// shorter than one second.
int RunSteps(QelaRun& run);
// The end processing of a run that went through its loop.
void EndRun(QelaRun& run);

// The log files of the given types are deleted.
void DeleteLogFiles(int mainType, int secondType);

} // namespace qela
