// The drawing flags: drawing goes to the screen until an export or a print
// job says otherwise.
#include "SOURCE/views/DrawFlags.h"

int gScreenDragState = 1;
int gNoStrCut = 0;

int IsScreenDragState()
{
    return gScreenOutput && gScreenDragState ? 1 : 0;
}
