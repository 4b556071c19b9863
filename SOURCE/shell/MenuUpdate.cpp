// Bringing the menu bar up to date.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/Trace.h"

void UpdateMenu()
{
    TraceMsg(2, "UpdateMenu: no menu bar\n");
}
