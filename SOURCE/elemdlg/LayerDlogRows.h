// The layer dialog's edits of the layers of its edit list, shared by its
// event handling.
#pragma once

#include "SOURCE/netfiles/ProjectMap.h"
#include "platform/kit/KitTypes.h"

#include <cstddef>

// Runs the layer properties on edit-list entry index. Confirmed, the
// entry moves to the end of the list, the list is refilled with it
// selected and the working map takes it over (1). Cancelled, nothing
// changes, except that a new layer (isNew) leaves the edit list (0).
int EditLayerAt(WINDOW list, size_t index, bool isNew);
// A new layer (all fields zero, visible and active), or a copy of
// copyOf with " copy" after its title, with a new key and the identifier
// "$%04d", appended and edited. 1 when it was kept; 0 when cancelled or
// when no key is free (with a message).
int NewLayer(WINDOW list, const CProjectRec* copyOf);
// Takes the entry out of the working map and the edit list and refills the
// list with the entry that followed it selected.
void DeleteLayerAt(WINDOW list, size_t index);
