// The shell's part of the Windows layer: the status window opened for the
// current command.
#include "SOURCE/shell/WindowsLayer.h"

void CloseStatusWinIfTemp()
{
    // No status window is opened by the program yet, so there is none to close.
}

int IsLButtonDown()
{
    return 0;
}
