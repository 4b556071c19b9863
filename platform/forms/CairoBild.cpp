// Replaying the recorded canvas on cairo.
#include "platform/forms/CairoBild.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>

namespace forms {
namespace {

void Farbe(cairo_t* cr, Color c)
{
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
}

void Stift(cairo_t* cr, const Pen& pen)
{
    Farbe(cr, pen.color);
    cairo_set_line_width(cr, std::max(1, pen.width));
    static const double kPunkte[] = {1.0, 2.0};
    static const double kStriche[] = {6.0, 2.0};
    static const double kStrichPunkt[] = {6.0, 2.0, 1.0, 2.0};
    static const double kStrichPunktPunkt[] = {6.0, 2.0, 1.0, 2.0, 1.0, 2.0};
    switch (pen.style) {
    case PenStyle::Dot:
        cairo_set_dash(cr, kPunkte, 2, 0);
        return;
    case PenStyle::Dash:
        cairo_set_dash(cr, kStriche, 2, 0);
        return;
    case PenStyle::DashDot:
        cairo_set_dash(cr, kStrichPunkt, 4, 0);
        return;
    case PenStyle::DashDotDot:
        cairo_set_dash(cr, kStrichPunktPunkt, 6, 0);
        return;
    case PenStyle::Solid:
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
}

// Fills the current path with the brush (unless hollow) and strokes it.
void FuellenUndZiehen(cairo_t* cr, const DrawCall& call)
{
    if (!call.brush.hollow) {
        Farbe(cr, call.brush.color);
        cairo_fill_preserve(cr);
    }
    Stift(cr, call.pen);
    cairo_stroke(cr);
}

// A PNG picture stretched into the call's rectangle.
void BildZeichnen(cairo_t* cr, const DrawCall& call)
{
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> bild(
        cairo_image_surface_create_from_png(call.text.c_str()), cairo_surface_destroy);
    const int breite = cairo_image_surface_get_width(bild.get());
    const int hoehe = cairo_image_surface_get_height(bild.get());
    if (cairo_surface_status(bild.get()) != CAIRO_STATUS_SUCCESS || breite <= 0 || hoehe <= 0)
        return;
    const auto& p = call.points;
    cairo_save(cr);
    cairo_translate(cr, p[0].x, p[0].y);
    cairo_scale(cr, double(p[1].x - p[0].x) / breite, double(p[1].y - p[0].y) / hoehe);
    cairo_set_source_surface(cr, bild.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Zeichnen(cairo_t* cr, const DrawCall& call)
{
    const auto& p = call.points;
    switch (call.figure) {
    case Figure::Polyline:
        if (p.empty())
            return;
        cairo_move_to(cr, p[0].x + 0.5, p[0].y + 0.5);
        for (size_t i = 1; i < p.size(); ++i)
            cairo_line_to(cr, p[i].x + 0.5, p[i].y + 0.5);
        Stift(cr, call.pen);
        cairo_stroke(cr);
        return;
    case Figure::Polygon:
        if (p.empty())
            return;
        cairo_move_to(cr, p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i)
            cairo_line_to(cr, p[i].x, p[i].y);
        cairo_close_path(cr);
        FuellenUndZiehen(cr, call);
        return;
    case Figure::Rectangle:
        cairo_rectangle(cr, p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y);
        FuellenUndZiehen(cr, call);
        return;
    case Figure::Ellipse: {
        const double rx = (p[1].x - p[0].x) / 2.0, ry = (p[1].y - p[0].y) / 2.0;
        if (rx == 0 || ry == 0)
            return;
        cairo_save(cr);
        cairo_translate(cr, p[0].x + rx, p[0].y + ry);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FuellenUndZiehen(cr, call);
        return;
    }
    case Figure::Text:
        cairo_save(cr);
        if (p.size() == 3) {
            cairo_rectangle(cr, p[1].x, p[1].y, p[2].x - p[1].x, p[2].y - p[1].y);
            cairo_clip(cr);
        }
        Farbe(cr, call.font.color);
        cairo_select_font_face(cr, call.font.name.c_str(), CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, std::abs(call.font.height));
        cairo_move_to(cr, p[0].x, p[0].y + std::abs(call.font.height));
        cairo_show_text(cr, os::Cp1252ToUtf8(call.text).c_str());
        cairo_restore(cr);
        return;
    case Figure::Bild:
        BildZeichnen(cr, call);
        return;
    }
}

} // namespace

int32_t TextBreite(const Font& font, std::string_view text)
{
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> flaeche(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(flaeche.get()), cairo_destroy);
    cairo_select_font_face(cr.get(), font.name.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), std::abs(font.height));
    cairo_text_extents_t mass{};
    cairo_text_extents(cr.get(), os::Cp1252ToUtf8(text).c_str(), &mass);
    return int32_t(std::ceil(mass.x_advance));
}

void CanvasAbspielen(cairo_t* cr, const TCanvas& canvas)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const DrawCall& call : canvas.Calls())
        Zeichnen(cr, call);
}

bool SaveAsPng(const TCanvas& canvas, int width, int height, const std::filesystem::path& file)
{
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                 cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    CanvasAbspielen(cr.get(), canvas);
    cairo_surface_flush(surface.get());
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS
        && cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

cairo_status_t Anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge)
{
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool SaveAsSvg(const TCanvas& canvas, int width, int height, const std::filesystem::path& file)
{
    std::string bytes;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Anhaengen, &bytes, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    CanvasAbspielen(cr, canvas);
    const bool gezeichnet = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool fertig = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return gezeichnet && fertig && os::WriteFileAtomic(file, bytes) == 0;
}

} // namespace forms
