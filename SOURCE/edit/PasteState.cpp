// The paste state.
#include "SOURCE/edit/PasteState.h"

int gPasting = 0;
int gPasteRenamedIDs = 0;
