// The pop-up menu of the saved views and the map scales: one item per
// saved view (command KYXVIEW_MENU_FIRST + i, the view's name), the
// recent-view commands and the scale items (the listed scales, checked
// at the current scale, and an item to zoom to any other scale).
#pragma once

#include "platform/kit/Menu.h"

#include <iterator>
#include <vector>

// Command number of the menu item of saved view 0; views follow in order.
inline constexpr int KYXVIEW_MENU_FIRST = 10001;
// At most this many views get an item (the hundred item numbers of the
// menu less two).
inline constexpr int KYXVIEW_MENU_MAX = 98;
// Command numbers of the scale items: the listed scales from
// SCALE_MENU_FIRST on, then the item of another scale.
inline constexpr int SCALE_MENU_FIRST = 10101;
// The listed scales.
inline constexpr int kListedScales[] = {100000, 50000, 25000, 10000, 5000, 4000, 1000, 500, 250};
inline constexpr int SCALE_MENU_COUNT = int(std::size(kListedScales));
inline constexpr int SCALE_MENU_OTHER = SCALE_MENU_FIRST + SCALE_MENU_COUNT;

// Appends an item for each saved view of gKyxView (at most
// KYXVIEW_MENU_MAX); the number of items appended.
int AddKyxViewMenuItems(MENU_ITEM*& items);
// The saved view of menu command `tag` (its index), or -1 when the tag is
// no view item.
int KyxViewOfMenuTag(int tag);
// Goes to saved view i as chosen from the menu; -1 for a view number
// outside the list, else 0.
int ApplyKyxViewByMenu(int i);

// The whole menu: the views, a separator when there are any, the
// recent-view commands 20413 and 20414 and the scale items. Free it with
// xvt_res_free_menu_tree.
MENU_ITEM* BuildViewMenu();
// Runs a command of the menu: 1 when tag was one of its items.
int RunViewMenuCommand(int tag);
// Fills the texts of the scale items ("1:" and the grouped scale; the
// other-scale item's text 3132) once.
void BuildScaleMenu();
// The text of scale item i (SCALE_MENU_COUNT: the other-scale item).
const char* ScaleMenuText(int i);
// 1 when the current scale, rounded, is listed scale i.
int IsCurrentScale(int i);
// Zooms to listed scale i, or asks for another scale (text 3133) and zooms
// to it when it is positive.
void ZoomToListedScale(int i);
void ZoomToOtherScale(int unused);
