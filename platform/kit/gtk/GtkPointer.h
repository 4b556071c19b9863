// The mouse pointer on GTK: where it is on the screen, and hiding it over
// the window where it rests.
#pragma once

namespace kit::detail {

// Lets the kit ask GTK about the pointer.
void InstallGtkPointer();

} // namespace kit::detail
