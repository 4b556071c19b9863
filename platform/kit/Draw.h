// The drawing context of a window: pen, brush, fore and back colour, draw
// mode, clip and font are window state set before a primitive; primitives
// draw in kit coordinates (client pixels, y down) on the window's image.
// The same code draws headless and under GTK (whose window shows the image).
//
// Shapes are drawn without anti-aliasing, as the program expects exact
// pixels (and XOR drawn twice restores them); text is smoothed.
// Rectangles cover the pixels from top/left up to, not including, bottom/right.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen);
void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush);
void xvt_dwin_set_fore_color(WINDOW win, COLOR color);   // text colour
void xvt_dwin_set_back_color(WINDOW win, COLOR color);   // behind hatches
void xvt_dwin_set_draw_mode(WINDOW win, DRAW_MODE mode); // M_COPY or M_XOR
// Clip to `rct`; NULL removes the clip.
void xvt_dwin_set_clip(WINDOW win, const RCT* rct);
// The clip, or the whole client area when there is none.
void xvt_dwin_get_clip(WINDOW win, RCT* rct);

void xvt_dwin_draw_polyline(WINDOW win, const PNT* pnts, int count);
// Filled with the brush, outlined with the pen.
void xvt_dwin_draw_polygon(WINDOW win, const PNT* pnts, int count);
void xvt_dwin_draw_rect(WINDOW win, const RCT* rct);
// The ellipse inscribed in `rct`.
void xvt_dwin_draw_oval(WINDOW win, const RCT* rct);
// Arc of the ellipse in `rct`, counter-clockwise (as seen on screen) from the
// ray through (start_x, start_y) to the ray through (end_x, end_y). The pie
// takes the same arc, closed through the centre and filled.
void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, int start_x, int start_y, int end_x, int end_y);
void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, int start_x, int start_y, int end_x, int end_y);
// Text (Windows-1252) with its left edge at x and its baseline at y, in the
// fore colour; len -1 draws up to the terminating zero.
void xvt_dwin_draw_text(WINDOW win, int x, int y, const char* text, int len);

// Font of the window's drawing context. Sizes are points.
void xvt_dwin_set_font_family(WINDOW win, const char* family);
void xvt_dwin_set_font_size(WINDOW win, long size);
void xvt_dwin_set_font_style(WINDOW win, XVT_FONT_STYLE_MASK style);
// The font size of the window's drawing context (0 when it is gone).
long xvt_dwin_get_font_size(WINDOW win);
int xvt_dwin_get_text_width(WINDOW win, const char* text, int len);
// Line height = leading + ascent + descent.
void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent);

// Fills the client area with `color`.
void xvt_dwin_clear(WINDOW win, COLOR color);
// Queues E_UPDATE for `rct` (NULL = the whole client area).
void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct);
// Paints the pending update now.
void xvt_dwin_update(WINDOW win);
// Moves the pixels of `rct` (NULL = the client area) by dx, dy within it on
// the window's image and invalidates the strips that were uncovered.
void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, int dx, int dy);

// Intersection; false (and an empty result) when they do not overlap.
bool xvt_rect_intersect(RCT* result, const RCT* a, const RCT* b);

namespace kit {

// Writes the window's image as PNG; false with nothing written on failure.
bool SaveWindowPng(WINDOW win, const std::filesystem::path& file);
// RGB of a pixel of the window's image (0 outside it).
COLOR GetPixel(WINDOW win, int x, int y);
// The font metrics and a text's width in the kit's standard font on the
// window, whatever font its drawing context was given since.
void GetStdFontMetrics(WINDOW win, int* leading, int* ascent, int* descent);
int GetStdTextWidth(WINDOW win, const char* text);

} // namespace kit
