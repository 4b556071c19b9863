// The area overlays drawn under the network: the Voronoi areas and the
// background fill, each with a cache of the areas computed for the view.
#pragma once

// Bring the areas up to the current view. The Voronoi areas of the active
// Voronoi style are computed again (0). The background fill is not built
// in this program yet: -1 and a trace line.
int ResetVoronoiCache();
int ResetBgFillCache();
