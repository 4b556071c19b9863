// The program's main dispatch: the task window's events, the shared
// handling of create, command and key events, the main graphic window's
// events, the menu command dispatcher with its busy rule, and the task
// window's title. Everything here runs on the interface thread.
#pragma once

#include "platform/kit/KitTypes.h"

#include <exception>
#include <string>

// Set when the kit delivered a quit event that is no query: the end then
// asks no question.
extern int gQuitRequested;
// While non-zero every menu command is dropped without a trace line (the
// watch-folder processing holds it for one run).
extern int gMenuCommandLock;
// Phase of the blinking styles (0 or 1).
extern int gBlinkPhase;
// Shift and control flags of the command or key being executed; 0 outside.
extern int gMenuShift;
extern int gMenuControl;
// The last key handed to a selected drawing object.
extern int gLastObjKey;

// The task window's event handler: create, size, close, quit, focus and
// timer events are taken here, every other event goes to the frontmost sub
// window or to AllWinEvents. Exceptions of the handling are reported and
// the program goes on. Always 0.
long TaskWinEventHandler(WINDOW win, EVENT* ev);
// Trace line before (entering 1) and after (0) a task-window event.
void LogTaskWinEvent(WINDOW win, const EVENT* ev, int entering);
// The trace name of an event type: the 27 names, each blank-padded to 13
// characters ("E_MOUSE_SCROLL" and "E_USER+1/E_CXO" fill 14); types above
// 25 get the name of type 25.
const char* TaskWinEventName(int type);
// The text of a caught exception as the event handlers report it, cut to
// 259 characters: a C string unchanged, "BadCast, %s", "bad_alloc, %s" or
// "Exception, %s".
std::string CaughtExceptionText(std::exception_ptr caught);

// Shared handling of create, command and key events of the task window and
// of sub windows that pass them on. Nothing while the program is busy.
long AllWinEvents(WINDOW win, EVENT* ev);
// The events of the main graphic window: repaint, mouse to the current
// mode, scrolling.
long GrafWinEvents(WINDOW win, EVENT* ev);

// True for a command event whose command always goes to AllWinEvents, never
// to the frontmost sub window.
bool IsTaskWinCommand(const EVENT* ev);
// A command event: runs the command unless the program is busy.
void OnMenuCommand(WINDOW win, EVENT* ev);
// Runs the menu command by number, timed and traced; -9999 runs without
// becoming the running command.
void DoMenuCommand(int command);
// True while the program takes no user commands.
bool IsApplBusy();

// Runs a task-window timer tick through the timers in their order.
void TaskWinTimer(long TimerId);
// The blink timer's step: redraws the network in the next blink phase
// when a style blinks, the screen is the output, no preview is shown and
// no network work runs.
void BlinkStep();
// Draws one blink phase with drawAll (phase 1 or 2 from gBlinkPhase), the
// background fill of value texts off meanwhile; inverts gBlinkPhase. The
// fill option and BlinkDrawing are restored also when drawAll throws.
void DrawBlinkPhase(void (*drawAll)(int phase));

// The keyboard dispatch of an E_CHAR event. False when the key went to the
// table editor or was a zoom or pan key: AllWinEvents then ends without its
// closing trace line.
bool KeyDispatch(WINDOW win, EVENT* ev);

// Composes and sets the task window's title (at most 512 characters); the
// composed title is also returned. Empty when a network is open without a
// valid name (the title is then left as it was).
std::string SetTaskWinTitleText();
