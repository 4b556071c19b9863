// The pre-dispatch hook, the raw-message injection of the headless kit,
// the key states and the windows, monitors and metrics of the screen.
#include "platform/kit/NativeHook.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Pointer.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <set>

using namespace kit::detail;

namespace kit {

namespace {

ScreenHooks& Hooks()
{
    static ScreenHooks hooks;
    return hooks;
}

std::set<int>& HeldKeys()
{
    static std::set<int> keys;
    return keys;
}

void NoteKeys(const RawMsg& msg)
{
    if (msg.kind == RawKind::KeyDown || msg.kind == RawKind::SysKeyDown)
        HeldKeys().insert(msg.key);
    else if (msg.kind == RawKind::KeyUp)
        HeldKeys().erase(msg.key);
}

// The kit key code of a virtual key that reaches the program as E_CHAR;
// -1 for the keys that only change states (modifiers).
short KitKeyOfVirtual(int vk)
{
    switch (vk) {
    case 8: return 8;
    case 9: return 9;
    case 13: return 13;
    case 27: return 27;
    case 46: return 127;
    case 33: return K_PREV;
    case 34: return K_NEXT;
    case 35: return K_LEND;
    case 36: return K_LHOME;
    case 37: return K_LEFT;
    case VK_UP: return K_UP;
    case 39: return K_RIGHT;
    case VK_DOWN: return K_DOWN;
    default: break;
    }
    if (vk >= VK_F1 && vk < VK_F1 + 12)
        return short(K_F1 + (vk - VK_F1));
    return -1;
}

// The client point of a screen point in win.
PNT ClientPoint(WINDOW win, PNT screen)
{
    PNT p = screen;
    xvt_vobj_translate_points(ScreenWindow(), win, &p, 1);
    return p;
}

void QueueKitEvent(const RawMsg& msg)
{
    if (msg.win == NULL_WIN)
        return;
    const bool shift = IsVirtualKeyDown(VK_SHIFT);
    const bool control = IsVirtualKeyDown(VK_CONTROL);
    switch (msg.kind) {
    case RawKind::KeyDown:
        if (const short code = KitKeyOfVirtual(msg.key); code >= 0)
            InjectChar(msg.win, code, shift, control);
        break;
    case RawKind::Char: InjectChar(msg.win, short(msg.key), shift, control); break;
    case RawKind::MouseMove:
        InjectMouse(msg.win, E_MOUSE_MOVE, ClientPoint(msg.win, msg.screen), MOUSE_BUTTON_PRIMARY, shift, control);
        break;
    case RawKind::LButtonDown:
    case RawKind::LButtonUp:
        InjectMouse(msg.win, msg.kind == RawKind::LButtonDown ? E_MOUSE_DOWN : E_MOUSE_UP,
                    ClientPoint(msg.win, msg.screen), MOUSE_BUTTON_PRIMARY, shift, control);
        break;
    case RawKind::MButtonDown:
    case RawKind::MButtonUp:
        InjectMouse(msg.win, msg.kind == RawKind::MButtonDown ? E_MOUSE_DOWN : E_MOUSE_UP,
                    ClientPoint(msg.win, msg.screen), MOUSE_BUTTON_MIDDLE, shift, control);
        break;
    case RawKind::RButtonDown:
        InjectMouse(msg.win, E_MOUSE_DOWN, ClientPoint(msg.win, msg.screen), MOUSE_BUTTON_SECONDARY, shift,
                    control);
        break;
    case RawKind::Command: {
        EVENT ev = MakeEvent(E_COMMAND);
        ev.v.cmd.tag = short(msg.command);
        InjectEvent(msg.win, ev);
        break;
    }
    default: break;
    }
}

bool ScreenClientRect(const WinObj& w, RCT& out)
{
    PNT corners[2] = {{0, 0}, {w.Height(), w.Width()}};
    xvt_vobj_translate_points(w.handle, ScreenWindow(), corners, 2);
    out = {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    return true;
}

// The shown child of parent that lies on top at the screen point, or none.
WINDOW TopChildAt(WINDOW parent, PNT where)
{
    WINDOW best = NULL_WIN;
    uint64_t bestOrder = 0;
    for (WINDOW child : Children(parent)) {
        const WinObj* w = Find(child);
        RCT r{};
        if (w == nullptr || !w->visible || w->destroying || !ScreenClientRect(*w, r))
            continue;
        if (where.h < r.left || where.h >= r.right || where.v < r.top || where.v >= r.bottom)
            continue;
        if (best == NULL_WIN || w->stackOrder > bestOrder) {
            best = child;
            bestOrder = w->stackOrder;
        }
    }
    return best;
}

} // namespace

int RunNativeHook(RawMsg& msg, long* result)
{
    NoteKeys(msg);
    if (msg.kind == RawKind::LButtonDown || msg.kind == RawKind::LButtonUp)
        SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, msg.kind == RawKind::LButtonDown);
    const auto hook = reinterpret_cast<NATIVE_HOOK>(xvt_vobj_get_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK));
    if (hook == nullptr)
        return 1;
    long scratch = 0;
    return hook(msg, result ? result : &scratch);
}

int InjectRawMsg(RawMsg msg, long* result)
{
    if (msg.kind == RawKind::MouseMove || msg.kind == RawKind::Wheel || msg.kind == RawKind::LButtonDown
        || msg.kind == RawKind::MButtonDown || msg.kind == RawKind::RButtonDown)
        SetPointerScreenPos(msg.screen);
    const int pass = RunNativeHook(msg, result);
    if (pass)
        QueueKitEvent(msg);
    return pass;
}

bool IsVirtualKeyDown(int vk)
{
    // A key whose press the kit saw is held whatever the keyboard says: the
    // typist's keys never reach a backend's keyboard state.
    if (HeldKeys().count(vk) != 0)
        return true;
    if (Hooks().KeyDown != nullptr)
        if (const int down = Hooks().KeyDown(vk); down >= 0)
            return down != 0;
    return false;
}

void ReleaseAllKeys() { HeldKeys().clear(); }

WINDOW WindowAtScreenPoint(PNT where)
{
    if (WINDOW shown = NULL_WIN; Hooks().WindowAt != nullptr && Hooks().WindowAt(where, &shown))
        return shown;
    // As a display shows them: the top-level window on top at the point,
    // and inside it, level by level, the child on top there.
    WINDOW found = NULL_WIN;
    for (WINDOW next = TopChildAt(ScreenWindow(), where); next != NULL_WIN; next = TopChildAt(next, where))
        found = next;
    return found;
}

std::vector<WINDOW> ChildWindows(WINDOW win)
{
    return Children(win);
}

int ControlIdOf(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w ? w->ctlId : 0;
}

bool IsWindowWithin(WINDOW win, WINDOW ancestor)
{
    for (int depth = 0; win != NULL_WIN && depth < 64; ++depth) {
        if (win == ancestor)
            return true;
        const WinObj* w = Find(win);
        if (w == nullptr)
            return false;
        win = w->parent;
    }
    return false;
}

std::vector<RCT> MonitorRects()
{
    std::vector<RCT> rects;
    if (Hooks().Monitors != nullptr)
        rects = Hooks().Monitors();
    if (rects.empty())
        rects.push_back(TheBackend().ScreenRect());
    if (rects.size() > 24)
        rects.resize(24);
    return rects;
}

RCT VirtualScreenRect()
{
    const auto rects = MonitorRects();
    RCT all = rects.front();
    for (const RCT& r : rects) {
        all.top = std::min(all.top, r.top);
        all.left = std::min(all.left, r.left);
        all.bottom = std::max(all.bottom, r.bottom);
        all.right = std::max(all.right, r.right);
    }
    return all;
}

namespace detail {

void SetScreenHooks(const ScreenHooks& hooks) { Hooks() = hooks; }

long BackendMetric(ATTR_NUM attr)
{
    return Hooks().Metric != nullptr ? Hooks().Metric(attr) : -1;
}

} // namespace detail

} // namespace kit
