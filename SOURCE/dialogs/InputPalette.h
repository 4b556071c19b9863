// The input palette: the modeless dialog beside the graphic window that
// shows the preferences new objects take their first values from.
#pragma once

// Shows the preferences in the open palette's controls again, after they
// may have changed (a new object took the next name, a new layer was
// made). The palette's dialog cannot be opened yet, so no palette is ever
// open and there is nothing to show; the call is traced.
void UpdateInputPalette();
