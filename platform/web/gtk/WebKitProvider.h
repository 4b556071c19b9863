// The WebKitGTK engine behind the browser host: a web view in an offscreen
// GTK window, never shown on the screen. It needs GTK started (the kit's
// GTK backend) and a display.
#pragma once

namespace web {

// Registers WebKitGTK as the engine of every browser made from now on;
// false (nothing registered) when the program was built without it or GTK
// has not been started.
bool UseWebKitProvider();

} // namespace web
