// Where the mouse pointer is on the screen. A GUI backend asks the
// windowing system; headless the pointer stands where a test put it, and
// nowhere until then.
#pragma once

#include "platform/kit/KitTypes.h"

namespace kit {

// The pointer in screen pixels; false when its place is not known.
bool GetPointerScreenPos(PNT* where);
// Headless: puts the pointer at `where` (screen pixels).
void SetPointerScreenPos(PNT where);
// Hides the pointer over the window where it rests, or shows it again;
// hiding twice needs one showing only.
void ShowPointer(bool show);
// False while the pointer is hidden.
bool IsPointerShown();

namespace detail {
// A backend that knows the pointer answers here.
struct PointerHooks {
    bool (*Get)(PNT* where) = nullptr;
    void (*Show)(bool show) = nullptr;
};
void SetPointerHooks(const PointerHooks& hooks);
} // namespace detail

} // namespace kit
