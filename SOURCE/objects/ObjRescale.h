// Re-mapping an object's stored view positions after the world view has
// changed (zoom or pan): every world point the object keeps is rescaled
// with the zoom record. Rectangles follow, as they are computed from the
// positions.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

class CCoreGraficObj;

// Rescales the positions the object itself keeps: the position of a
// point-like or free object, the second point of a power bus and the own
// positions in its links' client data; a link with bends drops its route
// rectangle. Figures of point clients are made of point servers and are
// rescaled with them.
void RescaleObject(CCoreGraficObj* obj, const CZoomRecord& z);
