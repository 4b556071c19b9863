// The shell's part of the Windows layer: the state of the left mouse
// button. Closing the status window of the current command lives beside
// the global status window (StatusWinOpen.cpp).
#include "SOURCE/shell/WindowsLayer.h"

int IsLButtonDown()
{
    return 0;
}
