// Context menus: item arrays built entry by entry from the menu tables or
// the task window's menu, shown at the mouse; the chosen command comes back
// as E_COMMAND. Also the sorting of a table's entries by title.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/App.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

WINDOW TaskWin() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }

size_t ItemCount(const MENU_ITEM* items)
{
    size_t n = 0;
    while (items && items[n].tag != 0)
        ++n;
    return n;
}

// Grows the array by one (a zeroed item) and gives the new item, or null.
MENU_ITEM* Grow(MENU_ITEM*& items)
{
    const size_t n = ItemCount(items);
    auto* grown = static_cast<MENU_ITEM*>(xvt_mem_zalloc((n + 2) * sizeof(MENU_ITEM)));
    if (!grown)
        return nullptr;
    if (items)
        std::memcpy(grown, items, n * sizeof(MENU_ITEM));
    xvt_mem_free(items);
    items = grown;
    return &items[n];
}

int Append(MENU_ITEM*& items, const MENU_ITEM& item, const char* text)
{
    if (item.tag > MENU_TAG_SEPARATOR && IsMenuItemHiddenForUser(item.tag))
        return -1;
    MENU_ITEM* slot = Grow(items);
    if (!slot)
        return -1;
    *slot = item;
    slot->text = xvt_mem_strdup(text ? text : "");
    slot->child = nullptr;
    if (item.flags & MENU_FLAG_SEPARATOR)
        slot->tag = MENU_TAG_SEPARATOR;
    return 0;
}

void CutAtTab(char* text)
{
    if (text)
        if (char* tab = std::strchr(text, '\t'))
            *tab = 0;
}

// The item of a command among the second-level items of a kit tree.
const MENU_ITEM* FindSecondLevel(const MENU_ITEM* tree, int id)
{
    for (const MENU_ITEM* popup = tree; popup && popup->tag != 0; ++popup)
        if (const MENU_ITEM* found = kit::FindMenuItemIn(popup->child, id))
            return found;
    return nullptr;
}

MenuItemDef* FindInStaticTables(int id)
{
    for (const MenuPopup& popup : gMenuPopups) {
        if (!popup.Items)
            break;
        for (MenuItemDef* e = popup.Items; MenuItemNotEnd(e); ++e)
            if (e->Id == id)
                return e;
    }
    return nullptr;
}

// The entry converted for a popup, its state as now; the text is the
// title without '~'.
MENU_ITEM ConvertForPopup(const MenuItemDef& entry)
{
    MENU_ITEM item{};
    item.tag = static_cast<short>(entry.Id);
    item.mkey = static_cast<short>(entry.Mnemonic);
    item.flags = MenuEntryFlags(entry, IsMenuSeparator(entry));
    return item;
}

std::string PopupTitle(const MenuItemDef& entry)
{
    std::string title = MenuItemTitle(entry);
    std::erase(title, '~');
    return title;
}

int32_t Clamp(long value, bool sixteenBit)
{
    const long lo = sixteenBit ? -32768 : INT32_MIN;
    const long hi = sixteenBit ? 32767 : INT32_MAX;
    return static_cast<int32_t>(std::clamp(value, lo, hi));
}

} // namespace

int PopupMenuAddItem(MENU_ITEM*& items, const MenuItemDef* entry)
{
    if (!entry) {
        MENU_ITEM separator{};
        separator.tag = MENU_TAG_SEPARATOR;
        separator.flags = MENU_FLAG_SEPARATOR;
        return Append(items, separator, "");
    }
    return Append(items, ConvertForPopup(*entry), PopupTitle(*entry).c_str());
}

int PopupMenuAddCommand(MENU_ITEM*& items, int id)
{
    if (MENU_ITEM* tree = xvt_menu_get_tree(TaskWin())) {
        int result = 1;
        if (const MENU_ITEM* found = FindSecondLevel(tree, id))
            result = Append(items, *found, found->text);
        xvt_res_free_menu_tree(tree);
        if (result != 1)
            return result;
    } else {
        xvt_dm_post_error("Men\xfc konnte nicht aufgebaut werden");
    }
    if (const MenuItemDef* entry = FindInStaticTables(id))
        return PopupMenuAddItem(items, entry);
    AssertFailed("Menuitem not found", __FILE__, __LINE__);
    return -1;
}

int PopupMenuAddTable(MENU_ITEM*& items, MenuItemDef* table)
{
    int added = 0;
    for (MenuItemDef* e = table; e && MenuItemNotEnd(e); ++e)
        if (!(e->HidePred && e->HidePred(e->Arg)) && PopupMenuAddItem(items, e) == 0)
            ++added;
    return added > 0 ? 0 : -1;
}

int PopupMenuAddSubMenu(MENU_ITEM*& items, int tag, const char* text, MENU_ITEM* children)
{
    for (MENU_ITEM* child = children; child && child->tag != 0; ++child)
        CutAtTab(child->text);
    MENU_ITEM* slot = Grow(items);
    if (!slot) {
        xvt_res_free_menu_tree(children);
        return -1;
    }
    slot->tag = static_cast<short>(tag);
    slot->text = xvt_mem_strdup(text ? text : "");
    slot->flags = MENU_FLAG_ENABLED;
    slot->child = children;
    return 0;
}

void PopupMenuAtMouse(WINDOW win, const EVENT* ev, MENU_ITEM* items)
{
    const bool screen = gModes.OutDev == 1 && !gExport;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    const long gssHeight = client.bottom - client.top;
    PNT where{};
    where.h = Clamp(ev->v.mouse.where.h, screen);
    where.v = Clamp(gssHeight - ev->v.mouse.where.v, screen);
    // A dialog the chosen command opens appears near the click.
    SetDlgPosFromEvent(win, ev);
    for (MENU_ITEM* item = items; item && item->tag != 0; ++item)
        CutAtTab(item->text);
    xvt_menu_popup(items, win, where);
    xvt_res_free_menu_tree(items);
    xvt_app_process_pending_events();
    SetDlgPosFromEvent(win, nullptr);
}

int PopupMenuSetText(MENU_ITEM* items, int tag, const char* text)
{
    for (MENU_ITEM* item = items; item && item->tag != 0; ++item) {
        if (item->tag == tag) {
            xvt_mem_free(item->text);
            item->text = xvt_mem_strdup(text ? text : "");
            return 1;
        }
        if (PopupMenuSetText(item->child, tag, text))
            return 1;
    }
    return 0;
}

void SortMenuItems(MenuItemDef* table)
{
    const auto lessByTitle = [](const MenuItemDef& a, const MenuItemDef& b) {
        return strcasecmp(MenuItemTitle(a).c_str(), MenuItemTitle(b).c_str()) < 0;
    };
    MenuItemDef* run = table;
    for (MenuItemDef* e = table;; ++e) {
        const bool end = !MenuItemNotEnd(e);
        if (end || IsMenuSeparator(*e)) {
            std::stable_sort(run, e, lessByTitle);
            if (end)
                return;
            run = e + 1;
        }
    }
}
