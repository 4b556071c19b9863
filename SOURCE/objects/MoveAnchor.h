// Where the object move in progress started. Every zoom re-maps it with the
// stored positions, so a drag that spans a zoom keeps its offset in view
// space.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

extern CWorldPoint gMoveAnchor;
