// The flag of bulk reading.
#include "SOURCE/netfiles/PipeMigrate.h"

std::atomic<int> gBulkRead{0};
