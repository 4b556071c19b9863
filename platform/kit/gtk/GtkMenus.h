// GTK menus of the kit: a window's menu tree as a GtkMenuBar and popups at
// the mouse as a GtkMenu. Choosing an item queues E_COMMAND with its tag to
// the window; highlighting one tells the kit's highlight callback. Checkable
// items show the program's check state only: GTK's own toggling on
// activation is undone, the program sets the mark after the command.
#pragma once

#include "platform/kit/Core.h"

#include <gtk/gtk.h>

#include <map>
#include <vector>

namespace kit::detail {

// The menu bar of a window and its items by tag.
struct GtkMenuBarState {
    GtkWidget* bar = nullptr;
    std::multimap<int, GtkWidget*> items;
};

// Replaces the bar in `box` (packed first) by one built from the window's
// tree; an empty tree leaves no bar.
void ShowMenuBar(WinObj& w, GtkWidget* box, GtkMenuBarState& state);
// Shows an item's title, enabled and checked state.
void ShowMenuItem(const GtkMenuBarState& state, const MenuNode& node);
// Pops up `items` at `where` (client pixels) of `widget` and returns when
// the menu has closed, the chosen item's E_COMMAND posted; the menu frees
// itself afterwards. False when the widget is not on the screen.
bool PopupMenuAt(WINDOW win, GtkWidget* widget, const std::vector<MenuNode>& items, PNT where);

} // namespace kit::detail
