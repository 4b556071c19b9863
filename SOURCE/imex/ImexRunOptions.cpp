// The global run options of the SDF exchange.
#include "SOURCE/imex/ImexRunOptions.h"

namespace {

// Until a configuration gives its own, the options are those of a reset:
// fixed columns with a header, so that an export can be read back.
IMEXRunOptions ResetRunOptions()
{
    IMEXRunOptions options;
    options.Reset();
    return options;
}

} // namespace

IMEXRunOptions gIMEXRunOptions = ResetRunOptions();
