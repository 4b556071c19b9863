// The connection line between two boxes, and the point of a link nearest
// to a given point.
#pragma once

class CCoreGraficObj;

// A box around a centre: its half extents (or the full ones, as the
// caller chooses) along x and y, in device units.
struct CConnectBox {
    int x = 0;
    int y = 0;
    int offX = 0;
    int offY = 0;
};

// Moves the centres of a and b onto the facing sides of their boxes, each
// by its offset plus gConnectGap: along x when the horizontal clearance
// (|dx| minus both x offsets) exceeds the vertical one, else along y; the
// direction follows the quadrant of b seen from a.
void ConnectBoxes(CConnectBox& a, CConnectBox& b);

// The point of the link nearest to (x, y) in device units: 0, or -1 for
// an object that is no link or a link whose parts are not available.
int StrNearestPoint(CCoreGraficObj* link, int x, int y, int* footX, int* footY);
