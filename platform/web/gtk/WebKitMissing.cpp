// The program was built without WebKitGTK: the browser host has no engine
// and says so where a browser is asked for.
#include "platform/web/gtk/WebKitProvider.h"

namespace web {

bool UseWebKitProvider()
{
    return false;
}

} // namespace web
