// The current input values of the link input mode.
#include "SOURCE/edit/StrInputValues.h"

StrInputValues gStrInputValues;
