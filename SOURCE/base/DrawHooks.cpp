// The drawing hooks and their defaults for a program without an output
// device or world view.
#include "SOURCE/base/DrawHooks.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/HookSlot.h"
#include "SOURCE/base/Trace.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Truncated toward zero and clamped to the 32-bit range.
int WideDevInt(double v)
{
    return ClampDevInt(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int NoPolyline(WINDOW, int count, const PNT*)
{
    TraceMsg(2, "No output device: polyline of %d points not drawn\n", count);
    return -1;
}

int NoTextPlace(int, int, float, float, int, int, int, float)
{
    TraceMsg(2, "No output device: plot text not placed\n");
    return -1;
}

int NoTextDraw(const char* text)
{
    TraceMsg(2, "No output device: plot text \"%s\" not drawn\n", text ? text : "");
    return -1;
}

void NoDrawColors()
{
    TraceMsg(2, "No output device: no drawing colours set\n");
}

void NoWorldView(double x, double y, double* ox, double* oy, int)
{
    InternalError("no world view installed", 0, __FILE__, __LINE__);
    *ox = x;
    *oy = y;
}

constexpr DrawHooks kDefaults{WideDevInt, NoPolyline, NoTextPlace, NoTextDraw, NoDrawColors, NoWorldView, NoWorldView};

constinit DrawHooks sHooks = kDefaults;

} // namespace

int ClampDevInt(double v, double lo, double hi)
{
    if (std::isnan(v))
        return 0;
    if (v >= hi)
        return static_cast<int>(hi);
    if (v <= lo)
        return static_cast<int>(lo);
    return static_cast<int>(std::trunc(v));
}

DrawHooks SetDrawHooks(const DrawHooks& hooks)
{
    const DrawHooks before = sHooks;
    TakeHook(sHooks.DevInt, hooks.DevInt, kDefaults.DevInt);
    TakeHook(sHooks.Polyline, hooks.Polyline, kDefaults.Polyline);
    TakeHook(sHooks.TextPlace, hooks.TextPlace, kDefaults.TextPlace);
    TakeHook(sHooks.TextDraw, hooks.TextDraw, kDefaults.TextDraw);
    TakeHook(sHooks.StdDrawColors, hooks.StdDrawColors, kDefaults.StdDrawColors);
    TakeHook(sHooks.WorldToDev, hooks.WorldToDev, kDefaults.WorldToDev);
    TakeHook(sHooks.DevToWorld, hooks.DevToWorld, kDefaults.DevToWorld);
    return before;
}

const DrawHooks& CurDrawHooks()
{
    return sHooks;
}
