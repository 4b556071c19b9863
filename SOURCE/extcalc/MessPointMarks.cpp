// The marks of measuring points for the exchanges with outside programs.
#include "SOURCE/extcalc/MessPointMarks.h"

int MessPointMarkA(CGraficObjwDB*)
{
    return 0;
}

int MessPointMarkB(CGraficObjwDB*)
{
    return 0;
}
