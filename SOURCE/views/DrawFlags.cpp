// The drawing flags: drawing goes to the screen until an export or a print
// job says otherwise.
#include "SOURCE/views/DrawFlags.h"

int gScreenOutput = 1;
int gForce32BitCoords = 0;
