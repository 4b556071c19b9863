// Transient gas simulation: node codes from the feed and element states.
#include "zlxmrx/MrxNodeCodes.h"

#include <utility>

namespace {

constexpr int32_t kFlowGiven = 1;
constexpr int32_t kPressureGiven = 10;

// The codes of an element's inlet and outlet node for its state; {0, 0}
// for the states that write none.
std::pair<int32_t, int32_t> ElementCodes(int32_t state)
{
    if (state >= 10)
        return {7, 14};
    switch (state) {
    case 3:
        return {5, 11};
    case 4:
        return {12, 4};
    case 5:
        return {6, 13};
    case 6:
    case 7:
    case 8:
    case 9:
        return {0, 0};
    default:   // 2 and below
        return {2, 3};
    }
}

} // namespace

void SUKOZU(const MrxData& d, std::span<int32_t> codes, std::span<const int32_t> feedStates,
            std::span<const int32_t> elementStates, std::span<const int32_t> endNodes)
{
    const int32_t feeds = d.NKGRP[1];
    const int32_t offtakes = d.NKGRP[2];
    for (int32_t i = 1; i <= feeds; ++i)
        codes[i] = feedStates[i] <= 2 ? kFlowGiven : kPressureGiven;
    for (int32_t i = feeds + 1; i <= feeds + offtakes; ++i)
        codes[i] = kFlowGiven;
    for (int32_t k = 1; k <= d.NELEM; ++k) {
        const auto [inlet, outlet] = ElementCodes(elementStates[k]);
        if (inlet == 0)
            continue;
        codes[endNodes[2 * k - 1]] = inlet;
        codes[endNodes[2 * k]] = outlet;
    }
}
