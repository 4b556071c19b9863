// The area overlays drawn under the network: the Voronoi areas and the
// background fill, each with a cache of the areas computed for the view.
#pragma once

// Drop the cached areas so that the next drawing computes them for the
// current view. Neither overlay is built in this program yet: -1 and a
// trace line.
int ResetVoronoiCache();
int ResetBgFillCache();
