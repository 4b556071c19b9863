// The geometry of one straight part of a link in view coordinates (pixels,
// y upwards): its ends after the cut at the node symbols, the parallel
// offset and the clip to the view, its direction, length and midpoint,
// the arrow and symbol sizes and the gap left for a symbol in the middle.
//
// Every part operation takes the record it works on. The drawing code of
// the interface thread shares one record (SharedStrPartGeom), which keeps
// the link it was last bound to so that binding the same link again is
// free; hit tests, searches and worker jobs use value-initialised local
// records (StrPartGeom rec{}).
#pragma once

#include <cstdint>
#include <functional>

class CCorePntObj;
class CCoreGraficObj;
class CKniObj;
class CStrObj;
class CWorldPoint;

struct StrPartGeom {
    int32_t mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0; // device ends after clipping
    int32_t mX1Copy = 0, mY1Copy = 0;           // device start kept by the arrow drawing
    float mOrgX1 = 0, mOrgX2 = 0, mOrgY1 = 0, mOrgY2 = 0; // ends before the parallel offset
    float mDx = 0, mDy = 0;
    float mLen = 0;      // length after clipping
    float mFullLen = 0;  // length before clipping to the view
    float mTotalLen = 0; // mLen as the binding of a whole link left it
    float mUx = 0, mUy = 1;
    int32_t mPart = 0;
    int32_t mGapX1 = 0, mGapY1 = 0, mGapX2 = 0, mGapY2 = 0; // symbol gap P1, P2
    int32_t mArrowLen = 0, mArrowLenSmall = 0;
    int32_t mSymSize = 0, mSymSize2 = 0;
    int32_t mSymHalf = 0;
    int32_t mMidX = 0, mMidY = 0;
    double mX1d = 0, mX2d = 0, mY1d = 0, mY2d = 0; // the part's ends
    int32_t mBoxW1 = 0, mBoxH1 = 0, mBoxW2 = 0, mBoxH2 = 0; // leader boxes (half sizes)
    int32_t mClipped = 0;
    int32_t mQuadrant = 0;
    int32_t mSide = 0;
    CStrObj* mCached = nullptr;
};

// The record shared by the drawing code of the interface thread; another
// thread that draws (the print thread plotting the plan) gets a record of
// its own that nobody else sees, kept between its calls. A reset asked for
// since the thread's last use is applied first.
StrPartGeom& SharedStrPartGeom();
// Forgets the link cached in the shared record. Any thread may ask: the
// interface thread applies it before its next use of the record.
void ResetStrPartCache();

// Binding a link: the whole straight link (start to end, cut at the node
// symbols, shifted when parallel, clipped); nothing when rec is already
// bound to link. Gives rec.
StrPartGeom* StrPartSetStr(StrPartGeom* rec, CStrObj* link, int clipMode);
// Part n of a link with bends cut at the node symbols; a link without
// bends is bound whole.
StrPartGeom* StrPartSetClipped(StrPartGeom* rec, CStrObj* link, int part, int clipMode, CCoreGraficObj* from);
// The end points of part n: the number of parts, -1 for n < 0.
int StrPartSelect(StrPartGeom* rec, CStrObj* link, int part, CCoreGraficObj* from);
void StrPartSetEnds(StrPartGeom* rec, CStrObj* link);
void StrPartCalcGeom(StrPartGeom* rec);
void StrPartClipToNodes(StrPartGeom* rec, CStrObj* link);
// Moves (x, y), when it lies inside node's symbol, onto the symbol's edge
// along (ux, uy), the direction pointing away from the node.
void ClipToSymbolBox(CCorePntObj* node, double* x, double* y, float ux, float uy);
void StrPartParallelOffset(StrPartGeom* rec, CStrObj* link, int parallel);
void StrPartFinish(StrPartGeom* rec, CStrObj* link, int clipMode);
// clipMode 0 the window (the printed area while printing), 1 the 16-bit
// device range, 2 the device range from -2000.
void StrPartClipToView(StrPartGeom* rec, int clipMode);
void StrPartArrowSizes(StrPartGeom* rec, double fullLen);
int StrPartLineInset(StrPartGeom* rec, CStrObj* link, int* dx, int* dy, int atStart, int atEnd);
void StrPartStartPoint(const StrPartGeom* rec, CWorldPoint* out);
void StrPartEndPoint(const StrPartGeom* rec, CWorldPoint* out);
// The distance from p to the part; foot (optional) gets the nearest point.
double StrPartDistToPoint(const StrPartGeom* rec, const CWorldPoint& p, CWorldPoint* foot);
// Moves p onto the part.
void StrPartClampPoint(const StrPartGeom* rec, CWorldPoint* p);
// The position (0..100 %) along the link of its point nearest to p; part
// and foot (optional) get the part and the point. rec is left bound to
// that part.
double StrPartNearestPos(StrPartGeom* rec, CStrObj* link, const CWorldPoint& p, int* part, CWorldPoint* foot);
// The part containing percent of the drawn length, from and to its start
// and end in %; 100 % or more gives the last part.
int StrPartAtPercent(CStrObj* link, float percent, float* from, float* to);
void StrPartSnapAxis(StrPartGeom* rec);
// The unlinked end of a regulator whose other end is at (x, y): 50 m
// diagonally outwards from the middle of the network.
void PlaceFreeEnd(int unused, double x, double y, double* outX, double* outY);

// Leader lines between a box around (mX1d, mY1d) with half sizes (mBoxW1,
// mBoxH1) and one around (mX2d, mY2d) with (mBoxW2, mBoxH2).
void LeaderQuadrant(StrPartGeom* rec);
void LeaderPullStart(StrPartGeom* rec);
void LeaderPullEnd(StrPartGeom* rec);
// Quadrant, pull and the line drawn on the current output device.
void DrawLeader(StrPartGeom* rec);
// From the point object's box to a box (w2, h2) around p.
void DrawLeaderToPoint(StrPartGeom* rec, const CWorldPoint& p, int w2, int h2, CCorePntObj* obj);
// Between a meter's box and another point object's box.
void DrawMeterLeader(CCorePntObj* meter, CCorePntObj* obj);

// The view sizes the link geometry reads, in pixels of the current output:
// the parallel spacing, the fitting and hydrant symbol half sizes and the
// aggregate symbol half size.
float StrParallelSpacing();
float StrFittingSymbolSize();
float StrHydrantSymbolSize();
float StrAggregateSymbolSize();

// The bends of a link: 0 for a link without bends (and for a chain that
// runs in a circle, which is reported).
int StrBendCount(CStrObj* link);
// Calls fn(part, start bend) for every drawn part of link, in order, until
// fn gives false; a link without bends has the one part 0.
void ForEachDrawnPart(CStrObj* link, const std::function<bool(int, CKniObj*)>& fn);
// 1 when the device segment bound in rec crosses the band rectangle.
int StrPartCrossesBand(const StrPartGeom& rec, int yMax, int yMin, int xMin, int xMax);
// 1 when p lies inside the lasso whose outline crossings are given (the
// keys X ascending, entries 1 .. count; columns unless byColumns is 0).
int PointInLasso(const CWorldPoint& p, int byColumns, int count, const int* X, const int* Y);
// The part containing percent of the total of the part lengths lens (in
// part order); from and to get its start and end in %. Without a total or
// for percent <= 0 the longest part; 100 % or more the last part.
int PartAtPercent(const float* lens, int count, float percent, float* from, float* to);

// The flow arrowhead at the part's start (atEnd 0) or end (2) for a node
// of display class nodeClass, with pen width w, in colour.
void DrawFlowArrowHead(StrPartGeom* rec, int w, int atEnd, int nodeClass, int32_t colour);

// The length in pixels of the flow arrow drawn last (0 at the start of a
// link's overlays); the room left for a link's texts takes it off.
extern int gLastArrowLen;

// The drawing state of one link's drawing: the entry and exit points (A.x,
// A.y, B.x, B.y) left by CStrObj::DrawRegSymbol, and the text-across
// switch of the link whose texts are being placed (0 otherwise).
extern int gRegSymbolEntry[4];
extern int gTextAcross;

// The switch square at p across the part's direction: filled in colour
// when closed, else in the background; erasing draws it in the
// background.
int DrawSwitchBar(const CWorldPoint& p, const StrPartGeom* rec, float f, int32_t colour, int closed, int erase);
// Bitmap 750 (open end) at p, while gOptnGraf.DrawInvalidConnectIcon is
// on.
void DrawOpenEndIcon(const CWorldPoint& p, int erase);
// Bitmap id of the language bundle with its lower middle at p (scaled by
// gUserSizes.ScalIcons, pure blue transparent); erasing fills its place in
// the background. A missing bitmap is reported and nothing drawn.
void DrawResBitmap(const CWorldPoint& p, int id, int erase);
