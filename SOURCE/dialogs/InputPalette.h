// The input palette: the modeless dialog beside the graphic window that
// shows the preferences new objects take their first values from.
#pragma once

// Shows the preferences in the open palette's controls again, after they
// may have changed (a new object took the next name, a new layer was
// made). The palette's dialog cannot be opened yet, so no palette is ever
// open and there is nothing to show; the call is traced.
void UpdateInputPalette();
// 1 while the palette is open (never yet). The Window menu's check mark.
int IsInputPaletteOpen(int arg);
// 0 only while the current mode offers a palette and a network is open;
// no mode offers one yet, so the command stays disabled.
int InputPaletteDisabled(int arg);
// Closes the open palette or opens it; the palette's dialog is not
// available yet, which the trace file says.
void ToggleInputPalette();
