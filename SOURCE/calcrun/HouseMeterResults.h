// The results of a calculation for the houses and meters: each takes the
// results of the node that supplies it.
#pragma once

#include <cstdint>

// The transient mark of the houses and meters assigned by the last run.
inline constexpr uint32_t HOUSEMETER_ASSIGNED = 0x100;

// Gives every house the name and number of its supplying node, and every
// meter those of its house (with the house's pressure) or of its own
// supplying node. Meters that carried an assignment which could not be
// renewed are listed in the balancing logs; the count of assigned meters
// goes to the status messages.
void AssignHouseMeterResults();
