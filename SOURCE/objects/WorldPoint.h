// A point of the network: its view (GSS) coordinates as doubles, kept also
// as ints; the int setters set the doubles too.
#pragma once

class CWorldPoint {
public:
    CWorldPoint() = default;
    CWorldPoint(double x, double y) : x(x), y(y), ix(static_cast<int>(x)), iy(static_cast<int>(y)) {}

    int IntX() const { return ix; }
    int IntY() const { return iy; }
    void SetIntX(int v)
    {
        ix = v;
        x = v;
    }
    void SetIntY(int v)
    {
        iy = v;
        y = v;
    }

    // The world coordinates, through the world view (WorldView.h).
    double WorldX() const;
    double WorldY() const;

    double x = 0;
    double y = 0;

private:
    int ix = 0;
    int iy = 0;
};
