// The dialog tour: the two field names it defines and the sweep through
// the style menu that ends it.
#pragma once

#include <string>
#include <utility>

// The names of the two new fields from a fourteen-digit time stamp
// (YYYYMMDDhhmmss): month, day, hour and minute, then "D" and "R".
std::pair<std::string, std::string> DialogFieldNames(const char* stamp);
// Toggles every style the style menu offers once, as its menu entry does,
// and switches a contour-map, background-fill, Voronoi or alarm style that
// is then on off again. Gives the number of styles toggled.
int SweepStyleMenu();
