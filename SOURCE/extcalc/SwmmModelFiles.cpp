// The model files of the storm-water versions that are not built yet: every
// writer and reader says so in the trace file and fails, so that no run
// starts on an input never written and no result counts as read; the two
// input writers, which a calculation or "$SWMM" reaches, also tell the user.
#include "SOURCE/extcalc/SwmmModelFiles.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

namespace {

int SwmmFileNotAvailable(const char* What)
{
    TraceMsg(0, "%s: this storm-water model file is not available\n", What);
    return -1;
}

// The menu command of the storm-water input file ("$SWMM").
constexpr int kSwmmInputCommand = 20431;

int SwmmInputNotAvailable(const char* What)
{
    NotAvailableNote(What, kSwmmInputCommand);
    return SwmmFileNotAvailable(What);
}

} // namespace

int PrepareSWMM5Input() { return SwmmInputNotAvailable("PrepareSWMM5Input"); }
int PrepareSWMM4Input() { return SwmmInputNotAvailable("PrepareSWMM4Input"); }
int ReadSWMM4Output() { return SwmmFileNotAvailable("ReadSWMM4Output"); }
int ReadSWMM4TimeSeries() { return SwmmFileNotAvailable("ReadSWMM4TimeSeries"); }
