// The list of recent views of the graphic window. So far the entries that
// the zoom and the showing of an object call; the list itself, its menu
// and its place in the graphic file come with the recent views.
#pragma once

#include "SOURCE/base/WRect.h"

class CCoreGraficObj;

// Records the view the graphic window now shows (rect in view or world
// coordinates) with a movable object to show again, or none. Not kept
// yet: the trace file says so.
void AddRecentView(const CWRect& rect, CCoreGraficObj* movableObject);
// Attaches an object to the current view. Not kept yet: traced.
void SetRecentViewObject(CCoreGraficObj* movableObject);
// Keep the list as it is across zooms that must not record a view: the
// list is copied aside and back. With no list kept yet both have nothing
// to copy.
void SaveRecentViews();
void RestoreRecentViews();
