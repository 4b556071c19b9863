// The input palette's helpers: the focus back to the graphic window, and
// the palette's place and width (gNewObjPrefs.PalettWinRect: the
// palette's client rectangle while it is open, its place in the main
// window's client coordinates after it closed; a right of 0 is no place).
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/KitTypes.h"

// The focus goes back to the main graphic window, which comes to the front.
void PaletteFocusGrafWin();
// Whether a saved place lies well inside the working area: positive left
// and top, more than 40 pixels left of the area's right and above its
// bottom, its right not beyond the area's right.
bool IsValidPalettePlace(const KitRct& Saved, const RCT& Area);
// Moves the newly made palette to its saved place or to the top right of
// the working area, and stretches its width-following controls to the
// width it gets there.
void PlaceInputPalette(WINDOW Win);
// The palette's rectangle becomes its place in the main window's client
// coordinates (the palette is being destroyed).
void StorePalettePlace(WINDOW Win);
// The palette's client rectangle becomes the width the next size event
// stretches from.
void RememberPaletteSize(WINDOW Win);
// A size event: the width-following controls follow a width that differs
// from the one remembered; the new size is remembered.
void PaletteSizeEvent(WINDOW Win, const EVENT* Ev);
