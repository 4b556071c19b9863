// The project (layer) states of a network: which element types have a
// layer column, and making a project visible when the user works with an
// element of a hidden one.
#pragma once

#include <cstdint>

// 1 when the manager of the element type passes its availability test, has
// a table, its type has graphic objects, it has a field map and the map's
// LAYER reference names a column of the table; else 0.
int HasLayerFld(int mngr);

// Asks (text 2261) whether the hidden project ID is to be shown; the first
// answer makes it and up to 10 ancestors visible, switches its group,
// saves the list and re-evaluates every element. ID 0 does nothing; an
// unknown ID is an internal error.
void MakeProjectVisible(uint16_t ID);
// Before an element of type Typ is placed: the current layer, or the
// type's automatic layer when the current one belongs to another type, is
// made visible; a current layer that names no project is emptied.
void CheckCurProjectForType(int Typ);
// The current layer is made visible; one that names no project is emptied.
void CheckCurProject();
