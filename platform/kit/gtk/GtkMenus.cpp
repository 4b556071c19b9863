// GTK menus of the kit (see GtkMenus.h).
#include "platform/kit/gtk/GtkMenus.h"

#include "platform/kit/BmpPicture.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/Menu.h"
#include "platform/kit/NativeHook.h"

#include <cctype>
#include <cstring>
#include <string>

namespace kit::detail {
namespace {

constexpr const char* kTagKey = "zlx-menu-tag";
constexpr const char* kWinKey = "zlx-menu-win";
constexpr const char* kCheckedKey = "zlx-menu-checked";
constexpr const char* kImageKey = "zlx-menu-image";
constexpr const char* kLabelKey = "zlx-menu-label";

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
    const std::string text = MnemonicLabel(node.text, node.mnemonic);
    // An item with a picture keeps its label beside the picture in a box.
    if (auto* label = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), kLabelKey))) {
        gtk_label_set_use_underline(GTK_LABEL(label), TRUE);
        gtk_label_set_label(GTK_LABEL(label), text.c_str());
        return;
    }
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(item), TRUE);
    gtk_menu_item_set_label(GTK_MENU_ITEM(item), text.c_str());
}

// The picture as a premultiplied ARGB surface (transparent pixels clear).
cairo_surface_t* PictureSurface(const kit::Picture& pic)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.Width, pic.Height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        return s;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.Height; ++y)
        for (int x = 0; x < pic.Width; ++x) {
            const uint8_t* px = &pic.Rgba[(size_t(y) * size_t(pic.Width) + size_t(x)) * 4];
            const auto pre = [a = px[3]](uint8_t c) { return uint32_t(c * a / 255); };
            const uint32_t out = (uint32_t(px[3]) << 24) | (pre(px[0]) << 16) | (pre(px[1]) << 8) | pre(px[2]);
            std::memcpy(data + size_t(y) * size_t(stride) + size_t(x) * 4, &out, 4);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// The label moves into a box behind a picture the first time the item
// gets one.
GtkWidget* ItemImage(GtkWidget* item)
{
    if (auto* image = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), kImageKey)))
        return image;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    if (!label)
        return nullptr;
    g_object_ref(label);
    gtk_container_remove(GTK_CONTAINER(item), label);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* image = gtk_image_new();
    gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
    g_object_unref(label);
    gtk_container_add(GTK_CONTAINER(item), box);
    gtk_widget_show_all(box);
    g_object_set_data(G_OBJECT(item), kImageKey, image);
    g_object_set_data(G_OBJECT(item), kLabelKey, label);
    return image;
}

// Shows the item's picture for its checked state (SetMenuItemBitmaps).
void ShowItemIcon(GtkWidget* item, const MenuNode& node)
{
    if (GTK_IS_SEPARATOR_MENU_ITEM(item))
        return;
    const bool checked = (node.flags & MENU_FLAG_CHECKED) != 0;
    const kit::Picture* pic = (checked ? node.bitmapChecked : node.bitmapUnchecked).get();
    if (!pic && !g_object_get_data(G_OBJECT(item), kImageKey))
        return;
    GtkWidget* image = ItemImage(item);
    if (!image)
        return;
    if (!pic || pic->Width <= 0 || pic->Height <= 0) {
        gtk_image_clear(GTK_IMAGE(image));
        return;
    }
    cairo_surface_t* surface = PictureSurface(*pic);
    gtk_image_set_from_surface(GTK_IMAGE(image), surface);
    cairo_surface_destroy(surface);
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

// A popup opens: the hook hears of it (and may give its items pictures),
// then the items show their pictures.
void OnPopupShow(GtkWidget* menu, gpointer nodes)
{
    kit::RawMsg opening;
    opening.kind = kit::RawKind::InitMenuPopup;
    opening.win = WinOf(menu);
    opening.menu = static_cast<HMENU>(nodes);
    (void)kit::RunNativeHook(opening); // an opening popup is not refused
    const auto* list = static_cast<const std::vector<MenuNode>*>(nodes);
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    size_t i = 0;
    for (GList* it = children; it && i < list->size(); it = it->next, ++i)
        ShowItemIcon(GTK_WIDGET(it->data), (*list)[i]);
    g_list_free(children);
}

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
    if (!node.children.empty()) {
        GtkWidget* popup = BuildMenu(win, node.children, items);
        g_object_set_data(G_OBJECT(popup), kWinKey, win);
        // The handle of the popup is its list of items in the kit's tree.
        g_signal_connect(popup, "show", G_CALLBACK(OnPopupShow),
                         const_cast<std::vector<MenuNode>*>(&node.children));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), popup);
    } else {
        g_signal_connect(item, "activate", G_CALLBACK(OnActivate), nullptr);
    }
    SetState(item, node);
    ShowItemIcon(item, node);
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
        ShowItemIcon(it->second, node);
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
