// Transient gas simulation: the node codes that say what each node's row
// of the network equations holds, from the current states of the feed
// nodes and of the elements (SUKOZU).
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>

// Writes the code of every feed node (1 with a given flow, state up to 2;
// 10 with a given pressure), every off-take node (1) and both end nodes of
// every element by its state: up to 2 gives 2 and 3, 3 gives 5 and 11, 4
// gives 12 and 4, 5 gives 6 and 13, 10 and above 7 and 14, 6 to 9 nothing.
// Later writes win; other entries keep their codes. The feed nodes are the
// nodes of group 1, the off-take nodes those of group 2; states are indexed
// by feed node and by element, end nodes as in ELKN.
void SUKOZU(const MrxData& d, std::span<int32_t> codes, std::span<const int32_t> feedStates,
            std::span<const int32_t> elementStates, std::span<const int32_t> endNodes);
