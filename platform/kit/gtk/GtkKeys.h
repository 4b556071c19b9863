// GDK key values to the kit's key codes.
#pragma once

namespace kit::detail {

// The kit key code (or Windows-1252 character) of a GDK key value; -1 for
// keys the kit does not report (modifiers, characters outside Windows-1252).
int KitKeyCode(unsigned keyval, bool shift, bool control);

} // namespace kit::detail
