// Slider controls in the headless core: range, position, page size, the
// notification callback and the tip of every slider live here by control,
// and are forgotten when the control is gone (handles are never reused).
// A backend with real sliders follows the changes through its hooks.
#include "platform/kit/Slider.h"

#include "platform/kit/Core.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <map>

namespace {

struct SliderState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int page = 10;
    kit::SLIDER_NOTIFY notify = nullptr;
    bool tipShown = false;
    std::string tip;
};

std::map<WINDOW, SliderState>& States()
{
    static std::map<WINDOW, SliderState> states;
    return states;
}

kit::detail::SliderHooks gHooks;

// The state of a live slider; null for anything else.
SliderState* StateOf(WINDOW ctl)
{
    std::erase_if(States(), [](const auto& e) { return !xvt_vobj_is_valid(e.first); });
    const kit::detail::WinObj* w = kit::detail::Find(ctl);
    if (!w || w->destroying || w->kind != WC_SLIDER)
        return nullptr;
    return &States()[ctl];
}

bool Changed(WINDOW ctl, SliderState& s)
{
    s.pos = std::clamp(s.pos, s.min, s.max);
    if (gHooks.Changed)
        gHooks.Changed(ctl);
    return true;
}

void TipChanged(WINDOW ctl)
{
    if (gHooks.TipChanged)
        gHooks.TipChanged(ctl);
}

// The position a code moves the thumb to; false for an unknown code.
bool MovedPos(const SliderState& s, int code, int pos, int* out)
{
    switch (code) {
    case kit::SLIDER_LINE_UP: *out = s.pos - 1; return true;
    case kit::SLIDER_LINE_DOWN: *out = s.pos + 1; return true;
    case kit::SLIDER_PAGE_UP: *out = s.pos - s.page; return true;
    case kit::SLIDER_PAGE_DOWN: *out = s.pos + s.page; return true;
    case kit::SLIDER_THUMB_POSITION:
    case kit::SLIDER_THUMB_TRACK: *out = pos; return true;
    case kit::SLIDER_TOP: *out = s.min; return true;
    case kit::SLIDER_BOTTOM: *out = s.max; return true;
    case kit::SLIDER_END_TRACK: *out = s.pos; return true;
    default: return false;
    }
}

int SendToHook(WINDOW ctl, int code, int pos)
{
    const kit::detail::WinObj* w = kit::detail::Find(ctl);
    kit::RawMsg msg;
    msg.kind = kit::RawKind::VScroll;
    msg.win = w ? w->parent : NULL_WIN;
    msg.key = code;
    msg.delta = pos;
    msg.command = w ? w->ctlId : 0;
    return kit::RunNativeHook(msg);
}

} // namespace

namespace kit {

bool SliderSetRange(WINDOW ctl, int min, int max)
{
    SliderState* s = max >= min ? StateOf(ctl) : nullptr;
    if (!s)
        return false;
    s->min = min;
    s->max = max;
    return Changed(ctl, *s);
}

bool SliderSetPos(WINDOW ctl, int pos)
{
    SliderState* s = StateOf(ctl);
    if (!s)
        return false;
    s->pos = pos;
    return Changed(ctl, *s);
}

bool SliderSetPageSize(WINDOW ctl, int page)
{
    SliderState* s = page >= 1 ? StateOf(ctl) : nullptr;
    if (!s)
        return false;
    s->page = page;
    return Changed(ctl, *s);
}

bool SliderSetNotify(WINDOW ctl, SLIDER_NOTIFY notify)
{
    SliderState* s = StateOf(ctl);
    if (!s)
        return false;
    s->notify = notify;
    return true;
}

void SliderGetRange(WINDOW ctl, int* min, int* max)
{
    const SliderState* s = StateOf(ctl);
    if (min)
        *min = s ? s->min : 0;
    if (max)
        *max = s ? s->max : 0;
}

int SliderGetPos(WINDOW ctl)
{
    const SliderState* s = StateOf(ctl);
    return s ? s->pos : 0;
}

int SliderGetPageSize(WINDOW ctl)
{
    const SliderState* s = StateOf(ctl);
    return s ? s->page : 0;
}

int SliderAction(WINDOW ctl, int code, int pos)
{
    SliderState* s = StateOf(ctl);
    int moved = 0;
    if (!s || !MovedPos(*s, code, pos, &moved))
        return -1;
    s->pos = moved;
    Changed(ctl, *s);
    return SendToHook(ctl, code, s->pos);
}

bool SliderRelease(WINDOW ctl)
{
    SliderState* s = StateOf(ctl);
    if (!s)
        return false;
    (void)SendToHook(ctl, SLIDER_END_TRACK, s->pos); // the hook's answer changes nothing here
    // The callback may close the tip or destroy the control: look again.
    if (const SliderState* now = StateOf(ctl); now && now->notify)
        now->notify(ctl, SLIDER_RELEASED_CAPTURE);
    return true;
}

bool SliderShowTip(WINDOW ctl, const char* text)
{
    SliderState* s = StateOf(ctl);
    if (!s)
        return false;
    s->tip = text ? text : "";
    s->tipShown = true;
    TipChanged(ctl);
    return true;
}

void SliderCloseTip(WINDOW ctl)
{
    SliderState* s = StateOf(ctl);
    if (!s || !s->tipShown)
        return;
    s->tipShown = false;
    TipChanged(ctl);
}

bool SliderTipShown(WINDOW ctl)
{
    const SliderState* s = StateOf(ctl);
    return s && s->tipShown;
}

std::string SliderTipText(WINDOW ctl)
{
    const SliderState* s = StateOf(ctl);
    return s ? s->tip : std::string();
}

void detail::SetSliderHooks(const SliderHooks& hooks)
{
    gHooks = hooks;
}

} // namespace kit
