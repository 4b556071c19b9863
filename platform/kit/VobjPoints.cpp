// The origin of a window's client area on the screen: the sum of the
// client origins up its parents to a top-level window, whose client
// rectangle is in screen coordinates.
#include "platform/kit/VobjPoints.h"

#include "platform/kit/Core.h"

namespace {

// The screen position of the client origin of win; false when unknown.
bool ScreenOrigin(WINDOW win, PNT& origin)
{
    origin = PNT{};
    if (win == kit::detail::ScreenWindow())
        return true;
    // A chain longer than this is a cycle.
    for (int depth = 0; depth < 64; ++depth) {
        const kit::detail::WinObj* w = kit::detail::Find(win);
        if (w == nullptr)
            return false;
        origin.h += w->client.left;
        origin.v += w->client.top;
        if (w->topLevel || w->parent == NULL_WIN || w->parent == kit::detail::ScreenWindow())
            return true;
        win = w->parent;
    }
    return false;
}

} // namespace

void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int count)
{
    PNT a{};
    PNT b{};
    if (points == nullptr || count <= 0 || !ScreenOrigin(from, a) || !ScreenOrigin(to, b))
        return;
    for (int i = 0; i < count; ++i) {
        points[i].h += a.h - b.h;
        points[i].v += a.v - b.v;
    }
}
