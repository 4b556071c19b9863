// PNG bitmaps on cairo image surfaces, copied into a window's image.
#include "platform/kit/DrawBitmap.h"

#include "platform/kit/Core.h"

using namespace kit::detail;

namespace kit {

class Bitmap {
public:
    explicit Bitmap(SurfacePtr s) : surface(std::move(s)) {}
    SurfacePtr surface;
};

void BitmapDeleter::operator()(Bitmap* b) const
{
    delete b;
}

BitmapPtr LoadPngBitmap(const std::filesystem::path& file)
{
    SurfacePtr s(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return BitmapPtr(new Bitmap(std::move(s)));
}

int BitmapWidth(const Bitmap& bitmap)
{
    return cairo_image_surface_get_width(bitmap.surface.get());
}

int BitmapHeight(const Bitmap& bitmap)
{
    return cairo_image_surface_get_height(bitmap.surface.get());
}

void DrawBitmap(WINDOW win, const Bitmap& bitmap, int x, int y)
{
    WinObj* w = DrawTarget(win);
    if (!w)
        return;
    const int width = BitmapWidth(bitmap);
    const int height = BitmapHeight(bitmap);
    // A block copy, whatever the window's draw mode.
    const DRAW_MODE mode = w->draw.mode;
    w->draw.mode = M_COPY;
    DrawLayer(*w, COLOR_BLACK, nullptr, [&](cairo_t* cr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, bitmap.surface.get(), x, y);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
    });
    w->draw.mode = mode;
}

} // namespace kit
