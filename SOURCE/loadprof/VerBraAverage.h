// The consumptions distributed onto the pipes by averaging, before a
// calculation: the consumption of each meter is spread over the pipes of
// its street.
#pragma once

#include "SOURCE/base/KyxTTime.h"

// Distributes the consumptions at Time onto the pipes: 0 after a complete
// run, -1 otherwise. The averaging is not built yet: the call is traced as
// not available and -1 is returned.
int VerBraToPipesAverage(const CTTime& Time);
// Empties the caches the averaging keeps between runs.
void ReleaseVerBraCaches();
