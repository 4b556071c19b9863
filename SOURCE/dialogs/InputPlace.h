// Where the small input dialogs appear over the main window.
#pragma once

#include "platform/kit/KitTypes.h"

// Moves the dialog to one third of the main window's client width and
// height less one third of its own, kept inside the main window.
void PlaceAtMainThird(WINDOW dlg);
