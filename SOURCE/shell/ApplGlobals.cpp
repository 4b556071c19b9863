// The shell's own global flags and their start values.
#include "SOURCE/shell/ApplGlobals.h"

char gCurMedium = 0;
char gNewNetMedium = 0;
char gLastNewNetMedium = 0;
int gUseMESZ = 0;
int gImexBusy = 0;
