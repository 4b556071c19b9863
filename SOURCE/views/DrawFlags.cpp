// The drawing flags: drawing goes to the screen until an export or a print
// job says otherwise.
#include "SOURCE/views/DrawFlags.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"

int gScreenDragState = 1;
int gNoStrCut = 0;
