// Drawing the contour lines: each level in its colour, the thick levels
// with a wider pen and a label at the middle of every line long enough to
// carry it, turned along the line.
#include "SOURCE/tools/ContourLines.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Labels are drawn on lines longer than this on the device.
constexpr double kMinLabelMm = 10;

std::string LabelText(double level)
{
    char buf[64];
    const std::string& format = gContourLevels.labelFormat;
    if (format.empty())
        buf[0] = '\0';
    else
        std::snprintf(buf, sizeof buf, format.c_str(), level);
    std::string unit = gContourLevels.unitText;
    unit.erase(0, unit.find_first_not_of(' '));
    unit.erase(unit.find_last_not_of(' ') + 1);
    return buf + unit;
}

// Whether the box of the two points overlaps the visible rectangle.
bool Visible(double x1, double y1, double x2, double y2)
{
    PixRect r;
    gApplWin.WinRect.GetPixRect(&r);
    const int left = std::min(r.left, r.right);
    const int right = std::max(r.left, r.right);
    const int bottom = std::min(r.bottom, r.top);
    const int top = std::max(r.bottom, r.top);
    return std::max(x1, x2) > left && std::min(x1, x2) < right && std::max(y1, y2) > bottom &&
           std::min(y1, y2) < top;
}

void DrawLabel(const std::string& text, double x1, double y1, double x2, double y2)
{
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (!(len > kMinLabelMm * double(gSize.PixPerMm)))
        return;
    float cos = float((x2 - x1) / len);
    float sin = float((y2 - y1) / len);
    if (cos < 0) { // never upside down
        cos = -cos;
        sin = -sin;
    }
    PlotTextSetup(DevInt((x1 + x2) / 2), DevInt((y1 + y2) / 2), 0, 0, cos, sin, 0, 0, 0);
    (void)PlotTextDraw(text.c_str()); // nothing to draw on without a window
}

} // namespace

void DrawContourLevel(const CContourLevel& level)
{
    const bool thick = IsThickContourLevel(level.level, gContourLevels.thickInterval) != 0;
    SetWinPen(NULL_WIN, COLOR(level.color), thick ? 2 : 0, P_SOLID);
    const std::string label = thick ? LabelText(level.level) : std::string();
    for (const CContourPolygon& seg : level.segments)
        for (size_t k = 0; k + 1 < seg.vertices.size(); ++k) {
            const CContourVertex& a = seg.vertices[k];
            const CContourVertex& b = seg.vertices[k + 1];
            double x1 = 0;
            double y1 = 0;
            double x2 = 0;
            double y2 = 0;
            WorldToDev(a.crossx, a.crossy, &x1, &y1, 0);
            WorldToDev(b.crossx, b.crossy, &x2, &y2, 0);
            if (!Visible(x1, y1, x2, y2))
                continue;
            const PNT line[2] = {{DevInt(y1), DevInt(x1)}, {DevInt(y2), DevInt(x2)}};
            (void)HcDevDrawPolyline(NULL_WIN, 2, line); // nothing to draw on without a window
            if (thick)
                DrawLabel(label, x1, y1, x2, y2);
        }
}

void DrawContours()
{
    if (gContourLevels.levels.empty())
        return;
    for (const CContourLevel& level : gContourLevels.levels)
        DrawContourLevel(level);
    SetWinPen(NULL_WIN, CurrentPen().color, 0, P_SOLID);
}

int IsThickContourLevel(double level, double thick)
{
    if (!(thick > 0))
        return 0;
    const double k = std::round(level / thick);
    return std::fabs(k * thick - level) < thick / 50 ? 1 : 0;
}

void ClearContours()
{
    gContourLevels.levels.clear();
}
