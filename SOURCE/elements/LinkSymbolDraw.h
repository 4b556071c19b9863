// Drawing helpers of the link elements that stand for one fitting and carry
// their symbol in the gap in the middle of the link: the symbol frame of
// the bound part, plain and typed polylines, brushes and the view's line
// unit.
#pragma once

#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/StrPartGeom.h"

#include <initializer_list>

class CStrObj;

namespace linksym {

inline constexpr int kHollow = 1;
inline constexpr int kSolid = 2;

// The symbol frame of part 0 of a link: M the midpoint, u the unit
// direction from start to end, n = u turned a quarter turn clockwise, s the
// symbol size, h = s / 2, A = M - s u and B = M + s u the ends of the gap
// (integer points), and the part's ends.
struct Frame {
    devvec::Vec M, u, n, A, B, Start, End;
    double s = 0;
    double h = 0;
};

// Binds the shared part record to link's part 0 (forgetting the cached
// link first when fresh is set) and gives the frame.
Frame BindFrame(CStrObj* link, bool fresh);
// The device point of v, truncated toward zero.
devvec::Vec Trunc(devvec::Vec v);
// A polyline in line type 0 of the default width (ScaleLineWidth(0)).
int PlainLine(std::initializer_list<devvec::Vec> pts);
// A polyline in the link's own line type and width.
int TypedLine(CStrObj* link, std::initializer_list<devvec::Vec> pts);
// The two halves of the link beside the gap: start to a, b to end.
void LineHalves(CStrObj* link, const Frame& f, devvec::Vec a, devvec::Vec b);
// A circle of radius r around c (truncated to device integers).
int Circle(devvec::Vec c, double r);
// The brush pattern in the link's colour (erasing: the picture
// background).
void Brush(CStrObj* link, int pattern, int erase);
// The closed box A + h n, B + h n, B - h n, A - h n.
int Box(const Frame& f);
// The view's line unit: the thin-line width of the current output (1 on
// the screen, wider on paper).
int LineUnit();

} // namespace linksym
