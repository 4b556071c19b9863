// The state of a field choice for a client identifier.
#include "SOURCE/dialogs/FldChoice.h"

int gChoosingClientFld = 0;
