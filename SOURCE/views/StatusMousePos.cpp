// The mouse position in the status bar's coordinate fields.
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>

namespace {

constexpr int kXField = 6;
constexpr int kYField = 7;

// The position last shown; none while the fields are empty.
struct Shown {
    bool any = false;
    double x = 0;
    double y = 0;
};
Shown gShown;

// The coordinate fields change their widths: the whole bar is drawn.
void Redraw()
{
    if (!gExport)
        DrawStatusBar(StatusBarKitWin());
}

} // namespace

void ShowMousePosition(const CWorldPoint* pnt)
{
    StatusBarField& fx = gStatusBarFields[kXField];
    StatusBarField& fy = gStatusBarFields[kYField];
    if (pnt == nullptr) {
        if (gShown.any) {
            fx.Text[0] = fy.Text[0] = '\0';
            gShown.any = false;
            Redraw();
        }
        return;
    }
    const double x = pnt->WorldX(), y = pnt->WorldY();
    if (gShown.any && gShown.x == x && gShown.y == y)
        return;
    const bool metres = gNetzMngr != nullptr && gNetzMngr->mLengthInMetres != 0;
    std::snprintf(fx.Text, sizeof fx.Text, metres ? "x:%.1lf" : "x:%.4lf", x);
    std::snprintf(fy.Text, sizeof fy.Text, metres ? "y:%.1lf" : "y:%.4lf", y);
    gShown = {true, x, y};
    Redraw();
}
