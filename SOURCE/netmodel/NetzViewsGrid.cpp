// The grid of the graphic window: small crosses at every grid point of the
// view, left out when they would lie too close together, and the command
// that switches the grid on and off.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StatusBar.h"

#include <cmath>

namespace {

constexpr int kTxtGridNoSize = 1720;
constexpr int kTxtGridTooDense = 2920;
// Crosses closer than this many drawing units are not drawn.
constexpr int kMinGridUnits = 15;

// One cross: a vertical stroke from 1 below to 2 above the point and a
// horizontal one from 1 left to 2 right of it.
void DrawCross(double x, double y)
{
    DrawDevRect(x, y - 1, x, y + 2);
    DrawDevRect(x - 1, y, x + 2, y);
}

} // namespace

void CNetzManager::DrawGrid(int erase)
{
    const double step = gGridWidth * (mLengthInMetres ? 1.0 : 0.001);
    const double devStepX = step * gWorldView.Scalx;
    const double devStepY = step * gWorldView.Scaly;
    if (step <= 0 || kMinGridUnits * gSize.UnitX > devStepX || kMinGridUnits * gSize.UnitY > devStepY)
        return;
    if (gCurViewArea.w / 2 < devStepX && gCurViewArea.h / 2 < devStepY) {
        StatusBarTextId(0, kTxtGridTooDense);
        return;
    }
    SetDrawPen(1, 0, ColorOfIndex(erase ? gColors.PictBg : gColors.PictFg));
    // The grid point at or before the view's lower left corner.
    double wx0 = 0;
    double wy0 = 0;
    DevToWorld(gCurViewArea.x, gCurViewArea.y, &wx0, &wy0, 0);
    wx0 = std::floor(wx0 / step) * step;
    wy0 = std::floor(wy0 / step) * step;
    const int rows = int(gCurViewArea.h / devStepY) + 2;
    const int cols = int(gCurViewArea.w / devStepX) + 2;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            double x = 0;
            double y = 0;
            WorldToDev(wx0 + col * step, wy0 + row * step, &x, &y, 0);
            DrawCross(x, y);
        }
    SetDrawPen(gDrawState.LineWidth, 0, gDrawState.ColorValue);
}

void CNetzManager::ToggleGrid()
{
    if (!gOptnGraf.Grid && gGridWidth <= 0) {
        MessageDlogTxt(kTxtGridNoSize);
        return;
    }
    const int wasShown = gOptnGraf.Grid;
    gOptnGraf.Grid = wasShown ? 0 : 1;
    DrawGrid(wasShown);
    // The grid just drawn is what the window waited for.
    if (gOptnGraf.Grid)
        gGrafWinRedrawPending = 0;
}
