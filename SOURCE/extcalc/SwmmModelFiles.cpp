// The newer storm-water model's result readers are not built yet: each
// says so in the trace file and fails, so that no result counts as read.
#include "SOURCE/extcalc/SwmmModelFiles.h"

#include "SOURCE/base/Trace.h"

namespace {

int SwmmFileNotAvailable(const char* What)
{
    TraceMsg(0, "%s: this storm-water model file is not available\n", What);
    return -1;
}

} // namespace

int ReadSWMM5Report() { return SwmmFileNotAvailable("ReadSWMM5Report"); }
int ImportSWMM5Out(const char*) { return SwmmFileNotAvailable("ImportSWMM5Out"); }
