// The shell's own global flags and their start values.
#include "SOURCE/shell/ApplGlobals.h"

char gCurMedium = 0;
int gUseMESZ = 0;
