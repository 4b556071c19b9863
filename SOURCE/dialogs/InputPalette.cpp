// The input palette.
#include "SOURCE/dialogs/InputPalette.h"

#include "SOURCE/base/Trace.h"

void UpdateInputPalette()
{
    TraceMsg(2, "UpdateInputPalette: no input palette is open\n");
}
