// Menus of the kit: a window's menu bar as a tree of items, installed as a
// copy and read back as a copy, item updates by tag, popups at the mouse
// whose choice comes back later as E_COMMAND, and a callback that hears
// which item is highlighted (for the status text). Headless, the tree is a
// model that tests read and choose from (kit::ChooseMenuItem); the GTK
// backend shows it as a GtkMenuBar.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <memory>

// A popup menu as the native menu calls address it: a popup of a window's
// menu bar, or a context popup while the hook hears that it opens
// (RawKind::InitMenuPopup). A handle stays valid until the window's menu
// tree is replaced (xvt_menu_set_tree) or the context popup has closed.
struct NativeMenuObj;
using HMENU = NativeMenuObj*;

// Item flags.
inline constexpr unsigned short MENU_FLAG_ENABLED = 1u << 0;
inline constexpr unsigned short MENU_FLAG_CHECKED = 1u << 1;
inline constexpr unsigned short MENU_FLAG_CHECKABLE = 1u << 2;
inline constexpr unsigned short MENU_FLAG_SEPARATOR = 1u << 3;
// The tag of separator items in popups.
inline constexpr short MENU_TAG_SEPARATOR = 1;

// One menu item. An array of items ends with an item whose tag is 0; the
// text and the child array are kit-allocated (xvt_mem_zalloc,
// xvt_mem_strdup) and freed by xvt_res_free_menu_tree.
struct MENU_ITEM {
    short tag;
    char* text;      // Windows-1252, without '~'
    short mkey;      // mnemonic character, 0 = none
    unsigned short flags;
    MENU_ITEM* child;
};

// A zeroed block of `size` bytes, or null; freed with xvt_mem_free.
void* xvt_mem_zalloc(size_t size);
void xvt_mem_free(void* block);
// A kit-allocated copy of `text` (null for null).
char* xvt_mem_strdup(const char* text);

// A copy of the window's menu tree (free it with xvt_res_free_menu_tree),
// or null when the window has none or is not valid.
MENU_ITEM* xvt_menu_get_tree(WINDOW win);
// Installs a copy of `tree` as the window's menu bar (null removes it).
void xvt_menu_set_tree(WINDOW win, const MENU_ITEM* tree);
// Frees an item array with its texts and children.
void xvt_res_free_menu_tree(MENU_ITEM* tree);

// Item updates by tag, anywhere in the window's tree (every item with that
// tag). Nothing happens when no item has it.
void xvt_menu_set_item_title(WINDOW win, int tag, const char* title);
void xvt_menu_set_item_enabled(WINDOW win, int tag, bool enabled);
void xvt_menu_set_item_checked(WINDOW win, int tag, bool checked);

// Shows `items` as a popup menu of the window at `where` (client pixels).
// The choice arrives later as E_COMMAND with the item's tag; nothing
// arrives when the popup is dismissed. The kit keeps its own copy.
void xvt_menu_popup(const MENU_ITEM* items, WINDOW win, PNT where);

// Called with the window and the tag of the item the user highlights
// (0 when the menu closes). One callback; null removes it.
using MENU_HIGHLIGHT_HANDLER = void (*)(WINDOW win, int tag);
void xvt_menu_set_highlight_handler(MENU_HIGHLIGHT_HANDLER handler);

namespace kit {

// The item with that tag in an item array and its children (depth first),
// or null.
const MENU_ITEM* FindMenuItemIn(const MENU_ITEM* items, int tag);
// Chooses an item of the window's menu bar as the user would: an enabled
// item without children that is not a separator, whose popups are all
// enabled, queues E_COMMAND with its tag (after highlighting it). False
// when there is no such item.
bool ChooseMenuItem(WINDOW win, int tag, bool shift = false, bool control = false);
// The pending headless popup: a copy of its items (free it with
// xvt_res_free_menu_tree) and its window and place; null when none.
MENU_ITEM* PendingPopupMenu(WINDOW* win = nullptr, PNT* where = nullptr);
// Answers the pending popup with an item's tag (0 dismisses it): an
// enabled item queues E_COMMAND. False when none is pending or the tag is
// not a choosable item of it.
bool AnswerPopupMenu(int tag);
// Tells the highlight callback that the window's item is highlighted
// (the backends call it; tests inject it).
void HighlightMenuItem(WINDOW win, int tag);

struct Picture;

// The popup at `index` of the window's menu bar; null when there is none.
HMENU GetMenuPopup(WINDOW win, int index);
// The number of items of the popup; -1 for null.
int GetMenuItemCount(HMENU menu);
// The tag of the item at `pos`: 0 for a separator, -1 for an item that
// opens a popup of its own and for a position outside the popup.
int GetMenuItemId(HMENU menu, int pos);
// The pictures shown beside the item at `pos` instead of the check mark:
// `unchecked` while the item is not checked, `checked` while it is; null
// shows nothing in that state, both null the usual check mark. The menu
// shares the pictures. False for a position outside the popup.
bool SetMenuItemBitmaps(HMENU menu, int pos, std::shared_ptr<const Picture> unchecked,
                        std::shared_ptr<const Picture> checked);
// The picture of the item at `pos` for the state; null when none.
std::shared_ptr<const Picture> GetMenuItemBitmap(HMENU menu, int pos, bool checked);
// The width and height of the check-mark cell of menu items (pixels), and
// the menu's background colour.
int MenuCheckSize();
COLOR MenuBackColor();

} // namespace kit
