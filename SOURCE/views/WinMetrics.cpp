// Window metrics, the kit window of a handle and window moves by offsets.
#include "SOURCE/views/WinMetrics.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <optional>

namespace {

struct Metrics {
    int Caption = 0;
    int SmallCaption = 0;
    int FrameW = 0;
    int FrameH = 0;
    int VScrollW = 0;
    int HScrollH = 0;
};

std::optional<Metrics>& Cache()
{
    static std::optional<Metrics> cache;
    return cache;
}

const Metrics& Cached()
{
    auto& cache = Cache();
    if (!cache) {
        const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const auto metric = [task](ATTR_NUM attr) { return int(xvt_vobj_get_attr(task, attr)); };
        cache = Metrics{metric(ATTR_TITLE_HEIGHT),      int(kit::SmallCaptionHeight()),
                        metric(ATTR_FRAME_WIDTH),       metric(ATTR_FRAME_HEIGHT),
                        metric(ATTR_CTL_VSCROLL_WIDTH), metric(ATTR_CTL_HSCROLL_HEIGHT)};
    }
    return *cache;
}

int LineHeight()
{
    if (!IsApplThread()) {
        AssertFailed("isMainThread()", __FILE__, __LINE__);
        return 0;
    }
    int leading = 0, ascent = 0, descent = 0;
    if (gApplWin.GrafWin != NULL_WIN)
        xvt_dwin_get_font_metrics(gApplWin.GrafWin, &leading, &ascent, &descent);
    return leading + ascent + descent;
}

void Put(int* out, int value)
{
    if (out != nullptr)
        *out = value;
}

} // namespace

WINDOW HwndToXvtWin(WINDOW handle)
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (handle == NULL_WIN || task == NULL_WIN || !xvt_vobj_is_valid(handle))
        return NULL_WIN;
    return kit::IsWindowWithin(handle, task) ? handle : NULL_WIN;
}

int IsValidWin(WINDOW win)
{
    return win != NULL_WIN && xvt_vobj_is_valid(win) ? 1 : 0;
}

void GetWinMetrics(int* caption, int* smallCaption, int* frameW, int* frameH, int* vscrollW, int* hscrollH,
                   int* lineHeight)
{
    const Metrics& m = Cached();
    Put(caption, m.Caption);
    Put(smallCaption, m.SmallCaption);
    Put(frameW, m.FrameW);
    Put(frameH, m.FrameH);
    Put(vscrollW, m.VScrollW);
    Put(hscrollH, m.HScrollH);
    if (lineHeight != nullptr)
        *lineHeight = LineHeight();
}

void GetFrameMetrics(int* caption, int* frameW, int* frameH, int* vscrollW, int* hscrollH, int* lineHeight)
{
    GetWinMetrics(caption, nullptr, frameW, frameH, vscrollW, hscrollH, lineHeight);
}

void ForgetWinMetrics()
{
    Cache().reset();
}

void ClientRectFromOuter(RCT* rct, int decoFlags, int captionKind)
{
    const Metrics& m = Cached();
    if (captionKind == 128)
        rct->top += m.SmallCaption;
    else if (captionKind == W_DOC)
        rct->top += m.Caption;
    if (decoFlags & DECO_SIZING_FRAME) {
        rct->left += m.FrameW;
        rct->right -= m.FrameW;
        rct->top += m.FrameH;
        rct->bottom -= m.FrameH;
    }
    if (decoFlags & DECO_VSCROLL)
        rct->right -= m.VScrollW;
    if (decoFlags & DECO_HSCROLL)
        rct->bottom -= m.HScrollH;
}

void WinClientRectFromOuter(WINDOW win, RCT* rct)
{
    const long style = xvt_vobj_get_attr(win, ATTR_WIN_STYLE_HOOK);
    const long flags = kit::GetWindowFlags(win);
    int deco = int(flags & (DECO_SIZING_FRAME | DECO_HSCROLL | DECO_VSCROLL));
    if (style & WSTYLE_SIZING_FRAME)
        deco |= DECO_SIZING_FRAME;
    if (style & WSTYLE_HSCROLL)
        deco |= DECO_HSCROLL;
    if (style & WSTYLE_VSCROLL)
        deco |= DECO_VSCROLL;
    int caption = int(xvt_vobj_get_type(win));
    if (style & WSTYLE_NO_CAPTION)
        caption = W_PLAIN;
    else if (style & WSTYLE_TOOL_WINDOW)
        caption = 128;
    ClientRectFromOuter(rct, deco, caption);
}

namespace {

// The top left corner of the window's client area in its parent's
// coordinates (the screen's for a top-level window).
PNT ClientOriginInParent(WINDOW win)
{
    PNT origin{0, 0};
    const WINDOW parent = xvt_vobj_get_parent(win);
    xvt_vobj_translate_points(win, parent != NULL_WIN ? parent : WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)),
                              &origin, 1);
    return origin;
}

} // namespace

void MoveWinBy(WINDOW win, int dx, int dy)
{
    RCT r{};
    xvt_vobj_get_client_rect(win, &r);
    const PNT origin = ClientOriginInParent(win);
    const RCT moved{origin.v + dy, origin.h + dx, origin.v + dy + r.bottom - r.top, origin.h + dx + r.right - r.left};
    xvt_vobj_move(win, &moved);
}

void MoveWinOuterBy(WINDOW win, int dx, int dy)
{
    RCT outer{};
    xvt_vobj_get_outer_rect(win, &outer);
    outer = {outer.top + dy, outer.left + dx, outer.bottom + dy, outer.right + dx};
    WinClientRectFromOuter(win, &outer);
    xvt_vobj_move(win, &outer);
}

void MoveWindowTraced(WINDOW win, const RCT& outer)
{
    char title[256] = {};
    xvt_vobj_get_title(win, title, sizeof title);
    TraceMsg(1, "MoveWindow %s, %d %d %d %d\n", title, outer.left, outer.top, outer.right, outer.bottom);
    // The decoration keeps its size: the client rectangle lies inside the
    // new outer one as it lies inside the present one.
    RCT nowOuter{};
    xvt_vobj_get_outer_rect(win, &nowOuter);
    RCT nowClient{};
    xvt_vobj_get_client_rect(win, &nowClient);
    const PNT corner = ClientOriginInParent(win);
    const int top = corner.v - nowOuter.top;
    const int left = corner.h - nowOuter.left;
    const int bottom = nowOuter.bottom - (corner.v + nowClient.bottom);
    const int right = nowOuter.right - (corner.h + nowClient.right);
    const RCT client{outer.top + top, outer.left + left, outer.bottom - bottom, outer.right - right};
    xvt_vobj_move(win, &client);
}

void XvtMoveTraced(WINDOW win, const RCT& client)
{
    char title[256] = {};
    xvt_vobj_get_title(win, title, sizeof title);
    TraceMsg(1, "xvt_vobj_move %s, %d %d %d %d\n", title, client.left, client.top, client.right, client.bottom);
    if (gTraceLevel >= 2) {
        TraceMsg(2, "xvt_vobj_move\n");
        DumpCallStackNow();
    }
    xvt_vobj_move(win, &client);
}

int IntSetContains(std::span<const int16_t> items, int key)
{
    return std::find(items.begin(), items.end(), int16_t(key)) != items.end() ? 1 : 0;
}
