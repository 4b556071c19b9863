// New parallel pipes spread apart with curve points, and the flag of bulk
// reading.
#include "SOURCE/netfiles/PipeMigrate.h"

#include "SOURCE/netfiles/Bends6To7.h"

std::atomic<int> gBulkRead{0};

int SpreadParallelPipe(CStrObj* pipe)
{
    return AddParallelKnis(pipe);
}
