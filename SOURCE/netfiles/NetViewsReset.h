// Closing the open network with its windows and showing the empty program
// window, for imports, watch-folder jobs, the internal-error dialog and
// object-definition changes.
#pragma once

// Stops the watch-folder processing without a message, closes the network
// and its windows (CloseNetAndWindows), shows the start picture with the
// plain title and lets the legend, overview-map and kind-16 sub windows
// update themselves. 0.
int ResetNetViews();
