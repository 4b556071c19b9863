// The last mouse position of the zoom and pan modes, in device integers;
// every view change re-maps it.
#pragma once

struct LastMousePt {
    int x = 0;
    int y = 0;
};
extern LastMousePt gLastMousePt;
