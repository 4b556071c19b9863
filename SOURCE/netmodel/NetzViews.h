// The border of a network: the accumulator of one border job over a slice
// of a manager's objects, the job body, and the enlargement of a rectangle
// by the node-dependent objects shown.
#pragma once

#include "SOURCE/base/WRect.h"

#include <cstdint>

class CZOLVEXThread;

// What one border job collects. Positions exactly at the view position of
// the world origin are unplaced and never enlarge a border.
struct BorderJobData {
    int32_t visibleOnly = 0;   // only shown objects; a scale-hidden manager adds nothing
    int32_t positionsOnly = 0; // each object's position instead of its extent
    int32_t isElectric = 0;    // the network's medium is electric
    int32_t found = 0;         // something was added to border
    CWRect border{GSS};        // view coordinates, started empty
};

// Adds objects first .. last of manager mngr to acc; stops early when the
// job's pool was aborted.
void GetBorderSlice(CZOLVEXThread* job, BorderJobData& acc, int mngr, int32_t first, int32_t last);
// Enlarges rect (world coordinates) by the extents of the shown objects of
// every node-dependent manager.
void ExtentOfKnoDeps(CWRect& rect);
