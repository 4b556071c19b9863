// The selection state the standard operating mode works with: the summary
// of the network's selection (0 nothing, 1 one object, 100 several) and
// the current object of the mode (the last selected object found), both
// kept with the open network's manager; and the switch that keeps a move
// from drawing.
#pragma once

#include <cstdint>

// The summary state; 0 while no network manager exists.
int GetIsSelect();
void SetIsSelect(int state);
// The standard mode's current object: manager index and object number.
void SetSelectObj(int16_t mngr, int32_t arrNo);
// Set while a move must not draw its outlines or invalidate its objects.
extern int gMoveNoDraw;
