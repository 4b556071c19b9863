// A point of the network: its view (GSS) coordinates as doubles, kept also
// as ints rounded for drawing, and a raw flag for positions that do not
// turn with the network (picture points and pictures). Converts to and
// from world coordinates through the world view (WorldView.h), and has a
// binary form in the graphic file and a two-field form in a table record.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CBinFile;
class CDbObj;
class CFldRef;

// The zoom record that re-maps stored points: factors, shifts and the view
// origin that the new world view adds, so that the stored points and the
// world view move together.
struct CZoomRecord {
    double fx = 1;
    double fy = 1;
    double dx = 0;
    double dy = 0;
    double ox = 0;
    double oy = 0;
};

class CWorldPoint {
public:
    static constexpr uint8_t kRawFlag = 0x01;

    CWorldPoint() = default;
    // Rounded for drawing with the rule of the drawing target (16 bits on
    // the screen outside an export).
    CWorldPoint(double x, double y) : x(x), y(y)
    {
        UpdateIX();
        UpdateIY();
    }
    CWorldPoint(float x, float y) : CWorldPoint(double(x), double(y)) {}
    CWorldPoint(int x, int y) : x(x), y(y), ix(x), iy(y) {}
    explicit CWorldPoint(const PNT& p) : CWorldPoint(int(p.h), int(p.v)) {}
    CWorldPoint(const CWorldPoint& o) = default;
    // Copies the position only: the destination keeps its raw flag.
    CWorldPoint operator=(const CWorldPoint& o);

    int IntX() const { return ix; }
    int IntY() const { return iy; }
    void SetIntX(int v) { SetDevX(v); }
    void SetIntY(int v) { SetDevY(v); }

    // View coordinates, re-rounded (flags kept); the int forms set both.
    void SetDev(double vx, double vy);
    void SetDevX(double vx);
    void SetDevY(double vy);
    void SetDev(int vx, int vy);
    void SetDevX(int vx)
    {
        ix = vx;
        x = vx;
    }
    void SetDevY(int vy)
    {
        iy = vy;
        y = vy;
    }
    void UpdateIX();
    void UpdateIY();

    int IsRaw() const { return flags & kRawFlag; }
    void SetRaw(int on) { flags = on ? uint8_t(flags | kRawFlag) : uint8_t(flags & ~kRawFlag); }

    // World to view: rotated with the network unless this is a raw point
    // and pictures do not turn, then scaled and offset.
    void SetWorld(double wx, double wy);
    // The world coordinates, through the world view (never forced rotation).
    double WorldX() const;
    double WorldY() const;
    float WorldXF() const { return float(WorldX()); }
    float WorldYF() const { return float(WorldY()); }
    int IsNull() const;
    // Distance in view units.
    double Dist(const CWorldPoint& o) const;

    CWorldPoint& operator+=(const CWorldPoint& o);
    CWorldPoint& operator-=(const CWorldPoint& o);
    CWorldPoint& operator*=(float f);
    // out = this +/- b (flags 0); gives out.
    CWorldPoint& Add(CWorldPoint& out, const CWorldPoint& b) const;
    CWorldPoint& Sub(CWorldPoint& out, const CWorldPoint& b) const;
    // A new point (flags 0) at this +/- b.
    CWorldPoint operator+(const CWorldPoint& b) const
    {
        CWorldPoint out;
        return Add(out, b);
    }
    CWorldPoint operator-(const CWorldPoint& b) const
    {
        CWorldPoint out;
        return Sub(out, b);
    }
    int operator!=(const CWorldPoint& o) const { return x != o.x || y != o.y; }
    // Ordered by view y, then view x.
    int operator<(const CWorldPoint& o) const { return y < o.y || (y == o.y && x < o.x); }

    // (x - halfW, y - halfH, x + halfW, y + halfH), each rounded for drawing.
    void DevRect(RCT& out, int halfW, int halfH) const;
    // r moved by (x, y), each corner rounded for drawing.
    void OffsetRect(RCT& out, const RCT& r) const;
    // Re-maps the point after a zoom: (v + d) * f + the record's view origin.
    void Rescale(const CZoomRecord& z);
    // Draws the point as one pixel (a two-point polyline).
    int DrawDot() const;
    // Moves the point onto the nearest grid point (half up) when a grid
    // applies; see WorldView.h for the settings it reads.
    void SnapToGrid();
    // Moves the point onto the nearest snap point of a background picture;
    // 1 when it moved, 0 when no picture offers one.
    int SnapToPicture();

    // The binary form: two little-endian doubles of the world position
    // from file version "3.1" on, two floats before. 0, or -1 when an item
    // is not transferred completely (the point then keeps its value).
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion);
    // The table form: two numeric fields, the view values with raw, else
    // the world values; a field the table lacks is skipped (reads 0). 0.
    int ReadWriteRec(int write, CDbObj& table, CFldRef& refX, CFldRef& refY, int raw);

    double x = 0;
    double y = 0;

private:
    int ix = 0;
    int iy = 0;
    uint8_t flags = 0;
};

// Length in metres between the world positions of a and b.
double WorldDist(const CWorldPoint& a, const CWorldPoint& b);
