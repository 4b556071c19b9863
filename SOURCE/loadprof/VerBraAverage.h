// The consumptions distributed onto the pipes by averaging: the meters of
// one street are summed, and the sum is spread over the pipes of that
// street in proportion to their lengths as their static loads.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/loadprof/ConsumptionPasses.h"

// What a run of the averaging calls on the evaluation context: the
// preparation of the balancing data and the evaluation of one meter.
struct AveragingSteps {
    int (*Prepare)(CLoadProfileEval& Ctx);
    ConsumptionEval Eval;
};
// The program's steps: the balancing preparation and CalcConsumption.
AveragingSteps ProgramAveragingSteps();

// Distributes the meters' consumptions at Time onto the pipes (a batch
// run before a calculation); a null Time is an interactive run at the
// calculation hour of the network parameters, which also sets RUNVERBRA3.
// 0 after a complete run; -1 when the meters or pipes cannot be loaded, a
// batch run finds no meters, the user cancels, a consumption cannot be
// evaluated or the street index cannot be built.
int VerBraToPipesAverage(const CTTime* Time, const AveragingSteps& Steps = ProgramAveragingSteps());
// Empties the caches the averaging keeps between runs: the street index
// and the meters' street keys.
void ReleaseVerBraCaches();
