// The pictures beside menu entries: a picture of the check-mark cell's
// size per bundle bitmap, made on first use and kept until the program
// ends, given to the entries of a popup as it opens.
#pragma once

#include "platform/kit/Menu.h"

#include <cstddef>
#include <memory>

namespace kit {
struct Picture;
}

// The first command number of the dynamic entries of the ninth popup (the
// display styles) and how many there are at most.
inline constexpr int MENU_FIRST_DYNAMIC_ITEM = 28501;
inline constexpr int MENU_DYNAMIC_ITEMS = 64;

// A picture of the menu's check-mark size filled with the menu colour, the
// bundle's bitmap `bitmapNo` centred in it with white left out.
std::shared_ptr<const kit::Picture> MakeMenuCheckBitmap(int bitmapNo);
// Gives every entry of the popup its two pictures (unchecked, checked) by
// its command number; null stands for the ninth popup of the task
// window's menu bar. Entries of other numbers keep theirs.
void SetMenuItemIcons(HMENU menu);
// How many menu pictures were made since the start (or the last release).
size_t MenuIconsMade();
// Releases the cached pictures (at exit; tests put the cache back).
void ReleaseMenuIcons();
