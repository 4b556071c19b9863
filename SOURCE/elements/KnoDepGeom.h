// The symbol geometry of a node-dependent object: symbol size, the half
// extents at which its connecting line ends, node point and symbol centre,
// and the connecting line as a link part. The drawing code of the
// interface thread shares one record: it is filled by CalcSymbolGeom and
// used right after.
#pragma once

#include "SOURCE/elements/StrPartGeom.h"

struct KnoDepGeom {
    double mSymW = 0, mSymH = 0;   // symbol width and height
    double mCutW = 0, mCutH = 0;   // half extents where the line ends
    double mX0 = 0, mY0 = 0;       // node point
    double mX1 = 0, mY1 = 0;       // symbol centre
    int mCX = 0, mCY = 0;          // symbol centre as device integers
    StrPartGeom mLine{};           // the connecting line
};

KnoDepGeom& SharedKnoDepGeom();

// The view sizes the node-dependent objects use: the gap between a symbol
// and its connecting line, the large and small tank symbol sizes.
double KnoDepSymbolGap();
double LargeTankSize();
double SmallTankSize();

// The connecting line from (x0, y0) with node half extents (nw, nh) (a
// node without display class: 0 0, no cut there) to (x1, y1) whose symbol
// half extents are (sw, sh): side chosen, cut at both ends with the gap,
// lengths and midpoint computed.
void CalcConnectLine(StrPartGeom* rec, double x0, double y0, double nw, double nh, int nodeCut, double x1,
                     double y1, double sw, double sh);
class CKnoObj;
// Shows text textNo formatted with the node's name (KNAM).
void ShowTextWithNodeName(int textNo, CKnoObj* node);

// Draws the line of rec in the current pen.
void DrawConnectLine(const StrPartGeom& rec);
