// The saved views as items of a pop-up menu (the map window's context
// menu): one item per view with command number KYXVIEW_MENU_FIRST + i and
// the view's name as its text.
#pragma once

#include "platform/kit/Menu.h"

// Command number of the menu item of saved view 0; views follow in order.
inline constexpr int KYXVIEW_MENU_FIRST = 10001;
// At most this many views get an item (the hundred item numbers of the
// menu less two).
inline constexpr int KYXVIEW_MENU_MAX = 98;

// Appends an item for each saved view of gKyxView (at most
// KYXVIEW_MENU_MAX); the number of items appended.
int AddKyxViewMenuItems(MENU_ITEM*& items);
// The saved view of menu command `tag` (its index), or -1 when the tag is
// no view item.
int KyxViewOfMenuTag(int tag);
// Goes to saved view i as chosen from the menu. Going to a saved view
// (its section, its stored configuration) is not built yet: the call is
// traced and gives -1; a view number outside the list gives -1 as well.
int ApplyKyxViewByMenu(int i);
