// Scroll bars in the headless core: the range, proportion and position of
// every bar live here by window and bar type, and are forgotten when the
// window is gone (window handles are never reused). A backend with real
// bars follows the changes through its hook.
#include "platform/kit/ScrollBar.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <map>
#include <utility>

using namespace kit::detail;

namespace {

struct Bar {
    int min = 0;
    int max = 100;
    int proportion = 0;
    int pos = 0;
};

std::map<std::pair<WINDOW, int>, Bar>& Bars()
{
    static std::map<std::pair<WINDOW, int>, Bar> bars;
    return bars;
}

kit::detail::ScrollBarHooks gHooks;

void Prune()
{
    std::erase_if(Bars(), [](const auto& e) { return !xvt_vobj_is_valid(e.first.first); });
}

// The bar's state, made on first use; null when the window has no such bar.
Bar* BarOf(WINDOW win, SCROLL_TYPE type)
{
    if (!kit::detail::HasScrollBar(win, type))
        return nullptr;
    Prune();
    return &Bars()[{win, int(type)}];
}

// The position stays inside the range less the thumb.
void Clamp(Bar& b)
{
    const int last = std::max(b.min, b.max - std::max(b.proportion, 0));
    b.pos = std::clamp(b.pos, b.min, last);
}

bool Changed(WINDOW win, SCROLL_TYPE type, Bar& b)
{
    Clamp(b);
    if (gHooks.Changed)
        gHooks.Changed(win, type);
    return true;
}

} // namespace

bool kit::detail::HasScrollBar(WINDOW win, SCROLL_TYPE type)
{
    const WinObj* w = Find(win);
    if (!w || w->destroying)
        return false;
    if (type == HVSCROLL)
        return w->kind == WC_HSCROLL || w->kind == WC_VSCROLL;
    if (w->kind >= WC_PUSHBUTTON && w->kind <= WC_GROUPBOX)
        return false;
    const long style = xvt_vobj_get_attr(win, ATTR_WIN_STYLE_HOOK);
    if (type == HSCROLL)
        return (w->flags & WSF_HSCROLL) || (style & WSTYLE_HSCROLL);
    if (type == VSCROLL)
        return (w->flags & WSF_VSCROLL) || (style & WSTYLE_VSCROLL);
    return false;
}

bool xvt_sbar_set_range(WINDOW win, SCROLL_TYPE type, int min, int max)
{
    Bar* b = max >= min ? BarOf(win, type) : nullptr;
    if (!b)
        return false;
    b->min = min;
    b->max = max;
    return Changed(win, type, *b);
}

bool xvt_sbar_set_proportion(WINDOW win, SCROLL_TYPE type, int proportion)
{
    Bar* b = BarOf(win, type);
    if (!b)
        return false;
    b->proportion = std::clamp(proportion, 0, std::max(b->max - b->min, 0));
    return Changed(win, type, *b);
}

bool xvt_sbar_set_pos(WINDOW win, SCROLL_TYPE type, int pos)
{
    Bar* b = BarOf(win, type);
    if (!b)
        return false;
    b->pos = pos;
    return Changed(win, type, *b);
}

void xvt_sbar_get_range(WINDOW win, SCROLL_TYPE type, int* min, int* max)
{
    const Bar* b = BarOf(win, type);
    if (min)
        *min = b ? b->min : 0;
    if (max)
        *max = b ? b->max : 0;
}

int xvt_sbar_get_proportion(WINDOW win, SCROLL_TYPE type)
{
    const Bar* b = BarOf(win, type);
    return b ? b->proportion : 0;
}

int xvt_sbar_get_pos(WINDOW win, SCROLL_TYPE type)
{
    const Bar* b = BarOf(win, type);
    return b ? b->pos : 0;
}

namespace kit {

void detail::SetScrollBarHooks(const ScrollBarHooks& hooks)
{
    gHooks = hooks;
}

bool InjectScroll(WINDOW win, SCROLL_TYPE type, short what, short pos)
{
    if (!detail::HasScrollBar(win, type))
        return false;
    if (type != HVSCROLL) {
        EVENT event = MakeEvent(type == HSCROLL ? E_HSCROLL : E_VSCROLL);
        event.v.scroll.what = what;
        event.v.scroll.pos = pos;
        PostEvent(win, event);
        return true;
    }
    const WinObj* w = Find(win);
    EVENT event = MakeEvent(E_CONTROL);
    event.v.ctl.id = static_cast<short>(w->ctlId);
    event.v.ctl.ci.type = w->kind;
    event.v.ctl.ci.win = win;
    event.v.ctl.ci.v.scroll.what = what;
    event.v.ctl.ci.v.scroll.pos = pos;
    PostEvent(w->parent, event);
    return true;
}

} // namespace kit
