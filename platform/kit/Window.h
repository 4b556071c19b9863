// Windows as the kit sees them: creation and destruction, rectangles, title,
// visibility, application data, flags, event mask, cursor, and delivering an
// event to a window's handler.
//
// Every window has a client area whose origin is its top-left corner (kit
// coordinates, y down). The outer rectangle is in the parent's coordinates;
// headless, a document window's frame and caption come from the fixed
// metrics (attributes 500, 501, 507).
#pragma once

#include "platform/kit/KitTypes.h"

// Creates a window of `kind` (W_DOC, W_PLAIN, W_NO_BORDER, or the dialog
// kinds WD_MODAL and WD_MODELESS, which hold the controls of a dialog) with
// client rectangle `rct` in the parent's coordinates. Parent NULL_WIN means the task window; the screen window
// (attribute 300), or attribute 10018 set to 1, makes a top-level window.
// The handler gets E_CREATE before this returns. Returns NULL_WIN on error.
WINDOW xvt_win_create(WIN_TYPE kind, const RCT* rct, const char* title, int menu_rid, WINDOW parent,
                      long flags, long mask, EVENT_HANDLER eh, long app_data);
// Destroys the window and its children (E_DESTROY to each, children first).
void xvt_vobj_destroy(WINDOW win);
bool xvt_vobj_is_valid(WINDOW win);
WIN_TYPE xvt_vobj_get_type(WINDOW win);
WINDOW xvt_vobj_get_parent(WINDOW win);

// Delivers `ep` to the window's handler at once (if its mask admits it) and
// returns the handler's result; 0 when the window is gone or masked.
long xvt_win_dispatch_event(WINDOW win, EVENT* ep);
void xvt_win_set_event_mask(WINDOW win, long mask);
long xvt_win_get_event_mask(WINDOW win);
void xvt_win_set_cursor(WINDOW win, int cursor);
int xvt_win_get_cursor(WINDOW win);

RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rct);
RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rct);
// Moves and resizes to client rectangle `rct` in the parent's coordinates;
// a new size sends E_SIZE and repaints.
void xvt_vobj_move(WINDOW win, const RCT* rct);

// Title in a buffer of `size` bytes (cut to fit, always terminated).
char* xvt_vobj_get_title(WINDOW win, char* buf, long size);
void xvt_vobj_set_title(WINDOW win, const char* title);
void xvt_vobj_set_visible(WINDOW win, bool visible);
bool xvt_vobj_is_visible(WINDOW win);
// A disabled control keeps its state but takes no input from the user.
void xvt_vobj_set_enabled(WINDOW win, bool enabled);
bool xvt_vobj_is_enabled(WINDOW win);
long xvt_vobj_get_data(WINDOW win);
// Replaces the application data of a window or control.
void xvt_vobj_set_data(WINDOW win, long data);
// State flags: CTL_FLAG_DISABLED, CTL_FLAG_INVISIBLE.
long xvt_vobj_get_flags(WINDOW win);

namespace kit {
// The most characters a user may type into an edit control (0: no limit).
// Text the program sets is not cut.
void SetEditTextLimit(WINDOW ctl, long limit);
long GetEditTextLimit(WINDOW ctl);
// Static texts and edit fields show their text at the right edge, else at
// the left.
void SetCtlRightAligned(WINDOW ctl, bool right);
bool IsCtlRightAligned(WINDOW ctl);
// Edit fields: what is typed shows as dots, for passwords.
void SetEditMasked(WINDOW ctl, bool masked);
bool IsEditMasked(WINDOW ctl);
// An edit field with a proposal list below it, and that list box: while
// on, the keys Up, Down, Enter and Escape typed into the control go to its
// dialog as E_CHAR (with the kit codes K_UP, K_DOWN, K_ENTER, K_ESC); a
// key the dialog's handler uses (a non-zero result) does not move the
// focus or press the dialog's OK button any more.
void SetProposalKeys(WINDOW ctl, bool on);
bool HasProposalKeys(WINDOW ctl);
// A static text's tabs stop every `pos` layout pixels (0: the default).
void SetCtlTabStop(WINDOW ctl, int pos);
int CtlTabStop(WINDOW ctl);
// The opacity of a top-level window, 0 (transparent) to 1 (opaque); a
// screen without a compositor shows it opaque (the trace file says so).
void SetWindowOpacity(WINDOW win, double opacity);
double GetWindowOpacity(WINDOW win);
} // namespace kit
