// The input palette.
#include "SOURCE/dialogs/InputPalette.h"

#include "SOURCE/base/Trace.h"

void UpdateInputPalette()
{
    TraceMsg(2, "UpdateInputPalette: no input palette is open\n");
}

int IsInputPaletteOpen(int)
{
    return 0;
}

int InputPaletteDisabled(int)
{
    // Only a current mode that offers a palette enables the command; no
    // mode offers one yet.
    return 1;
}

void ToggleInputPalette()
{
    TraceMsg(0, "ToggleInputPalette: the input palette is not available yet\n");
}
