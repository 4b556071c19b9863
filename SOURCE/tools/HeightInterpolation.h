// The height-interpolation overlay of the graphic window and its cache.
#pragma once

// Drops the cached interpolation so that the next drawing computes it for
// the current view. No overlay is built in this program yet: -1 and a
// trace line.
int ResetHeightInterpolation();
