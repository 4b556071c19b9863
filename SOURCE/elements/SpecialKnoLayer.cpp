// The special node layer of older configurations.
#include "SOURCE/elements/SpecialKnoLayer.h"

#include "SOURCE/base/Trace.h"

namespace {
constexpr uint32_t kSpecialKnoLayerBit = 1u << 4;
} // namespace

void HideSpecialKnoLayer(uint32_t* Mask)
{
    if (Mask != nullptr) {
        *Mask &= ~kSpecialKnoLayerBit;
        return;
    }
    TraceMsg(1, "HideSpecialKnoLayer: the node type keeps no default layer mask yet: nothing hidden\n");
}
