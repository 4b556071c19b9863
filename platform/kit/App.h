// The kit's application: creation and the event loop, the attribute store
// by number, and the hand-over of work from other threads to the GUI thread.
//
// Headless (the default): xvt_app_create sends E_CREATE to the task window,
// runs the queued events and returns when the queue is empty (or the
// application was destroyed), leaving the application alive for the caller
// that drives it (a test, a batch run) until xvt_app_destroy.
// GTK (kit::UseGtkBackend from zlx_kit_gtk): xvt_app_create runs the main
// loop until xvt_app_destroy.
#pragma once

#include "platform/kit/KitTypes.h"

#include <functional>

// Creates the screen and task windows and runs the application (see above).
// Returns false when an application is already running.
bool xvt_app_create(int argc, char** argv, unsigned long flags, EVENT_HANDLER task_eh,
                    const XVT_CONFIG* config);
// Ends the application: every window gets E_DESTROY (children first), timers
// stop, the loop ends. Safe to call from inside a handler.
void xvt_app_destroy();
// The answer to a quit query (E_QUIT with its query flag set): the program
// may end, so the task window gets E_QUIT without the query flag.
void xvt_app_allow_quit();
// Runs the events queued so far (and those they queue) and returns. May be
// called from inside a handler.
void xvt_app_process_pending_events();

// Sounds the computer's beep; headless, the beep is only counted.
void xvt_scr_beep();

// Attributes by number, global (NULL_WIN) or per window. Unknown ones read 0.
long xvt_vobj_get_attr(WINDOW win, ATTR_NUM attr);
void xvt_vobj_set_attr(WINDOW win, ATTR_NUM attr, long value);

namespace kit {

// Watchers see every event delivered to a window's handler, before the
// handler does (the hint windows follow the mouse this way). Gives the
// watcher's id.
int AddEventWatcher(std::function<void(WINDOW win, const EVENT& ev)> watcher);
void RemoveEventWatcher(int id);

// The beeps sounded since the program started.
int BeepCount();
// True while an application created by xvt_app_create is alive.
bool IsAppRunning();
// True on the thread that created the application (the GUI thread).
bool IsGuiThread();
// Runs `job` on the GUI thread with the next round of events. Callable from
// any thread; the only kit call a worker may make besides the question seam.
void PostToGuiThread(std::function<void()> job);
// Whether user input waits in the queue: a key, a mouse button going down
// or up, a menu command or a click on a dialog control.
bool InputPending();
// Runs the queued items of `win` and its controls (and all paints and
// jobs); other windows' input is dropped, their other events kept.
void ProcessPendingEventsOf(WINDOW win);
// Drops the queued keys, mouse buttons, moves and commands unhandled; other
// events stay queued.
void FlushInputEvents();

} // namespace kit
