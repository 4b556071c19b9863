// The two-plate link symbol: a link drawn as two halves that end in two
// short plates at the link's symbol point, one plate on each side of it
// (the two-pole tank and the regulator drawing carry it).
#pragma once

class CStrObj;

// Draws the symbol of link in the link's line type: from the start to
// above the symbol point, the upper plate, from below the symbol point to
// the end, the lower plate. The result of the last line drawn (0, or -1
// when it could not be drawn).
int DrawTwoPlateSymbol(CStrObj* link);
