// The known picture (see Picture.h).
#include "tests/kit/Picture.h"

#include "platform/kit/Draw.h"

namespace kittest {

void DrawPicture(WINDOW win)
{
    xvt_dwin_clear(win, COLOR_WHITE);

    CPEN pen;  // black, one pixel, solid
    xvt_dwin_set_cpen(win, &pen);
    const PNT horizontal[] = {{10, 10}, {10, 100}};
    xvt_dwin_draw_polyline(win, horizontal, 2);
    const PNT vertical[] = {{20, 10}, {60, 10}};
    xvt_dwin_draw_polyline(win, vertical, 2);

    CBRUSH red{PAT_SOLID, COLOR_RED};
    xvt_dwin_set_cbrush(win, &red);
    const PNT triangle[] = {{20, 120}, {20, 200}, {80, 160}};
    xvt_dwin_draw_polygon(win, triangle, 3);

    CBRUSH green{PAT_SOLID, XVT_MAKE_COLOR(0, 160, 0)};
    xvt_dwin_set_cbrush(win, &green);
    const RCT oval{80, 20, 140, 100};
    xvt_dwin_draw_oval(win, &oval);

    // Counter-clockwise from the right end to the top: the upper right quarter.
    const RCT arcBox{90, 110, 130, 150};
    xvt_dwin_draw_arc(win, &arcBox, 150, 110, 130, 90);

    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    xvt_dwin_set_font_family(win, "helvetica");
    xvt_dwin_set_font_size(win, 12);
    xvt_dwin_set_font_style(win, XVT_FS_BOLD);
    xvt_dwin_draw_text(win, kTextX, kTextBaseline, kPictureText, -1);
}

} // namespace kittest
