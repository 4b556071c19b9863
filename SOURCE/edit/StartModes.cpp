// The clipboard copy's start-up preparation: the block's format is named
// by the kit when it is put, so only the copy's start-up hook runs.
#include "SOURCE/edit/StartModes.h"

#include "SOURCE/edit/ClipCopy.h"

int InitClipboardCopy()
{
    ClipStartupHook();
    return 0;
}
