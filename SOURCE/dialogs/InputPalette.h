// The input palette: the modeless dialog beside the graphic window that
// shows and edits the preferences new objects take their first values
// from (gNewObjPrefs): the next node name and whether nodes are named
// automatically, width, material, roughness, strand number, pressure zone,
// layer, pipe or cable type, valve type or switch state, and the
// supply-line switch. One palette per program; its place is kept in
// gNewObjPrefs.PalettWinRect between openings.
#pragma once

#include "platform/kit/KitTypes.h"

// The palette's dialog: 410, or 411 in electrical networks.
inline constexpr int INPUTPALETTE_RES = 410;
inline constexpr int INPUTPALETTE_ELT_RES = 411;

// The open palette, NULL_WIN while it is closed.
extern WINDOW InputPaletteWin;

// Opens the palette unless it is open: the dialog of the network kind with
// InputPaletteEvent as its handler ("Unable to create Dialog!" when it
// cannot be made), then the main graphic window gets the focus back.
void OpenInputPalette();
// Destroys the open palette and updates the menus.
void CloseInputPalette();
// Closes an open palette, opens a closed one (menu command 20292).
void ToggleInputPalette();
// Only while the palette is open: closes it, with ForgetPlace forgets its
// saved place, and opens it again.
void ReopenInputPalette(int ForgetPlace);
// Shows the preferences in the open palette's controls again, after they
// may have changed (a new object took the next name).
void UpdateInputPalette();
// Raises the open palette and gives it the focus.
void RaiseInputPalette();
// Menu predicates of command 20292: 1 while the palette is open; 0
// (enabled) only while the current mode works with the palette and a
// network is open, else 1.
int IsInputPaletteOpen(int arg);
int IsPaletteCmdDisabled(int arg);
// Moves the right edge of every width-following control by the change of
// the palette's client right against OldClient.
void StretchPaletteControls(WINDOW Win, const RCT& OldClient);
// The palette's event handler.
long InputPaletteEvent(WINDOW Win, EVENT* Ev);
