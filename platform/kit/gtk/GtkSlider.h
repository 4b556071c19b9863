// Slider controls (WC_SLIDER) of drawing windows on GTK: a vertical
// GtkScale that shows the kit's range and position and hands what the user
// does to the kit's slider model, with a small pop-up window for the tip.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

// The widget to place over the parent's area (an event box holding the
// scale); the kit's changes of the slider show on it from now on.
GtkWidget* MakeSliderControl(WINDOW ctl);

} // namespace kit::detail
