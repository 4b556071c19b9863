// Scroll bars: the horizontal and vertical bar of a window (created with
// WSF_HSCROLL or WSF_VSCROLL, or the native style options) and the
// scroll-bar controls (WC_HSCROLL, WC_VSCROLL). Each bar holds a range, a
// proportion (the thumb size; 0 when the bar shows no thumb size) and a
// position kept inside the range less the proportion. The program sets
// and reads them; what the user does with a bar reaches the program as
// E_HSCROLL or E_VSCROLL of the window (a scroll code and the position),
// or as E_CONTROL of the control's parent with the control's id.
#pragma once

#include "platform/kit/KitTypes.h"

// Which bar: a window's own horizontal or vertical bar, or the scroll-bar
// control itself.
enum SCROLL_TYPE { HSCROLL = 0, VSCROLL = 1, HVSCROLL = 2 };

// Every setter returns false (and changes nothing) when the window is not
// valid or has no bar of that type: a window without the bar's flag or
// style, or for HVSCROLL a window that is no scroll-bar control. A range
// whose maximum lies below its minimum is refused too.
bool xvt_sbar_set_range(WINDOW win, SCROLL_TYPE type, int min, int max);
bool xvt_sbar_set_proportion(WINDOW win, SCROLL_TYPE type, int proportion);
bool xvt_sbar_set_pos(WINDOW win, SCROLL_TYPE type, int pos);
// The readers give 0 (and min = max = 0) for a bar that does not exist.
void xvt_sbar_get_range(WINDOW win, SCROLL_TYPE type, int* min, int* max);
int xvt_sbar_get_proportion(WINDOW win, SCROLL_TYPE type);
int xvt_sbar_get_pos(WINDOW win, SCROLL_TYPE type);

namespace kit {

// Queues what a user's action on a bar sends: E_HSCROLL or E_VSCROLL to
// the window for its own bars, E_CONTROL to the parent for a scroll-bar
// control. `what` is a scroll code (SC_LINE_UP .. SC_THUMBTRACK). False
// when the bar does not exist.
bool InjectScroll(WINDOW win, SCROLL_TYPE type, short what, short pos);

namespace detail {
// What a backend with real bars does when the program changes a bar.
struct ScrollBarHooks {
    void (*Changed)(WINDOW win, SCROLL_TYPE type) = nullptr;
};
void SetScrollBarHooks(const ScrollBarHooks& hooks);
// Whether the window has the bar (the test of the setters).
bool HasScrollBar(WINDOW win, SCROLL_TYPE type);
} // namespace detail

} // namespace kit
