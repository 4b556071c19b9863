// Placement of pasted objects: once per paste, whether the objects are
// shifted a little (a paste into the network they came from), moved or
// scaled into the drawing area, or left where they are; then the place of
// every inserted object. The decision lives in the placement members of
// gPasteState.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

class CCoreGraficObj;
class CKyxObjArr;

// The copy box of a block in world coordinates: corner A is the view
// point (x1, y2) at copy time, corner B the view point (x2, y1).
struct PasteBox {
    float AX = 0;
    float AY = 0;
    float BX = 0;
    float BY = 0;
};

// Decides the placement for a block with this copy box (sameNetwork: the
// block comes from the open network) and gives the shift in view units:
// 0, or -1 when the user cancels the paste.
int PastePlacement(int sameNetwork, const PasteBox& box, CWorldPoint* shift);
// With fit the factor that scales the box into the main view's rectangle
// (1 where the box has no extent), else 1, into both factors; gives the
// origin of the scaling (corner A's x, corner B's y) in view coordinates.
CWorldPoint PasteFitScale(const PasteBox& box, double* fx, double* fy);
// Selects one inserted object (not the children of DXF pictures) and
// places it: free and pipe-dependent objects move by the shift (with fit
// or moved after their scaling about origin), the node-link parts of links
// and node-dependent objects on bars are placed on the bar.
void PlacePastedObj(CCoreGraficObj* obj, CKyxObjArr* mngr, const CWorldPoint& shift, const CWorldPoint& origin,
                    double fx, double fy);
