// Closing the open network's windows and refreshing the main window before
// the element types are rebuilt.
#pragma once

// Closes the open network's views; not available yet (logged, -1).
int ResetNetViews();
