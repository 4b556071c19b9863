// CGraficObjwRect: the bounding rectangle of a graphic object in view
// coordinates, its device (integer) form, the hit tests and the view test
// that drawing, invalidation and the search by position rely on. Element
// classes supply the rectangle through CalcRect.
#pragma once

#include "SOURCE/objects/CoreGraficObj.h"

class CWorldPoint;

// Converts one view coordinate to a device integer: truncated toward zero,
// clamped to 16 bits while the screen is drawn without export, else to 32
// bits.
int32_t RectDevInt(float v);

class CGraficObjwRect : public CCoreGraficObj {
public:
    using CCoreGraficObj::CCoreGraficObj;

    // The centre of the device rectangle (integer division).
    virtual int* Center(int* out);
    // The view rectangle moved so that its centre lies at pos.
    virtual float* RectAt(float* out, const int* pos);
    virtual float* Rect(float* out);
    virtual int* DevRectAt(int* out, const int* pos);
    virtual int* DevRect(int* out);
    virtual float* FrameRect(float* out);
    virtual float* RedrawRect(float* out);
    // Edges included; the point's view coordinates compared as floats.
    virtual int IsPointInRect(const CWorldPoint* p);
    virtual int HitTest(const CWorldPoint* p);
    // Edges excluded.
    virtual int CrossesBand(int yHigh, int yLow, int xLow, int xHigh);
    // X and Y hold crossing points of a polygon's outline (elements 1 ..
    // count, X ascending); 1 when a corner of the rectangle lies inside.
    virtual int CornerInPolygon(int byColumns, int count, const int* X, const int* Y);
    // Clears and then sets the shown bit when the object is visible and
    // its device rectangle meets the graphic window.
    virtual int IsInView();
    virtual int IsSelLocked() const { return (mLayerWord & LAYER_SELLOCKED) ? 1 : 0; }
    virtual float* CalcRect(float* out) = 0;
};
