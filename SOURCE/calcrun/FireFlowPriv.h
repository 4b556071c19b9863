// Helpers shared by the fire-flow files.
#pragma once

#include <cstdint>

class CHydObj;

namespace firefl {

// Hydrant No of the open network, or null.
CHydObj* Hydrant(int32_t No);
// The hydrants inserted together, in the order of their node pairs: the
// names of inserted nodes follow it.
void ForgetInserted();
void RememberInserted(int32_t HydNo);
// The hydrant of pair k, 0 when none was remembered.
int32_t InsertedHydrant(int32_t k);

} // namespace firefl
