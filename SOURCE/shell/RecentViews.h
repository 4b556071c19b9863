// The list of recent views of the graphic window. So far the entry the zoom
// calls after every change of the world view; the list itself, its menu
// and its place in the graphic file come with the recent views.
#pragma once

#include "SOURCE/base/WRect.h"

class CCoreGraficObj;

// Records the view the graphic window now shows (rect in view or world
// coordinates) with a movable object to show again, or none. Not kept
// yet: the trace file says so.
void AddRecentView(const CWRect& rect, CCoreGraficObj* movableObject);
