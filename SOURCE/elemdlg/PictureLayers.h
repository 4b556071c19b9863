// The layers of the background pictures (a CAD drawing has its own
// layers): the program-wide layer table of the CAD pictures, filled by the
// picture objects, counted for the layer dialog's status line and switched
// in a check list.
#pragma once

#include <cstdint>

// Lets every picture object (deleted and inactive ones left out) add its
// layers to the layer table; total = the table's size, hidden = its hidden
// layers.
void CountPictureLayers(int32_t* total, int32_t* hidden);
// The check list of the picture layers (title text 3593). On OK the states
// are stored, the graphic file is marked modified when one changed, and
// every picture takes them over. 1 when it ended with OK, else 0.
int PictureLayerChooser();
