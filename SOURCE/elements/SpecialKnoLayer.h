// The special node layer (layer bit 4): configurations of older versions
// had it visible by default; reading them hides it again.
#pragma once

#include <cstdint>

// Clears layer bit 4 in the node layer mask Mask. With null the node
// type's default visible-layer mask is meant; the node type keeps none
// yet, so that call only logs that nothing was changed.
void HideSpecialKnoLayer(uint32_t* Mask);
