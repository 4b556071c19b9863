// The flag of a modified configuration.
#include "SOURCE/shell/KnfModified.h"

int gKnfModified = 0;
