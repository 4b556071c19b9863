// The enable state of the edit menu's object commands, refreshed when the
// selection or the front window changes.
#pragma once

// Refreshes, in the task window and every sub window with a menu, the
// items enabled by the copy and paste rules and the GIS commands' items.
void UpdateEditMenuItems();
