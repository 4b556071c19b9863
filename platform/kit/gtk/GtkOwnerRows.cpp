// Owner-drawn rows under GTK: a cell renderer that asks the program for
// the row's picture (kit::RenderOwnerRow) and paints it into the cell, and
// the theme's check boxes and push buttons painted on a native context's
// image with gtk_render_check and the button's own background and frame.
#include "platform/kit/gtk/GtkOwnerRows.h"

#include "platform/kit/BmpPicture.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/OwnerRows.h"

#include <algorithm>

struct ZlxOwnerRowRenderer {
    GtkCellRenderer parent;
    WINDOW ctl;
    int row;
};

struct ZlxOwnerRowRendererClass {
    GtkCellRendererClass parent_class;
};

G_DEFINE_TYPE(ZlxOwnerRowRenderer, zlx_owner_row_renderer, GTK_TYPE_CELL_RENDERER)

namespace {

ZlxOwnerRowRenderer* Self(GtkCellRenderer* cell)
{
    return reinterpret_cast<ZlxOwnerRowRenderer*>(cell);
}

// GTK may ask for either size alone: the other pointer is then null.
void StoreSizes(gint* minimum, gint* natural, int size)
{
    if (minimum)
        *minimum = size;
    if (natural)
        *natural = size;
}

void PreferredWidth(GtkCellRenderer*, GtkWidget*, gint* minimum, gint* natural)
{
    StoreSizes(minimum, natural, 1);
}

void PreferredHeight(GtkCellRenderer* cell, GtkWidget*, gint* minimum, gint* natural)
{
    const ZlxOwnerRowRenderer* self = Self(cell);
    const int height = self->row >= 0 ? kit::ListRowHeight(self->ctl, self->row) : kit::LIST_ROW_HEIGHT;
    StoreSizes(minimum, natural, height);
}

void Render(GtkCellRenderer* cell, cairo_t* cr, GtkWidget*, const GdkRectangle*, const GdkRectangle* area,
            GtkCellRendererState)
{
    const ZlxOwnerRowRenderer* self = Self(cell);
    const std::unique_ptr<kit::Picture> pic = kit::RenderOwnerRow(self->ctl, self->row);
    if (!pic || pic->Width <= 0 || pic->Height <= 0)
        return;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pic->Width, pic->Height);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < pic->Height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < pic->Width; ++x) {
            const uint8_t* px = &pic->Rgba[(size_t(y) * size_t(pic->Width) + size_t(x)) * 4];
            out[x] = (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2];
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    gdk_cairo_rectangle(cr, area);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, area->x, area->y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// The row of the cell about to be measured or painted.
void SetRow(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter, gpointer)
{
    GtkTreePath* path = gtk_tree_model_get_path(model, iter);
    Self(cell)->row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
}

// A widget whose style the theme's check boxes and buttons are drawn in.
GtkStyleContext* StyleOf(GType type)
{
    static GtkWidget* check = nullptr;
    static GtkWidget* button = nullptr;
    GtkWidget*& widget = type == GTK_TYPE_CHECK_BUTTON ? check : button;
    if (!widget) {
        widget = type == GTK_TYPE_CHECK_BUTTON ? gtk_check_button_new() : gtk_button_new();
        g_object_ref_sink(widget);
    }
    return gtk_widget_get_style_context(widget);
}

// Runs draw on a cairo context over the context's window image.
template <class Fn>
bool OnDcImage(HDC dc, Fn&& draw)
{
    kit::detail::WinObj* w = kit::detail::DrawTarget(WindowOfDc(dc));
    if (!w)
        return false;
    cairo_t* cr = cairo_create(kit::detail::Surface(*w));
    draw(cr);
    cairo_destroy(cr);
    return true;
}

// The style of a check button's box: the theme draws the box and its tick
// for the "check" node inside a "checkbutton", not for the button itself.
GtkStyleContext* CheckNodeStyle()
{
    static GtkStyleContext* style = nullptr;
    if (!style) {
        GtkWidgetPath* path = gtk_widget_path_copy(gtk_style_context_get_path(StyleOf(GTK_TYPE_CHECK_BUTTON)));
        gtk_widget_path_append_type(path, G_TYPE_NONE);
        gtk_widget_path_iter_set_object_name(path, -1, "check");
        style = gtk_style_context_new();
        gtk_style_context_set_path(style, path);
        gtk_style_context_set_parent(style, StyleOf(GTK_TYPE_CHECK_BUTTON));
        gtk_widget_path_unref(path);
    }
    return style;
}

bool ThemedCheck(HDC dc, const RECT& box, int state)
{
    return OnDcImage(dc, [&](cairo_t* cr) {
        GtkStyleContext* style = CheckNodeStyle();
        gtk_style_context_save(style);
        int flags = GTK_STATE_FLAG_NORMAL;
        if (state == 1)
            flags |= GTK_STATE_FLAG_CHECKED;
        if (state == 2)
            flags |= GTK_STATE_FLAG_INCONSISTENT;
        if (state == 3)
            flags |= GTK_STATE_FLAG_INSENSITIVE;
        gtk_style_context_set_state(style, GtkStateFlags(flags));
        const int side = std::min(box.right - box.left, box.bottom - box.top) - 2;
        const double x = box.left + 1, y = box.top + 1;
        gtk_render_background(style, cr, x, y, side, side);
        gtk_render_frame(style, cr, x, y, side, side);
        gtk_render_check(style, cr, x, y, side, side);
        gtk_style_context_restore(style);
    });
}

bool ThemedButton(HDC dc, const RECT& box, bool pressed)
{
    return OnDcImage(dc, [&](cairo_t* cr) {
        GtkStyleContext* style = StyleOf(GTK_TYPE_BUTTON);
        gtk_style_context_save(style);
        gtk_style_context_set_state(style, pressed ? GTK_STATE_FLAG_ACTIVE : GTK_STATE_FLAG_NORMAL);
        const double w = box.right - box.left, h = box.bottom - box.top;
        gtk_render_background(style, cr, box.left, box.top, w, h);
        gtk_render_frame(style, cr, box.left, box.top, w, h);
        gtk_style_context_restore(style);
    });
}

} // namespace

static void zlx_owner_row_renderer_init(ZlxOwnerRowRenderer* self)
{
    self->ctl = NULL_WIN;
    self->row = -1;
}

static void zlx_owner_row_renderer_class_init(ZlxOwnerRowRendererClass* klass)
{
    GtkCellRendererClass* cell = GTK_CELL_RENDERER_CLASS(klass);
    cell->get_preferred_width = &PreferredWidth;
    cell->get_preferred_height = &PreferredHeight;
    cell->render = &Render;
}

namespace kit::detail {

GtkTreeViewColumn* MakeOwnerRowColumn(WINDOW ctl)
{
    auto* renderer = static_cast<ZlxOwnerRowRenderer*>(g_object_new(zlx_owner_row_renderer_get_type(), nullptr));
    renderer->ctl = ctl;
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    gtk_tree_view_column_pack_start(column, GTK_CELL_RENDERER(renderer), TRUE);
    gtk_tree_view_column_set_cell_data_func(column, GTK_CELL_RENDERER(renderer), &SetRow, nullptr, nullptr);
    gtk_tree_view_column_set_expand(column, TRUE);
    return column;
}

PNT OwnerRowClickPoint(WINDOW ctl, int row, int yInCell, int x)
{
    PNT where;
    where.v = ListRowTop(ctl, row) + std::max(yInCell, 0);
    where.h = x;
    return where;
}

void InstallGtkOwnerRows()
{
    ThemePainters painters;
    painters.Check = &ThemedCheck;
    painters.Button = &ThemedButton;
    SetThemePainters(painters);
}

} // namespace kit::detail
