// The drawing hooks of the program: the output devices' own functions and
// the world view's conversions.
#include "SOURCE/draw/DrawHookFns.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/WorldView.h"

namespace {

// The drawing colours of the current window from the picture colours; a
// solid brush on the screen, a hollow one elsewhere.
void PictureDrawColors()
{
    gDrawColors.Back = gColors.PictBg;
    gDrawColors.Brush = gColors.PictFg;
    gDrawColors.Pen = gColors.PictFg;
    gDrawColors.Fore = gColors.PictFg;
    gDrawColors.BrushPat = gModes.OutDev == 1 ? PAT_SOLID : PAT_HOLLOW;
}

} // namespace

DrawHooks ProgramDrawHooks()
{
    DrawHooks hooks;
    hooks.DevInt = DevInt;
    hooks.Polyline = HcDevDrawPolyline;
    hooks.TextPlace = PlotTextPlace;
    hooks.TextDraw = PlotTextDraw;
    hooks.StdDrawColors = PictureDrawColors;
    hooks.WorldToDev = WorldToDev;
    hooks.DevToWorld = DevToWorld;
    return hooks;
}
