// GTK menus of the kit (see GtkMenus.h).
#include "platform/kit/gtk/GtkMenus.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/Menu.h"

#include <cctype>
#include <string>

namespace kit::detail {
namespace {

constexpr const char* kTagKey = "zlx-menu-tag";
constexpr const char* kWinKey = "zlx-menu-win";
constexpr const char* kCheckedKey = "zlx-menu-checked";

int TagOf(GtkWidget* item) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kTagKey)); }
WINDOW WinOf(GtkWidget* item) { return static_cast<WINDOW>(g_object_get_data(G_OBJECT(item), kWinKey)); }

// The label with GTK's mnemonic mark '_' before the first occurrence of the
// mnemonic (either case); underscores of the text are doubled.
std::string MnemonicLabel(const std::string& text, int mnemonic)
{
    std::string out;
    bool marked = mnemonic == 0;
    const int wanted = std::toupper(mnemonic & 0xff);
    for (const char c : text) {
        if (c == '_')
            out += '_';
        else if (!marked && std::toupper(static_cast<unsigned char>(c)) == wanted) {
            out += '_';
            marked = true;
        }
        out += c;
    }
    return Cp1252ToUtf8(out);
}

void SetLabel(GtkWidget* item, const MenuNode& node)
{
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(item), TRUE);
    gtk_menu_item_set_label(GTK_MENU_ITEM(item), MnemonicLabel(node.text, node.mnemonic).c_str());
}

void OnActivate(GtkMenuItem* menuItem, gpointer);

// Setting a check item's state activates it in GTK; that is no choice of
// the user, so the handler is held back meanwhile.
void SetChecked(GtkWidget* item, gboolean checked)
{
    g_signal_handlers_block_by_func(item, reinterpret_cast<gpointer>(OnActivate), nullptr);
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
    g_signal_handlers_unblock_by_func(item, reinterpret_cast<gpointer>(OnActivate), nullptr);
}

void SetState(GtkWidget* item, const MenuNode& node)
{
    gtk_widget_set_sensitive(item, (node.flags & MENU_FLAG_ENABLED) != 0);
    if (GTK_IS_CHECK_MENU_ITEM(item)) {
        const gboolean checked = (node.flags & MENU_FLAG_CHECKED) != 0;
        g_object_set_data(G_OBJECT(item), kCheckedKey, GINT_TO_POINTER(checked));
        SetChecked(item, checked);
    }
}

void OnActivate(GtkMenuItem* menuItem, gpointer)
{
    GtkWidget* item = GTK_WIDGET(menuItem);
    if (GTK_IS_CHECK_MENU_ITEM(item))
        SetChecked(item, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kCheckedKey)));
    const WINDOW win = WinOf(item);
    if (!Find(win))
        return;
    EVENT event = MakeEvent(E_COMMAND);
    event.v.cmd.tag = static_cast<short>(TagOf(item));
    PostEvent(win, event);
}

void OnSelect(GtkMenuItem* item, gpointer) { kit::HighlightMenuItem(WinOf(GTK_WIDGET(item)), TagOf(GTK_WIDGET(item))); }

void OnDeselect(GtkMenuItem* item, gpointer) { kit::HighlightMenuItem(WinOf(GTK_WIDGET(item)), 0); }

GtkWidget* BuildMenu(WINDOW win, const std::vector<MenuNode>& nodes, std::multimap<int, GtkWidget*>* items);

GtkWidget* BuildItem(WINDOW win, const MenuNode& node, std::multimap<int, GtkWidget*>* items)
{
    if (node.flags & MENU_FLAG_SEPARATOR)
        return gtk_separator_menu_item_new();
    GtkWidget* item = (node.flags & MENU_FLAG_CHECKABLE) ? gtk_check_menu_item_new() : gtk_menu_item_new();
    SetLabel(item, node);
    g_object_set_data(G_OBJECT(item), kTagKey, GINT_TO_POINTER(node.tag));
    g_object_set_data(G_OBJECT(item), kWinKey, win);
    g_signal_connect(item, "select", G_CALLBACK(OnSelect), nullptr);
    g_signal_connect(item, "deselect", G_CALLBACK(OnDeselect), nullptr);
    if (!node.children.empty())
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), BuildMenu(win, node.children, items));
    else
        g_signal_connect(item, "activate", G_CALLBACK(OnActivate), nullptr);
    SetState(item, node);
    if (items)
        items->emplace(node.tag, item);
    return item;
}

GtkWidget* BuildMenu(WINDOW win, const std::vector<MenuNode>& nodes, std::multimap<int, GtkWidget*>* items)
{
    GtkWidget* menu = gtk_menu_new();
    for (const MenuNode& node : nodes)
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), BuildItem(win, node, items));
    return menu;
}

gboolean DestroyLater(gpointer menu)
{
    gtk_widget_destroy(GTK_WIDGET(menu));
    return G_SOURCE_REMOVE;
}

// The chosen item is activated after the menu closes, so the menu goes
// only when the loop is idle again; the popup's wait ends.
void OnPopupDone(GtkMenuShell* menu, gpointer done)
{
    *static_cast<bool*>(done) = true;
    g_idle_add(DestroyLater, menu);
}

} // namespace

void ShowMenuBar(WinObj& w, GtkWidget* box, GtkMenuBarState& state)
{
    if (state.bar)
        gtk_widget_destroy(state.bar);
    state.bar = nullptr;
    state.items.clear();
    if (w.menu.empty())
        return;
    state.bar = gtk_menu_bar_new();
    for (const MenuNode& node : w.menu)
        gtk_menu_shell_append(GTK_MENU_SHELL(state.bar), BuildItem(w.handle, node, &state.items));
    gtk_box_pack_start(GTK_BOX(box), state.bar, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(box), state.bar, 0);
    gtk_widget_show_all(state.bar);
}

void ShowMenuItem(const GtkMenuBarState& state, const MenuNode& node)
{
    const auto [first, last] = state.items.equal_range(node.tag);
    for (auto it = first; it != last; ++it) {
        if (GTK_IS_SEPARATOR_MENU_ITEM(it->second))
            continue;
        SetLabel(it->second, node);
        SetState(it->second, node);
    }
}

bool PopupMenuAt(WINDOW win, GtkWidget* widget, const std::vector<MenuNode>& items, PNT where)
{
    GdkWindow* gdkWin = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWin || !gtk_widget_get_mapped(widget))
        return false;
    GtkWidget* menu = BuildMenu(win, items, nullptr);
    // The popup is answered before the call returns, as on the platform
    // the program was made for: the caller's state for the command (the
    // place where its dialog opens) still holds when the command arrives.
    bool done = false;
    g_object_ref(menu);
    g_signal_connect(menu, "deactivate", G_CALLBACK(OnPopupDone), &done);
    gtk_widget_show_all(menu);
    const GdkRectangle at{where.h, where.v, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), gdkWin, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    if (!gtk_widget_get_visible(menu))
        done = true;
    while (!done)
        g_main_context_iteration(nullptr, TRUE);
    g_signal_handlers_disconnect_by_func(menu, reinterpret_cast<gpointer>(OnPopupDone), &done);
    g_object_unref(menu);
    return true;
}

} // namespace kit::detail
