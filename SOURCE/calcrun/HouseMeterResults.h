// The results of a calculation for the houses and meters: each takes the
// results of the node that supplies it.
#pragma once

// Gives every house and meter the results of its supplying node. The
// load-case results of houses and meters are not built yet: the call is
// traced as not available and nothing is assigned.
void AssignHouseMeterResults();
