// Connecting to the globe viewer: not available on this system.
#include "SOURCE/maps/GEarthConnect.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

namespace {

constexpr int kTxtCannotCreate = 3646;

} // namespace

CGEarthConnect::CGEarthConnect(bool tellUser)
{
    TraceMsg(0, "CGEarthConnect: the globe viewer is not available on this system\n");
    if (tellUser)
        MessageDlogTxt(kTxtCannotCreate);
}
