// The GIS objects' part of the menu: whether any element type carries GIS
// objects, and the titles of the GIS object commands.
#pragma once

#include "platform/kit/KitTypes.h"

// 1 when some element type carries GIS objects (the 55th type counts only
// in sewer networks), else 0.
int HasGisObjTypes();
// Sets the titles of commands 20012 (with the number of GIS objects of the
// open network) and 20013 in the window's menu when GIS types exist.
void SetGisMenuTitles(WINDOW win);
