// The interaction-mode record.
#include "SOURCE/edit/Modes.h"

Modes gModes;
