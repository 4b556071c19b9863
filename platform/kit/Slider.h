// Slider controls (WC_SLIDER): a thumb on a track between a lowest and a
// highest position, moved by the user one line, one page, to a place, or
// to either end. The kit keeps the range, the position and the page size;
// headless in memory only, while the GTK backend shows the control as a
// GtkScale beside the program's drawing and reports what the user does
// with it, as a test does headless with SliderAction and SliderRelease.
//
// A movement reaches the program as the raw message RawKind::VScroll of
// the pre-dispatch hook (attribute 703): win the control's parent window,
// key the slider code below, delta the new position, command the
// control's id. The end of a drag (the slider gave up the mouse) reaches
// the program through the control's notification callback with the code
// SLIDER_RELEASED_CAPTURE.
//
// A slider may show a small tip window beside its thumb (the scale being
// chosen, say); the program sets its text and closes it.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>

namespace kit {

// Slider codes, as the native track bar numbers them.
inline constexpr int SLIDER_LINE_UP = 0;
inline constexpr int SLIDER_LINE_DOWN = 1;
inline constexpr int SLIDER_PAGE_UP = 2;
inline constexpr int SLIDER_PAGE_DOWN = 3;
inline constexpr int SLIDER_THUMB_POSITION = 4;
inline constexpr int SLIDER_THUMB_TRACK = 5;
inline constexpr int SLIDER_TOP = 6;
inline constexpr int SLIDER_BOTTOM = 7;
inline constexpr int SLIDER_END_TRACK = 8;

// The notification of a slider that gave up the mouse capture.
inline constexpr int SLIDER_RELEASED_CAPTURE = -16;

// Called with the control and the notification code.
using SLIDER_NOTIFY = void (*)(WINDOW slider, int code);

// Every setter returns false, and changes nothing, when `ctl` is not a
// live slider; a range whose maximum lies below its minimum and a page
// size below 1 are refused too. The position is kept inside the range.
bool SliderSetRange(WINDOW ctl, int min, int max);
bool SliderSetPos(WINDOW ctl, int pos);
bool SliderSetPageSize(WINDOW ctl, int page);
bool SliderSetNotify(WINDOW ctl, SLIDER_NOTIFY notify);
// The readers give 0 for a control that is no slider.
void SliderGetRange(WINDOW ctl, int* min, int* max);
int SliderGetPos(WINDOW ctl);
int SliderGetPageSize(WINDOW ctl);

// What the user does: a slider code moves the thumb (a line is 1, a page
// the page size; THUMB_POSITION and THUMB_TRACK go to `pos`; TOP and
// BOTTOM to the ends; END_TRACK keeps it), then the raw message goes to
// the hook with the new position. The hook's answer (1: not consumed);
// -1 when `ctl` is no slider or the code is unknown.
int SliderAction(WINDOW ctl, int code, int pos = 0);
// The user lets go of the slider: END_TRACK goes to the hook, then the
// control's notification SLIDER_RELEASED_CAPTURE. False when `ctl` is no
// slider.
bool SliderRelease(WINDOW ctl);

// The tip window beside the thumb: shown with a text (Windows-1252), and
// closed. The readers tell what is shown (tests).
bool SliderShowTip(WINDOW ctl, const char* text);
void SliderCloseTip(WINDOW ctl);
bool SliderTipShown(WINDOW ctl);
std::string SliderTipText(WINDOW ctl);

namespace detail {
// What a backend with real sliders does when the program changes one.
struct SliderHooks {
    void (*Changed)(WINDOW ctl) = nullptr;
    void (*TipChanged)(WINDOW ctl) = nullptr;
};
void SetSliderHooks(const SliderHooks& hooks);
} // namespace detail

} // namespace kit
