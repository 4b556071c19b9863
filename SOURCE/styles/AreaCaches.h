// The area overlays drawn under the network: the Voronoi areas and the
// background fill, each computed for the view.
#pragma once

// Bring the areas up to the current view: the Voronoi areas of the active
// Voronoi style and the raster of the active background fill are computed
// again (0).
int ResetVoronoiCache();
int ResetBgFillCache();
