// Window objects: creation with the kit's parent rules, destruction with
// children first, rectangles, title, visibility, data, flags, mask, cursor.
#include "platform/kit/Window.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitError.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/PrintImpl.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <cstring>

using namespace kit::detail;

namespace {

RCT Normalised(const RCT& r)
{
    return {std::min(r.top, r.bottom), std::min(r.left, r.right), std::max(r.top, r.bottom),
            std::max(r.left, r.right)};
}

bool IsDialogKind(WIN_TYPE kind) { return kind == WD_MODAL || kind == WD_MODELESS; }

long Metric(ATTR_NUM attr) { return xvt_vobj_get_attr(NULL_WIN, attr); }

// The frame around the client area of a window, from the fixed metrics:
// document windows and dialogs have a frame and a caption (the small one
// with the tool-window style option), plain ones a frame unless their
// style option says they have no border. Scroll bars of the window's
// flags or style options lie inside the frame, along the right and the
// bottom edge of the client area.
RCT OuterOf(const WinObj& w, const RCT& client)
{
    RCT outer = client;
    const long style = xvt_vobj_get_attr(w.handle, ATTR_WIN_STYLE_HOOK);
    if (!IsDialogKind(w.kind)) {
        if (w.flags & WSF_VSCROLL || style & WSTYLE_VSCROLL)
            outer.right += static_cast<int32_t>(Metric(ATTR_CTL_VSCROLL_WIDTH));
        if (w.flags & WSF_HSCROLL || style & WSTYLE_HSCROLL)
            outer.bottom += static_cast<int32_t>(Metric(ATTR_CTL_HSCROLL_HEIGHT));
    }
    const bool captioned = w.kind == W_DOC || IsDialogKind(w.kind);
    if (!captioned && (w.kind != W_PLAIN || (style & WSTYLE_NO_BORDER)))
        return outer;
    const auto frameW = static_cast<int32_t>(Metric(ATTR_FRAME_WIDTH));
    const auto frameH = static_cast<int32_t>(Metric(ATTR_FRAME_HEIGHT));
    int32_t caption = 0;
    if (captioned)
        caption = static_cast<int32_t>(xvt_vobj_get_attr(w.handle, ATTR_WIN_STYLE_HOOK) & WSTYLE_TOOL_WINDOW
                                           ? kit::SmallCaptionHeight()
                                           : Metric(ATTR_TITLE_HEIGHT));
    return {outer.top - frameH - caption, outer.left - frameW, outer.bottom + frameH, outer.right + frameW};
}

// The top-level request and the style hook hold for one creation only.
void ResetCreationAttrs()
{
    xvt_vobj_set_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL, 0);
    xvt_vobj_set_attr(TaskWindow(), ATTR_WIN_STYLE_HOOK, 0);
}

bool IsWindowKind(WIN_TYPE kind)
{
    return kind == W_DOC || kind == W_PLAIN || kind == W_NO_BORDER || IsDialogKind(kind);
}

} // namespace

WINDOW xvt_win_create(WIN_TYPE kind, const RCT* rct, const char* title, int /*menu_rid*/, WINDOW parent,
                      long flags, long mask, EVENT_HANDLER eh, long app_data)
{
    if (!kit::IsAppRunning())
        return NULL_WIN;
    if (!rct || !IsWindowKind(kind)) {
        xvt_errmsg_sig(SEV_ERROR, ERRMSG_BAD_WINDOW_ARGS, "xvt_win_create", __FILE__, __LINE__);
        return NULL_WIN;
    }
    const bool topLevel = parent == ScreenWindow() || xvt_vobj_get_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL) == 1;
    if (topLevel)
        parent = ScreenWindow();
    else if (!parent)
        parent = TaskWindow();
    if (!Find(parent)) {
        ResetCreationAttrs();
        xvt_errmsg_sig(SEV_ERROR, ERRMSG_BAD_PARENT, "xvt_win_create", __FILE__, __LINE__);
        return NULL_WIN;
    }

    auto w = std::make_unique<WinObj>();
    w->kind = kind;
    w->parent = parent;
    w->topLevel = topLevel;
    w->client = Normalised(*rct);
    w->title = title ? title : "";
    w->flags = flags;
    w->mask = mask;
    w->handler = eh;
    w->data = app_data;
    WinObj& obj = Register(std::move(w));
    const WINDOW win = obj.handle;
    // The window keeps the style options it was created with.
    xvt_vobj_set_attr(win, ATTR_WIN_STYLE_HOOK, xvt_vobj_get_attr(TaskWindow(), ATTR_WIN_STYLE_HOOK));
    obj.outer = OuterOf(obj, obj.client);
    TheBackend().WindowCreated(obj);
    ResetCreationAttrs();

    EVENT create = MakeEvent(E_CREATE);
    Dispatch(win, create);
    if (!Find(win))
        return NULL_WIN;
    // A new window paints its client area once it is shown.
    xvt_dwin_invalidate_rect(win, nullptr);
    return win;
}

void xvt_vobj_destroy(WINDOW win)
{
    if (DestroyPrintWindow(win))
        return;
    WinObj* w = Find(win);
    if (!w || w->destroying)
        return;
    w->destroying = true;
    for (WINDOW child : Children(win))
        xvt_vobj_destroy(child);
    StopWindowTimers(win);
    EVENT destroy = MakeEvent(E_DESTROY);
    Dispatch(win, destroy);
    if ((w = Find(win)) != nullptr) {
        TheBackend().WindowDestroyed(*w);
        Unregister(win);
    }
}

bool xvt_vobj_is_valid(WINDOW win)
{
    const WinObj* w = Find(win);
    return w && !w->destroying;
}

WIN_TYPE xvt_vobj_get_type(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->kind : 0;
}

WINDOW xvt_vobj_get_parent(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->parent : NULL_WIN;
}

long xvt_win_dispatch_event(WINDOW win, EVENT* ep)
{
    return ep ? Dispatch(win, *ep) : 0;
}

void xvt_win_set_event_mask(WINDOW win, long mask)
{
    if (WinObj* w = Find(win))
        w->mask = mask;
}

long xvt_win_get_event_mask(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->mask : EM_NONE;
}

void xvt_win_set_cursor(WINDOW win, int cursor)
{
    if (WinObj* w = Find(win)) {
        w->cursor = cursor;
        TheBackend().WindowChanged(*w);
    }
}

int xvt_win_get_cursor(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->cursor : CURSOR_ARROW;
}

RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rct)
{
    if (!rct)
        return nullptr;
    const WinObj* w = Find(win);
    *rct = w ? RCT{0, 0, w->Height(), w->Width()} : RCT{};
    return rct;
}

RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rct)
{
    if (!rct)
        return nullptr;
    const WinObj* w = Find(win);
    *rct = w ? w->outer : RCT{};
    return rct;
}

void xvt_vobj_move(WINDOW win, const RCT* rct)
{
    WinObj* w = Find(win);
    if (!w || !rct)
        return;
    const RCT r = Normalised(*rct);
    const int32_t width = r.right - r.left;
    const int32_t height = r.bottom - r.top;
    const bool resized = width != w->Width() || height != w->Height();
    w->client = r;
    w->outer = OuterOf(*w, r);
    w->placed = true;
    TheBackend().WindowChanged(*w);
    if (resized)
        ResizeClient(*w, width, height);
}

char* xvt_vobj_get_title(WINDOW win, char* buf, long size)
{
    if (!buf || size <= 0)
        return buf;
    const WinObj* w = Find(win);
    const std::string& title = w ? w->title : std::string();
    const size_t n = std::min(title.size(), static_cast<size_t>(size - 1));
    std::memcpy(buf, title.data(), n);
    buf[n] = '\0';
    return buf;
}

void xvt_vobj_set_title(WINDOW win, const char* title)
{
    if (WinObj* w = Find(win)) {
        w->title = title ? title : "";
        TheBackend().WindowChanged(*w);
    }
}

void xvt_vobj_set_visible(WINDOW win, bool visible)
{
    if (WinObj* w = Find(win)) {
        w->visible = visible;
        TheBackend().WindowChanged(*w);
    }
}

bool xvt_vobj_is_visible(WINDOW win)
{
    const WinObj* w = Find(win);
    return w && w->visible;
}

void xvt_vobj_set_enabled(WINDOW win, bool enabled)
{
    if (WinObj* w = Find(win)) {
        w->enabled = enabled;
        TheBackend().WindowChanged(*w);
    }
}

bool xvt_vobj_is_enabled(WINDOW win)
{
    const WinObj* w = Find(win);
    return w && w->enabled;
}

long xvt_vobj_get_data(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->data : 0;
}

void xvt_vobj_set_data(WINDOW win, long data)
{
    if (WinObj* w = Find(win))
        w->data = data;
}

long xvt_vobj_get_flags(WINDOW win)
{
    const WinObj* w = Find(win);
    if (!w)
        return 0;
    return (w->visible ? 0 : CTL_FLAG_INVISIBLE) | (w->enabled ? 0 : CTL_FLAG_DISABLED);
}

void kit::SetEditTextLimit(WINDOW ctl, long limit)
{
    if (WinObj* w = Find(ctl)) {
        w->textLimit = std::max(limit, 0L);
        TheBackend().ControlChanged(*w);
    }
}

void kit::SetWindowOpacity(WINDOW win, double opacity)
{
    if (WinObj* w = Find(win)) {
        w->opacity = std::clamp(opacity, 0.0, 1.0);
        TheBackend().WindowChanged(*w);
    }
}

double kit::GetWindowOpacity(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->opacity : 1.0;
}

long kit::GetEditTextLimit(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w ? w->textLimit : 0;
}

void kit::SetCtlRightAligned(WINDOW ctl, bool right)
{
    if (WinObj* w = Find(ctl); w && (w->kind == WC_TEXT || w->kind == WC_EDIT)) {
        w->rightAligned = right;
        TheBackend().ControlChanged(*w);
    }
}

bool kit::IsCtlRightAligned(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w && w->rightAligned;
}

void kit::SetEditMasked(WINDOW ctl, bool masked)
{
    if (WinObj* w = Find(ctl); w && w->kind == WC_EDIT) {
        w->masked = masked;
        TheBackend().ControlChanged(*w);
    }
}

bool kit::IsEditMasked(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w && w->masked;
}

void kit::SetProposalKeys(WINDOW ctl, bool on)
{
    if (WinObj* w = Find(ctl); w && (w->kind == WC_EDIT || w->kind == WC_LBOX))
        w->listKeys = on;
}

bool kit::HasProposalKeys(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w && w->listKeys;
}

void kit::SetCtlTabStop(WINDOW ctl, int pos)
{
    if (WinObj* w = Find(ctl); w && w->kind == WC_TEXT) {
        w->tabStop = pos > 0 ? pos : 0;
        TheBackend().ControlChanged(*w);
    }
}

int kit::CtlTabStop(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w ? w->tabStop : 0;
}

namespace kit::detail {

void ResizeClient(WinObj& w, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    w.client.right = w.client.left + width;
    w.client.bottom = w.client.top + height;
    w.outer = OuterOf(w, w.client);
    if (w.surface) {
        // Keep what was drawn; the new area starts white until repainted.
        SurfacePtr old = std::move(w.surface);
        cairo_t* cr = cairo_create(Surface(w));
        cairo_set_source_surface(cr, old.get(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    const WINDOW win = w.handle;
    EVENT size = MakeEvent(E_SIZE);
    size.v.size.width = width;
    size.v.size.height = height;
    Dispatch(win, size);
    if (Find(win))
        xvt_dwin_invalidate_rect(win, nullptr);
}

void MovedByUser(WinObj& w, int32_t left, int32_t top)
{
    const int32_t dx = left - w.client.left;
    const int32_t dy = top - w.client.top;
    if (dx == 0 && dy == 0)
        return;
    w.client = {w.client.top + dy, w.client.left + dx, w.client.bottom + dy, w.client.right + dx};
    w.outer = OuterOf(w, w.client);
    RawMsg msg;
    msg.kind = RawKind::Moved;
    msg.win = w.handle;
    msg.rect = w.outer;
    (void)RunNativeHook(msg);
}

} // namespace kit::detail
