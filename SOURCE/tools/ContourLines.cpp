// The contour computation: the value range of the field, the interval of
// the levels, the grid cells over the drawing area and the segments of
// every level, kept for the drawing in gContourLevels.
#include "SOURCE/tools/ContourLines.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/GraficObjwRect.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace tools;

ContourState gContourLevels;

namespace {

constexpr int kTxtNoContours = 2915;
constexpr int kTxtValues = 2914;
constexpr int kTxtLevel = 2916;
constexpr int kTxtNotNumeric = 3066;
constexpr int kMinObjects = 4;
constexpr int kNeighbours = 6;
// The single-precision value of 1e12, where the interval search stops.
constexpr double kMaxStep = 999999995904.0;

struct ValueRange {
    double minval = 1e20;
    double maxval = -1e20;
};

ValueRange ReadRange(CKyxObjArr& mngr, CFldRef& f)
{
    ValueRange r;
    for (int32_t n = 1; n <= mngr.Count(); ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr.GetObj(n));
        if (!Live(obj))
            continue;
        const double v = obj->dGetFld(f);
        r.minval = std::min(r.minval, v);
        r.maxval = std::max(r.maxval, v);
    }
    return r;
}

// The level as the field prints its values.
std::string LevelText(CDbObj* db, int16_t fld, double level)
{
    const char* format = db ? db->FldFormat(fld, 0) : nullptr;
    const size_t len = format ? std::strlen(format) : 0;
    const bool usable = len > 1 && format[0] == '%' && format[len - 1] == 'f' && !std::strchr(format + 1, '%');
    char buf[64];
    std::snprintf(buf, sizeof buf, usable ? format : "%g", level);
    return buf;
}

uint32_t LevelColor(CStyle* style, double level)
{
    if (!style)
        return uint32_t(ColorOfIndex(gColors.PictFg));
    const int step = style->StepOfValue(float(level));
    return uint32_t(GetRowColor(style->mStepAttribs[size_t(std::clamp(step, 0, MAX_STYLE_STEPS - 1))]));
}

void ShowNoContours(const char* suffix)
{
    CloseStatusWinIfTemp();
    MessageDlog("%s%s", GetStr1(kTxtNoContours), suffix);
}

// The levels from start while they do not pass maxval; false on a cancel.
bool ComputeLevels(const std::vector<CContourPolygon>& cells, const ValueRange& r, CDbObj* db, int16_t fld,
                   CStyle* style)
{
    const double step = gContourLevels.interval;
    const std::vector<double> levels = ContourLevelValues(r.minval, r.maxval, step);
    if (levels.empty())
        return true;
    const double start = levels.front();
    const long total = long(std::trunc((r.maxval - start) / step));
    std::vector<CContourPolygon> crossings;
    for (const double level : levels) {
        char line[256];
        std::snprintf(line, sizeof line, GetStr1(kTxtLevel), LevelText(db, fld, level).c_str(),
                      gContourLevels.unitText.c_str());
        if (StatusProgress(0, 0, long(std::trunc((level - start) / step)), total, "%s", line)) {
            gContourLevels.levels.clear();
            return false;
        }
        crossings.clear();
        CContourLevel out;
        out.level = level;
        FindLevelCrossings(level, cells, crossings);
        JoinLevelCrossings(level, crossings, out.segments);
        out.color = LevelColor(style, level);
        gContourLevels.levels.push_back(std::move(out));
    }
    return true;
}

// The drawing area in view coordinates: three times the drawing rectangle
// each way, clipped to the network's extent with a quarter of it around.
CWRect ContourArea()
{
    CWRect area = gApplWin.WinRect;
    area.Inflate(area.xWidth(), area.yWidth());
    CWRect net = gNetzMngr && gNetzMngr->Data() ? gNetzMngr->Data()->Border : CWRect(GSS);
    if (net.GetType() != GSS)
        (void)net.Convert(GSS, gApplWin.GSSyMax); // a border that cannot be converted clips nothing
    net.Inflate(net.xWidth() / 4, net.yWidth() / 4);
    area.Intersect(net);
    return area;
}

void AddPoints(CContourGrid& grid, CKyxObjArr& mngr, CFldRef& f, const CWRect& area)
{
    for (int32_t n = 1; n <= mngr.Count(); ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr.GetObj(n));
        auto* withRect = dynamic_cast<CGraficObjwRect*>(obj);
        if (!Live(obj) || !withRect)
            continue;
        float r[4] = {};
        withRect->CalcRect(r);
        const CWorldPoint centre((double(r[0]) + r[2]) / 2, (double(r[1]) + r[3]) / 2);
        if (!area.ContainsPoint(centre))
            continue;
        double wx = 0;
        double wy = 0;
        DevToWorld(centre.x, centre.y, &wx, &wy, 0);
        (void)grid.AddPoint(float(wx), float(wy), float(obj->dGetFld(f)));
    }
}

} // namespace

int32_t ContourGridSize(double areaWidth)
{
    const double spacing = double(gOptnTool.EvLinesGridOff) * double(gSize.PixPerMm);
    if (!(spacing > 0))
        return 0;
    int32_t n = DevInt(areaWidth / spacing);
    if (gExport && gExportFactor > 0)
        n /= gExportFactor;
    if (n > CONTOUR_MAX_GRID) {
        TraceMsg(1, "Contour grid of %d nodes per direction cut to %d\n", int(n), int(CONTOUR_MAX_GRID));
        n = CONTOUR_MAX_GRID;
    }
    return n;
}

std::vector<double> ContourLevelValues(double minval, double maxval, double step)
{
    std::vector<double> levels;
    if (!(step > 0))
        return levels;
    const double start = std::trunc(minval / step) * step;
    for (long k = 0;; ++k) {
        const double level = start + double(k) * step;
        if (level > maxval)
            break;
        levels.push_back(level);
    }
    return levels;
}

void ContourInterval(double range, double* step, double* thick)
{
    double s = 1e-12;
    bool byFive = false;
    while (range / s > 70 && s < kMaxStep) {
        s *= byFive ? 2 : 5;
        byFive = !byFive;
    }
    *step = s;
    *thick = byFive ? 10 * s : 5 * s;
}

const char* ContourLabelFormat(double range, const char* old)
{
    if (range > 10)
        return "%.0lf";
    if (range > 5)
        return "%.1lf";
    if (range > 1)
        return "%.2lf";
    return old;
}

int BuildContourCells(std::vector<CContourPolygon>& cells, int m, CFldRef& f)
{
    CKyxObjArr* mngr = Arr(m);
    if (gOptnTool.EvLinesGridOff <= 0) {
        ShowNoContours(" (EvLinesGridOff <= 0)");
        return -1;
    }
    const CWRect area = ContourArea();
    const int32_t n = ContourGridSize(area.xWidth());
    if (!mngr || !mngr->DB() || f.GetFldNoInDB(mngr->DB()) < 1 || n < 2)
        return -1;
    CContourGrid grid;
    if (grid.Init(mngr->Count(), n, kNeighbours) != 0)
        return -1;
    AddPoints(grid, *mngr, f, area);
    if (grid.Interpolate() != 0)
        return -1;
    cells.reserve(size_t(n - 1) * size_t(n - 1));
    for (int i = 1; i <= n - 1; ++i)
        for (int j = 1; j <= n - 1; ++j) {
            CContourPolygon cell;
            for (auto [a, b] : {std::pair{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}}) {
                const CContourPoint3 p = ContourGridVertex(grid, a, b);
                cell.vertices.push_back({p.x, p.y, p.z, 0, 0, 0});
            }
            cells.push_back(std::move(cell));
        }
    return 0;
}

void ComputeContours(int m, CFldRef& f, CStyle* style)
{
    gContourLevels.levels.clear();
    CKyxObjArr* mngr = Arr(m);
    if (!mngr || PrepareMngrEx(uint16_t(m), 1, 0, 0, 0, nullptr) != 0 || !mngr->DB())
        return;
    CDbObj* db = mngr->DB();
    const int16_t fld = f.GetFldNoInDB(db);
    if (fld < 1 || mngr->Count() < kMinObjects)
        return;
    if (!db->FldIsNum(fld, 0)) {
        MessageDlog(GetStr1(kTxtNotNumeric), db->FldName(fld));
        return;
    }
    StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtValues));
    const ValueRange r = ReadRange(*mngr, f);
    std::vector<CContourPolygon> cells;
    const int built = BuildContourCells(cells, m, f);
    if (built != 0 || r.minval == r.maxval) {
        if (gOptnTool.EvLinesGridOff > 0)
            ShowNoContours(r.minval == r.maxval ? " (minval == maxval)" : "");
        return;
    }
    const double range = r.maxval - r.minval;
    ContourInterval(range, &gContourLevels.interval, &gContourLevels.thickInterval);
    if (gOptnTool.EvLinesOffset != 0)
        gContourLevels.interval = gOptnTool.EvLinesOffset;
    if (gOptnTool.EvLinesThickOffset != 0)
        gContourLevels.thickInterval = gOptnTool.EvLinesThickOffset;
    gContourLevels.unitText = GetFldUnitText(db, uint16_t(m), fld);
    gContourLevels.labelFormat = ContourLabelFormat(range, gContourLevels.labelFormat.c_str());
    (void)ComputeLevels(cells, r, db, fld, style); // a cancel leaves no levels
    CloseStatusWinIfTemp();
    RememberContourOptions();
}
