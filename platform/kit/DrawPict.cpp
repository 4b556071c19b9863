// Pictures on cairo recording surfaces: the window's copy-mode drawing is
// recorded in window coordinates over the picture's rectangle and replayed
// onto the window's image, so a replay gives the same pixels as drawing
// directly. What was never drawn stays transparent and leaves the window's
// pixels as they are.
#include "platform/kit/DrawPict.h"

#include "platform/kit/Core.h"

#include <algorithm>
#include <memory>
#include <map>

using namespace kit::detail;

struct KitPictTag {
    SurfacePtr surface;
    RCT rect{};
};

namespace {

kit::PictCounters sCounters;
// The pictures handed out, owned here until destroyed.
std::map<PICTURE, std::unique_ptr<KitPictTag>> sLive;

bool IsLive(PICTURE pict) { return pict && sLive.contains(pict); }

RCT Normal(const RCT& r)
{
    return {std::min(r.top, r.bottom), std::min(r.left, r.right), std::max(r.top, r.bottom),
            std::max(r.left, r.right)};
}

int Width(const RCT& r) { return r.right - r.left; }
int Height(const RCT& r) { return r.bottom - r.top; }

} // namespace

int xvt_dwin_open_pict(WINDOW win, const RCT* rct)
{
    WinObj* w = DrawTarget(win);
    const RCT r = rct ? Normal(*rct) : RCT{};
    if (!w || w->recording || Width(r) <= 0 || Height(r) <= 0) {
        ++sCounters.OpenFailed;
        return 0;
    }
    const cairo_rectangle_t extents{double(r.left), double(r.top), double(Width(r)), double(Height(r))};
    SurfacePtr rec(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    if (cairo_surface_status(rec.get()) != CAIRO_STATUS_SUCCESS) {
        ++sCounters.OpenFailed;
        return 0;
    }
    w->recording = std::move(rec);
    w->recordRect = r;
    ++sCounters.Opened;
    return 1;
}

PICTURE xvt_dwin_close_pict(WINDOW win)
{
    WinObj* w = DrawTarget(win);
    if (!w || !w->recording)
        return nullptr;
    auto pict = std::make_unique<KitPictTag>();
    pict->surface = std::move(w->recording);
    pict->rect = w->recordRect;
    PICTURE handle = pict.get();
    sLive.emplace(handle, std::move(pict));
    ++sCounters.Closed;
    ++sCounters.Live;
    return handle;
}

void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct)
{
    WinObj* w = DrawTarget(win);
    if (!w || !IsLive(pict) || !rct)
        return;
    const RCT to = Normal(*rct);
    if (Width(to) <= 0 || Height(to) <= 0)
        return;
    // Into a picture being recorded the replay is recorded too.
    cairo_t* cr = cairo_create(w->recording ? w->recording.get() : Surface(*w));
    if (w->draw.clip) {
        const RCT& c = *w->draw.clip;
        cairo_rectangle(cr, c.left, c.top, Width(c), Height(c));
        cairo_clip(cr);
    }
    cairo_rectangle(cr, to.left, to.top, Width(to), Height(to));
    cairo_clip(cr);
    const RCT& from = pict->rect;
    cairo_translate(cr, to.left, to.top);
    cairo_scale(cr, double(Width(to)) / Width(from), double(Height(to)) / Height(from));
    cairo_set_source_surface(cr, pict->surface.get(), -from.left, -from.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    ++sCounters.Replayed;
    if (!w->recording)
        TheBackend().ImageChanged(*w, to);
}

void xvt_pict_destroy(PICTURE pict)
{
    if (!IsLive(pict))
        return;
    sLive.erase(pict);
    ++sCounters.Destroyed;
    --sCounters.Live;
}

void xvt_pict_unlock(PICTURE)
{
}

namespace kit {

PictCounters GetPictCounters()
{
    return sCounters;
}

void ResetPictCounters()
{
    const long live = sCounters.Live;
    sCounters = PictCounters{};
    sCounters.Live = live;
}

} // namespace kit
