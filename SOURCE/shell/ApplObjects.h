// The program's global objects: created by the main initialisation in a
// fixed order and deleted by the shutdown.
#pragma once

// Creates the global objects in their order, with the steps between them
// (catalogue-table list and log types after the media list, object
// definitions read after the definition list and applied after the element
// types). An object that cannot be created ends the program through the
// fatal-error path with the object's creation text.
void CreateApplObjects();
// Deletes the managers and lists (the network must be closed by then).
void DeleteApplObjects();
