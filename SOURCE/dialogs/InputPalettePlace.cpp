// Where the input palette opens: at the top right of the main window's
// working area, as wide as the column of the overview map or legend when
// one is open, or at the place it had when it was last closed; and the
// controls whose right edge follows the palette's width.
#include "SOURCE/dialogs/InputPalettePlace.h"

#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinLimits.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <array>

namespace {

// A saved place must leave this much of the palette inside the area.
constexpr int kPaletteMinInside = 40;

constexpr std::array kWidthFollowing = {1042, 1068, 1289};
constexpr std::array kWidthFollowingElt = {1542, 1543, 1544};

WINDOW PaletteMainWin()
{
    return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

RCT PalClientRect(WINDOW win)
{
    RCT r{};
    xvt_vobj_get_client_rect(win, &r);
    return r;
}

RCT PalToRct(const KitRct& r)
{
    return RCT{r.top, r.left, r.bottom, r.right};
}

KitRct PalToKitRct(const RCT& r)
{
    return KitRct{r.top, r.left, r.bottom, r.right};
}

// The width of the open overview map or, failing that, legend window; 0
// without either.
int ColumnWinWidth()
{
    CKyxChildWin* column = gSubWinMgr.GetSub(MAPWIN);
    if (!column)
        column = gSubWinMgr.GetSub(LEGENDWIN);
    if (!column || column->mWin == NULL_WIN)
        return 0;
    RCT outer{};
    xvt_vobj_get_outer_rect(column->mWin, &outer);
    return outer.right - outer.left;
}

} // namespace

bool IsValidPalettePlace(const KitRct& saved, const RCT& area)
{
    return saved.right != 0 && saved.left > 0 && saved.top > 0 && saved.left < area.right - kPaletteMinInside &&
           saved.top < area.bottom - kPaletteMinInside && saved.right <= area.right;
}

void PlaceInputPalette(WINDOW Win)
{
    const RCT created = PalClientRect(Win);
    const int width = created.right - created.left;
    const int height = created.bottom - created.top;
    const int frame = int(xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_WIDTH));
    RCT area{};
    GetMaxChildWinRect(&area, 0);
    RCT place{};
    place.top = area.top;
    place.right = area.right - frame;
    const int column = ColumnWinWidth();
    place.left = column > 0 ? place.right - column + 2 * frame : place.right - width;
    const bool saved = IsValidPalettePlace(gNewObjPrefs.PalettWinRect, area);
    if (saved) {
        place.top = gNewObjPrefs.PalettWinRect.top;
        place.left = gNewObjPrefs.PalettWinRect.left;
        place.right = gNewObjPrefs.PalettWinRect.right;
        // The size event of the move stretches the controls from here.
        gNewObjPrefs.PalettWinRect = PalToKitRct(created);
    } else {
        gNewObjPrefs.PalettWinRect.right = 0;
    }
    place.bottom = place.top + height;
    xvt_vobj_move(Win, &place);
    // A backend that reports the new size later finds the controls
    // stretched already and moves them no further.
    StretchPaletteControls(Win, saved ? PalToRct(gNewObjPrefs.PalettWinRect) : created);
}

void StorePalettePlace(WINDOW Win)
{
    const KitRct& r = gNewObjPrefs.PalettWinRect;
    PNT corners[2] = {{r.top, r.left}, {r.bottom, r.right}};
    xvt_vobj_translate_points(Win, PaletteMainWin(), corners, 2);
    gNewObjPrefs.PalettWinRect = KitRct{corners[0].v, corners[0].h, corners[1].v, corners[1].h};
}

void RememberPaletteSize(WINDOW Win)
{
    gNewObjPrefs.PalettWinRect = PalToKitRct(PalClientRect(Win));
}

void PaletteSizeEvent(WINDOW Win, const EVENT* Ev)
{
    const KitRct& last = gNewObjPrefs.PalettWinRect;
    if (last.right != 0 && last.right != Ev->v.size.width)
        StretchPaletteControls(Win, PalToRct(last));
    RememberPaletteSize(Win);
}

void StretchPaletteControls(WINDOW Win, const RCT& OldClient)
{
    const bool electric = xvt_win_get_ctl(Win, kWidthFollowingElt[0]) != NULL_WIN;
    for (const int id : electric ? kWidthFollowingElt : kWidthFollowing)
        if (const WINDOW ctl = xvt_win_get_ctl(Win, id); ctl != NULL_WIN)
            MoveCtlWithParent(ctl, Win, OldClient, 0, 0, 0, 1);
}
