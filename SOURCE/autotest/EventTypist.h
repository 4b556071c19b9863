// The event typist: plays recorded dialog events into the dialog that
// waits for input, and the key-pressing primitive of the navigation types
// that the tests also use directly.
#pragma once

#include "SOURCE/autotest/DlgEvents.h"
#include "platform/kit/KitTypes.h"

class CDlgEventTypist {
public:
    // Plays the one event. The window is the one the idle notification
    // named; the keys go to the focus and the OK command to the active
    // window at the time of playing.
    void Type(const CDlgEvent& event, WINDOW win);
};

// Presses and releases the key of a navigation type: 0, or -1 after an
// internal error for a type without a key.
int PressNavKey(int typ);
// PressNavKey with Ctrl held (modifier 23) or none (0); -1 for any other
// modifier.
int PressNavKeyEx(int typ, int modifier);
// The idle notification of a modal dialog while the tests run: plays the
// queued TYPE_CHARS events at the front with the first event after them.
// 0 when no test runs or there is no queue, else 1.
int PlayDialogEvents(WINDOW win, int msg, long wParam, long lParam);
