// The kit's menus (see Menu.h): the window keeps its tree as MenuNodes; the
// program's MENU_ITEM arrays are converted at the edge.
#include "platform/kit/Menu.h"

#include "platform/kit/Core.h"
#include "platform/kit/NativeHook.h"

#include <cstdlib>
#include <cstring>
#include <optional>

using namespace kit::detail;

namespace {

struct PendingPopup {
    WINDOW win = NULL_WIN;
    PNT where{};
    std::vector<MenuNode> items;
};

MENU_HIGHLIGHT_HANDLER sHighlight = nullptr;
std::optional<PendingPopup> sPending;

std::vector<MenuNode> ToNodes(const MENU_ITEM* items)
{
    std::vector<MenuNode> nodes;
    for (const MENU_ITEM* it = items; it && it->tag != 0; ++it) {
        MenuNode node;
        node.tag = it->tag;
        node.text = it->text ? it->text : "";
        node.mnemonic = static_cast<unsigned char>(it->mkey);
        node.flags = it->flags;
        node.children = ToNodes(it->child);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

MENU_ITEM* ToItems(const std::vector<MenuNode>& nodes)
{
    auto* items = static_cast<MENU_ITEM*>(xvt_mem_zalloc((nodes.size() + 1) * sizeof(MENU_ITEM)));
    if (!items)
        return nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) {
        items[i].tag = static_cast<short>(nodes[i].tag);
        items[i].text = xvt_mem_strdup(nodes[i].text.c_str());
        items[i].mkey = static_cast<short>(nodes[i].mnemonic);
        items[i].flags = static_cast<unsigned short>(nodes[i].flags);
        if (!nodes[i].children.empty())
            items[i].child = ToItems(nodes[i].children);
    }
    return items;
}

// Calls `change` on every node with the tag; tells the backend of each.
template <typename Change>
void ForEachTagged(WinObj& w, std::vector<MenuNode>& nodes, int tag, Change change)
{
    for (MenuNode& node : nodes) {
        if (node.tag == tag) {
            change(node);
            TheBackend().MenuItemChanged(w, node);
        }
        ForEachTagged(w, node.children, tag, change);
    }
}

template <typename Change>
void ChangeItems(WINDOW win, int tag, Change change)
{
    WinObj* w = Find(win);
    if (w && tag != 0)
        ForEachTagged(*w, w->menu, tag, change);
}

void SetFlag(MenuNode& node, unsigned flag, bool on)
{
    node.flags = on ? (node.flags | flag) : (node.flags & ~flag);
}

bool Choosable(const MenuNode& node)
{
    return (node.flags & MENU_FLAG_ENABLED) && !(node.flags & MENU_FLAG_SEPARATOR) && node.children.empty();
}

// The choosable item with the tag, reached through enabled popups only.
const MenuNode* FindChoosable(const std::vector<MenuNode>& nodes, int tag)
{
    for (const MenuNode& node : nodes) {
        if (node.tag == tag && Choosable(node))
            return &node;
        if (!node.children.empty() && (node.flags & MENU_FLAG_ENABLED))
            if (const MenuNode* found = FindChoosable(node.children, tag))
                return found;
    }
    return nullptr;
}

std::vector<MenuNode>* NodesOf(HMENU menu)
{
    return reinterpret_cast<std::vector<MenuNode>*>(menu);
}

MenuNode* NodeAt(HMENU menu, int pos)
{
    std::vector<MenuNode>* nodes = NodesOf(menu);
    if (!nodes || pos < 0 || pos >= static_cast<int>(nodes->size()))
        return nullptr;
    return &(*nodes)[static_cast<size_t>(pos)];
}

bool Holds(const std::vector<MenuNode>& nodes, const std::vector<MenuNode>* list)
{
    if (&nodes == list)
        return true;
    for (const MenuNode& node : nodes)
        if (Holds(node.children, list))
            return true;
    return false;
}

// The window whose menu tree holds the popup (none for a context popup).
WinObj* MenuOwner(WINDOW win, const std::vector<MenuNode>* list)
{
    WinObj* w = Find(win);
    if (!w)
        return nullptr;
    if (Holds(w->menu, list))
        return w;
    for (const WINDOW child : Children(win))
        if (WinObj* owner = MenuOwner(child, list))
            return owner;
    return nullptr;
}

void QueueCommand(WINDOW win, int tag, bool shift, bool control)
{
    EVENT event = MakeEvent(E_COMMAND);
    event.v.cmd.tag = static_cast<short>(tag);
    event.v.cmd.shift = shift;
    event.v.cmd.control = control;
    PostEvent(win, event);
}

} // namespace

void* xvt_mem_zalloc(size_t size) { return std::calloc(1, size ? size : 1); }

void xvt_mem_free(void* block) { std::free(block); }

char* xvt_mem_strdup(const char* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

MENU_ITEM* xvt_menu_get_tree(WINDOW win)
{
    const WinObj* w = Find(win);
    if (!w || w->menu.empty())
        return nullptr;
    return ToItems(w->menu);
}

void xvt_menu_set_tree(WINDOW win, const MENU_ITEM* tree)
{
    WinObj* w = Find(win);
    if (!w)
        return;
    w->menu = ToNodes(tree);
    TheBackend().MenuChanged(*w);
}

void xvt_res_free_menu_tree(MENU_ITEM* tree)
{
    if (!tree)
        return;
    for (MENU_ITEM* it = tree; it->tag != 0; ++it) {
        xvt_mem_free(it->text);
        xvt_res_free_menu_tree(it->child);
    }
    xvt_mem_free(tree);
}

void xvt_menu_set_item_title(WINDOW win, int tag, const char* title)
{
    ChangeItems(win, tag, [title](MenuNode& node) { node.text = title ? title : ""; });
}

void xvt_menu_set_item_enabled(WINDOW win, int tag, bool enabled)
{
    ChangeItems(win, tag, [enabled](MenuNode& node) { SetFlag(node, MENU_FLAG_ENABLED, enabled); });
}

void xvt_menu_set_item_checked(WINDOW win, int tag, bool checked)
{
    ChangeItems(win, tag, [checked](MenuNode& node) { SetFlag(node, MENU_FLAG_CHECKED, checked); });
}

void xvt_menu_popup(const MENU_ITEM* items, WINDOW win, PNT where)
{
    WinObj* w = Find(win);
    if (!w)
        return;
    std::vector<MenuNode> nodes = ToNodes(items);
    // The hook hears of the popup before it opens (a popup of its own: 0).
    kit::RawMsg opening;
    opening.kind = kit::RawKind::InitMenuPopup;
    opening.win = win;
    opening.menu = reinterpret_cast<HMENU>(&nodes);
    (void)kit::RunNativeHook(opening); // an opening popup is not refused
    if (!Find(win))
        return;
    if (TheBackend().PopupMenu(*w, nodes, where)) {
        sPending.reset();
        return;
    }
    sPending = PendingPopup{win, where, std::move(nodes)};
}

void xvt_menu_set_highlight_handler(MENU_HIGHLIGHT_HANDLER handler) { sHighlight = handler; }

namespace kit {

const MENU_ITEM* FindMenuItemIn(const MENU_ITEM* items, int tag)
{
    for (const MENU_ITEM* it = items; it && it->tag != 0; ++it) {
        if (it->tag == tag)
            return it;
        if (const MENU_ITEM* found = FindMenuItemIn(it->child, tag))
            return found;
    }
    return nullptr;
}

bool ChooseMenuItem(WINDOW win, int tag, bool shift, bool control)
{
    const WinObj* w = Find(win);
    if (!w || !FindChoosable(w->menu, tag))
        return false;
    HighlightMenuItem(win, tag);
    HighlightMenuItem(win, 0);
    QueueCommand(win, tag, shift, control);
    return true;
}

MENU_ITEM* PendingPopupMenu(WINDOW* win, PNT* where)
{
    if (!sPending)
        return nullptr;
    if (win)
        *win = sPending->win;
    if (where)
        *where = sPending->where;
    return ToItems(sPending->items);
}

bool AnswerPopupMenu(int tag)
{
    if (!sPending)
        return false;
    const PendingPopup popup = std::move(*sPending);
    sPending.reset();
    if (tag == 0)
        return true;
    if (!Find(popup.win) || !FindChoosable(popup.items, tag))
        return false;
    QueueCommand(popup.win, tag, false, false);
    return true;
}

void HighlightMenuItem(WINDOW win, int tag)
{
    RawMsg select;
    select.kind = RawKind::MenuSelect;
    select.win = win;
    select.command = tag;
    (void)RunNativeHook(select); // the highlight is not refused
    if (sHighlight)
        sHighlight(win, tag);
}

HMENU GetMenuPopup(WINDOW win, int index)
{
    WinObj* w = Find(win);
    if (!w || index < 0 || index >= static_cast<int>(w->menu.size()))
        return nullptr;
    return reinterpret_cast<HMENU>(&w->menu[static_cast<size_t>(index)].children);
}

int GetMenuItemCount(HMENU menu)
{
    return menu ? static_cast<int>(NodesOf(menu)->size()) : -1;
}

int GetMenuItemId(HMENU menu, int pos)
{
    const MenuNode* node = NodeAt(menu, pos);
    if (!node || !node->children.empty())
        return -1;
    return (node->flags & MENU_FLAG_SEPARATOR) ? 0 : node->tag;
}

bool SetMenuItemBitmaps(HMENU menu, int pos, std::shared_ptr<const Picture> unchecked,
                        std::shared_ptr<const Picture> checked)
{
    MenuNode* node = NodeAt(menu, pos);
    if (!node)
        return false;
    node->bitmapUnchecked = std::move(unchecked);
    node->bitmapChecked = std::move(checked);
    WinObj* owner = MenuOwner(ScreenWindow(), NodesOf(menu));
    if (!owner)
        owner = MenuOwner(TaskWindow(), NodesOf(menu));
    if (owner)
        TheBackend().MenuItemChanged(*owner, *node);
    return true;
}

std::shared_ptr<const Picture> GetMenuItemBitmap(HMENU menu, int pos, bool checked)
{
    const MenuNode* node = NodeAt(menu, pos);
    if (!node)
        return nullptr;
    return checked ? node->bitmapChecked : node->bitmapUnchecked;
}

int MenuCheckSize() { return 16; }

COLOR MenuBackColor() { return XVT_MAKE_COLOR(0xF0, 0xF0, 0xF0); }

} // namespace kit
