// Raster painting on cairo: the visible part of the image becomes an ARGB
// surface (grey values through their palette, white pixels transparent for
// the keyed copy, a picture shown smaller sampled down first), is
// scaled into the destination by a pattern matrix and painted with the
// source-over operator, or with the multiply operator for the AND, whose
// result equals a bitwise AND for black and white pictures.
#include "platform/kit/DrawRaster.h"

#include "platform/kit/Core.h"

#include <algorithm>
#include <cmath>

using namespace kit::detail;

namespace kit {
namespace {

uint32_t PixelColor(const RasterView& img, const uint8_t* px)
{
    if (img.Channels == 1)
        return img.Palette ? (img.Palette[*px] & 0xFFFFFFu) : (uint32_t(*px) * 0x010101u);
    return uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
}

// The part of an image that a paint converts: the pixel columns x0 .. x1
// and rows y0 .. y1 (ends excluded), taking every step-th one.
struct SourcePart {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int stepX = 1, stepY = 1;
    int Width() const { return (x1 - x0 + stepX - 1) / stepX; }
    int Height() const { return (y1 - y0 + stepY - 1) / stepY; }
};

cairo_surface_t* ImageSurface(const RasterView& img, const SourcePart& part, bool whiteOut)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.Width(), part.Height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        return s;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const size_t ch = size_t(img.Channels);
    int row = 0;
    for (int y = part.y0; y < part.y1; y += part.stepY, ++row) {
        auto* out = reinterpret_cast<uint32_t*>(data + size_t(row) * size_t(stride));
        const uint8_t* src = img.Pixels + size_t(y) * size_t(img.Width) * ch;
        int col = 0;
        for (int x = part.x0; x < part.x1; x += part.stepX, ++col) {
            const uint32_t c = PixelColor(img, src + size_t(x) * ch);
            out[col] = whiteOut && c == 0xFFFFFFu ? 0u : (0xFF000000u | c);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// The image pixels along one axis that cover the visible stretch
// [from, to) of a destination [lo, hi) holding n pixels: one pixel more on
// each side for the filter, and a step that leaves about two source pixels
// per window pixel.
void CoverAxis(double lo, double hi, double from, double to, int n, int& first, int& last, int& step)
{
    const double perPixel = n / (hi - lo);
    first = std::clamp(int(std::floor((from - lo) * perPixel)) - 1, 0, n);
    last = std::clamp(int(std::ceil((to - lo) * perPixel)) + 1, first, n);
    step = std::max(1, int(perPixel / 2));
}

} // namespace

void DrawRaster(WINDOW win, const RasterView& img, const RasterPlace& dest, const RCT& clip, RasterOp op)
{
    WinObj* w = DrawTarget(win);
    const double width = dest.Right - dest.Left;
    const double height = dest.Bottom - dest.Top;
    const double cl = std::max(dest.Left, double(clip.left));
    const double ct = std::max(dest.Top, double(clip.top));
    const double cr = std::min(dest.Right, double(clip.right));
    const double cb = std::min(dest.Bottom, double(clip.bottom));
    if (!w || !img.Pixels || img.Width <= 0 || img.Height <= 0 || (img.Channels != 1 && img.Channels != 3) ||
        !(width > 0) || !(height > 0) || !(cl < cr) || !(ct < cb))
        return;
    SourcePart part;
    CoverAxis(dest.Left, dest.Right, cl, cr, img.Width, part.x0, part.x1, part.stepX);
    CoverAxis(dest.Top, dest.Bottom, ct, cb, img.Height, part.y0, part.y1, part.stepY);
    if (part.x0 >= part.x1 || part.y0 >= part.y1)
        return;
    cairo_surface_t* s = ImageSurface(img, part, op == RasterOp::TransparentWhite);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        // Window point -> surface point: into image pixels, less the part's
        // origin, divided by the step.
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, img.Width / width / part.stepX, img.Height / height / part.stepY);
        cairo_matrix_translate(&m, -dest.Left - part.x0 * width / img.Width, -dest.Top - part.y0 * height / img.Height);
        cairo_pattern_set_matrix(p, &m);
        DrawLayer(*w, COLOR_BLACK, p, [&](cairo_t* c) {
            if (op == RasterOp::And)
                cairo_set_operator(c, CAIRO_OPERATOR_MULTIPLY);
            cairo_rectangle(c, cl, ct, cr - cl, cb - ct);
            cairo_fill(c);
        });
        cairo_pattern_destroy(p);
    }
    cairo_surface_destroy(s);
}

void DrawRaster(WINDOW win, const RasterView& img, const RCT& dest, const RCT& clip, RasterOp op)
{
    DrawRaster(win, img, RasterPlace{double(dest.left), double(dest.top), double(dest.right), double(dest.bottom)},
               clip, op);
}

bool CaptureWindowRgb(WINDOW win, const RCT* rect, int& width, int& height, std::vector<uint8_t>& rgb)
{
    WinObj* w = DrawTarget(win);
    cairo_surface_t* image = w ? Surface(*w) : nullptr;
    if (!image)
        return false;
    cairo_surface_flush(image);
    const int iw = cairo_image_surface_get_width(image);
    const int ih = cairo_image_surface_get_height(image);
    const RCT whole{0, 0, ih, iw};
    const RCT r = rect ? *rect : whole;
    const int left = std::clamp<int>(r.left, 0, iw), right = std::clamp<int>(r.right, 0, iw);
    const int top = std::clamp<int>(r.top, 0, ih), bottom = std::clamp<int>(r.bottom, 0, ih);
    width = right - left;
    height = bottom - top;
    if (width <= 0 || height <= 0)
        return false;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    rgb.resize(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y + top) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            const uint32_t c = row[x + left];
            uint8_t* out = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            out[0] = uint8_t(c >> 16);
            out[1] = uint8_t(c >> 8);
            out[2] = uint8_t(c);
        }
    }
    return true;
}

} // namespace kit
