// Controls of dialogs: creating a control by id inside a dialog, check
// boxes, list boxes, the keyboard focus and the selected part of an edit
// control's text. The text of a control is its title (xvt_vobj_set_title,
// xvt_vobj_get_title). The state lives in the kit; headless in memory
// only, while the GTK backend shows the controls of dialogs (windows of kind
// WD_MODAL or WD_MODELESS) as widgets that follow that state and report
// what the user does with E_CONTROL, as a test does headless.
#pragma once

#include "platform/kit/KitTypes.h"

// Creates control ctl_id of kind `type` (WC_PUSHBUTTON .. WC_SLIDER) in
// `parent` with client rectangle `rct` and text `title`. NULL_WIN when the
// parent is not valid, the id is not positive or already used there, or
// the kind is not a control kind.
WINDOW xvt_ctl_create(WIN_TYPE type, const RCT* rct, const char* title, WINDOW parent, long flags, int ctl_id);

// Check boxes and radio buttons: the checked state (false for a control
// that is gone).
void xvt_ctl_set_checked(WINDOW ctl, bool checked);
bool xvt_ctl_is_checked(WINDOW ctl);
// Checks radio button `ctl` and clears the other `count` buttons of its
// group `group` (which may hold `ctl` itself).
void xvt_ctl_check_radio_button(WINDOW ctl, const WINDOW* group, int count);

// List boxes, drop-down lists and combo boxes (WC_LBOX, WC_LISTBUTTON,
// WC_LISTEDIT). Lines count from 0; at most one line is selected, except
// in a list box made a multi-selection list (kit::SetListMultiSel), where
// selecting a line leaves the others selected. The text of a combo box is
// its title.
// Inserts `text` before line `index`, at the end for -1 or an index beyond
// the last line; false when the control is not a list box.
bool xvt_list_add(WINDOW ctl, int index, const char* text);
void xvt_list_clear(WINDOW ctl);
int xvt_list_count_all(WINDOW ctl);
// The (first) selected line, -1 when none is (or the control is no list box).
int xvt_list_get_sel_index(WINDOW ctl);
// Selects line `index` (select true) or clears its selection; an index
// outside the lines changes nothing.
void xvt_list_set_sel(WINDOW ctl, int index, bool select);
// The text of line `index` in a buffer of `size` bytes (cut to fit, always
// terminated); null when there is no such line.
char* xvt_list_get_elt(WINDOW ctl, int index, char* buf, long size);

// The keyboard focus: the control that has it, NULL_WIN when none does.
void xvt_scr_set_focus_vobj(WINDOW ctl);
WINDOW xvt_scr_get_focus_vobj();
// Selects characters first .. last - 1 of an edit control's text.
void xvt_ctl_set_text_sel(WINDOW ctl, int first, int last);

namespace kit {
// Opens (true) or closes the drop-down part of a combo box or drop-down
// list, and whether it is open.
void ShowDropDown(WINDOW ctl, bool open);
bool IsDropDownShown(WINDOW ctl);
// The selected part of an edit control's text; false when none was set.
bool GetTextSel(WINDOW ctl, int* first, int* last);
// The number of modal runs under way: dialogs run by RunModalDialog,
// questions and the native file, colour, font and print dialogs. Under a
// GUI backend a modal run is a nested main loop in which timers and posted
// work still run; they ask here before they start work of their own.
int ModalDepth();
// Counts one modal run for its lifetime.
class ModalRun {
public:
    ModalRun();
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;
};
// Runs the modal dialog `win` (kind WD_MODAL) until it is destroyed (its handler destroys
// it when the user closes it). Under a GUI backend this is a loop of its
// own; headless it returns at once, the dialog still open for the test or
// the unattended rule to answer.
void RunModalDialog(WINDOW win);
// Tells the program's hook once that the modal dialog `win` waits for
// input, as a GUI backend does when the dialog's window is shown and each
// time its loop runs dry; true when the hook played input into it (the
// dialog will wait again once that input is handled).
bool AnnounceModalIdle(WINDOW win);
// The number of the template a dialog was made from (0 when none is known).
void SetDialogResNo(WINDOW win, int resNo);
int DialogResNo(WINDOW win);
// Makes a list box a multi-selection list (or a single-selection one
// again, keeping only its first selected line), and whether it is one.
void SetListMultiSel(WINDOW ctl, bool multi);
bool IsListMultiSel(WINDOW ctl);
// The number of selected lines, and whether line `index` is selected.
int ListSelCount(WINDOW ctl);
bool IsListLineSelected(WINDOW ctl, int index);
// Sets the handler of a window, so that a window made without one (a
// dialog whose controls are added before it hears E_CREATE) gets its
// events from then on.
void SetEventHandler(WINDOW win, EVENT_HANDLER eh);
} // namespace kit
