// Typed rectangles: CWRect, a rectangle that knows its coordinate space
// (view coordinates with y upward, kit window coordinates with y downward,
// or network world coordinates), kept as four doubles with a clamped
// integer (pixel) copy, and CViewTransform, the scale and offset that zoom
// and repositioning build and apply to rectangles.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CWorldPoint;

// Coordinate types of a rectangle.
enum : int8_t {
    Undefined = 0, // no type; as an argument: any type
    GSS = 1,       // the program's view coordinates; y grows upward
    XVT = 2,       // window coordinates of the GUI kit; y grows downward
    World = 3,     // network coordinates
};

// Bits of CWRect::mFlags.
inline constexpr uint8_t WRECT_MINEXTENT = 1; // extents are at least 10
inline constexpr uint8_t WRECT_KEEPORDER = 2; // Set keeps the corners as given

// The kit's rectangle, in the order its rectangle functions take it.
struct KitRct {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};
struct PixRect {
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t top = 0;
};
struct DblRect {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};
struct FloatRect {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

// Scale, offset and rotation. Applied to a pair: x' = (x + AxisxOff) *
// Scalx + Ux, y' = (y + AxisyOff) * Scaly + Uy with (Ux, Uy) the lower left
// corner of the application window's UseRect. Only the world view uses the
// rotation; every transform built here sets cosine and sine to 0.
class CWRect;
struct CViewTransform {
    double Scalx = 1;
    double Scaly = 1;
    double AxisxOff = 0;
    double AxisyOff = 0;
    double Cos = 0;
    double Sin = 0;

    // Maps `from`, at one scale in x and y, centred onto the extent of
    // `to`: 0, or -1 when the scale comes out 0.
    int FitRect(const CWRect& from, const CWRect& to);
    void Invert();
    void Chain(const CViewTransform& u);
};

class CWRect {
public:
    explicit CWRect(int8_t type = Undefined, uint8_t flags = 0) : mType(type), mFlags(flags) {}

    void SetType(int8_t t) { mType = t; }
    int8_t GetType() const { return mType; }
    // The start value of a union: x1 = y1 = 1e20, x2 = y2 = -1e20.
    void SetEmpty();

    void Set(double x1, double y1, double x2, double y2, int8_t t = Undefined);
    void SetFromDblRect(const DblRect& r, int8_t t = Undefined);
    void SetFloatRect(const FloatRect& r, int8_t t = Undefined);
    void SetPoint(double x, double y, int8_t t = Undefined);
    void SetFromPoints(const CWorldPoint* p1, const CWorldPoint* p2, int8_t t = Undefined);
    void SetPixRect(const PixRect& r, int8_t t = Undefined);
    void SetXvtRct(const KitRct& r, int8_t t = Undefined);

    void GetDblRect(DblRect* out, int8_t t = Undefined) const;
    void GetFloatRect(FloatRect* out, int8_t t = Undefined) const;
    void GetPixRect(PixRect* out, int8_t t = Undefined) const;
    // With a null output the result goes to one static rectangle shared by
    // all callers, whose address is given.
    KitRct* GetXvtRct(KitRct* out, int8_t t = Undefined) const;
    // Coordinate i: 0 x1, 1 y1, 2 x2, 3 y2; another i is an internal error
    // and gives x1.
    double* Coord(int i);

    double xWidth() const;
    double yWidth() const;
    int32_t PixWidth() const;
    int32_t PixHeight() const;
    int IsZero() const;
    static int Equal(const CWRect& a, const CWRect& b);
    static int NotEqual(const CWRect& a, const CWRect& b) { return !Equal(a, b); }
    bool operator==(const CWRect& o) const { return Equal(*this, o) != 0; }
    int NearlyEqual(const CWRect& other, double tol) const;

    void Offset(double dx, double dy, int8_t t = Undefined);
    void Scale(double f);
    void Inflate(double dx, double dy, int8_t t = Undefined);
    void InflateBy(double d, int8_t t = Undefined) { Inflate(d, d, t); }
    void IncludePoint(double x, double y);
    void IncludeFloatRect(const FloatRect& r);
    void IncludePointObj(const CWorldPoint& p);
    void Union(const CWRect& other);
    void Intersect(const CWRect& other);
    void Transform(const CViewTransform& T);
    // Converts into type t (see the table of conversions); 0, or -1 when
    // nothing was converted.
    int Convert(int8_t t, int32_t WinGSSTop);

    int Contains(const CWRect& other) const;
    int Overlaps(const CWRect& other) const;
    int ContainsPoint(const CWorldPoint& p) const;

    void SyncPixels();
    void SyncDoubles();

    double Left() const { return x1; }
    double Bottom() const { return y1; }
    double Right() const { return x2; }
    double Top() const { return y2; }

    int8_t mType = Undefined;
    uint8_t mFlags = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t top = 0;

private:
    bool TypeOk(int8_t t) const;
    bool SameType(const CWRect& other) const;
};

// The record of the main window as far as the rectangle code uses it: the
// flip height between view and kit coordinates and the window's use and
// window rectangles. The shell lays the main window out and fills it.
struct ApplWin {
    // The view (GSS) y of the main graphic window's top: the height that
    // defines the GSS system, fixed at start to the screen window's height.
    int32_t GSSyMax = 0;
    // The screen's GSSyMax, kept while a print job or export replaces it.
    int32_t SavedGSSyMax = 0;
    // The client area of the graphic window as the kit gives it.
    KitRct KyxWinRct;
    // The whole client area of the graphic window.
    CWRect GrafRect{GSS};
    // Its lower left corner is the origin that transforms add.
    CWRect UseRect{GSS};
    // Its lower left corner is subtracted by CViewTransform::Invert.
    CWRect WinRect{GSS};
    // The paper sheet of the print preview and the printer, its printable
    // border, and the title-block box in its lower right corner.
    CWRect SheetRect{GSS};
    CWRect SheetBorder{GSS};
    CWRect InfoRect{GSS};
    // GSS x where the legend strip at the right edge of the sheet begins.
    float LegendLeft = 0;
    // The kit window of the main graphic window; none until the start
    // creates it.
    WINDOW GrafWin = NULL_WIN;
    // The task window's last place (option variables of the configuration)
    // and whether it was saved: 2 and above restore it at start.
    KitRct DocWinRect;
    int32_t DocWinSaved = 0;
};
// The main window's record; empty until the main window is laid out.
extern ApplWin gApplWin;
