// Transient gas simulation: the completion of the geodetic heights at the
// end of a /GEO block and the slopes of the pipes.
#pragma once

#include "zlxmrx/MrxData.h"

// What a /GEO block holds while its cards are read.
struct HeightBlock {
    int32_t networkNodes = 0;   // feed and ordinary nodes at the block start
    float lowest = 0;           // smallest height taken in the block, m
};

// Fixes the reference height (the smallest height taken when no card was
// marked "R"), gives every network node without a height the reference
// height and every element node the height of its element's other node,
// or else the reference height, marks the heights complete (IREFH 1) and
// computes the slope of every pipe. Writes its warnings to the log.
void CompleteHeights(MrxData& d, const HeightBlock& block);

// The slope of every pipe: the height of its second node less that of its
// first, over its length. A pipe without a length keeps the slope 0.
void PipeSlopes(MrxData& d);
