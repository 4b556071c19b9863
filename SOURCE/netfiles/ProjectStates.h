// The project (layer) states of a network as far as the layer updates of
// the element types ask them.
#pragma once

// 1 when the manager's object array has a table, its type has graphic
// objects, the array has a field map and the map's LAYER reference is
// resolved to a column of the table; else 0.
int CanUpdateLayers(int mngr);
