// The drawing flags that are not part of the picture cache.
#include "SOURCE/views/DrawFlags.h"

int gNoStrCut = 0;
