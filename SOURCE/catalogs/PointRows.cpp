// The scrolling rows of points of the catalogue record dialogs.
#include "SOURCE/catalogs/PointRows.h"

#include "SOURCE/base/StringHelpers.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

int ScrolledFirstRow(const EVENT* Ev, int First, int Page, int LastFirst)
{
    switch (Ev->v.ctl.ci.v.scroll.what) {
    case SC_LINE_UP: First -= 1; break;
    case SC_LINE_DOWN: First += 1; break;
    case SC_PAGE_UP: First -= Page; break;
    case SC_PAGE_DOWN: First += Page; break;
    case SC_THUMB: case SC_THUMBTRACK: First = Ev->v.ctl.ci.v.scroll.pos; break;
    default: break;
    }
    return std::max(0, std::min(First, LastFirst));
}

void ShowRowNumber(WINDOW Win, int Id, const char* Format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, Format && *Format ? Format : "%g", v);
    xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), TrimBlanks(text));
}
