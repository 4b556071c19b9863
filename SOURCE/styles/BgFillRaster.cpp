// The cells of the background-fill raster: each keeps the three nearest
// objects it has been reached by, and an object spreads from its point
// through the cells of each quadrant for as long as it gets into them.
// The spreading walks the cells with an explicit stack in the order of a
// depth-first walk that goes along the row first and then along the
// column, so that large windows need no deep call stack.
#include "SOURCE/styles/BgFill.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr int kTxtNoRasterMemory = 1311;
constexpr int kMaxCandSpacing = 32767;

// The spacing of an object at o from the cell point c: the Euclidean
// distance rounded down plus the raster's offset, at most 32767.
int CandSpacing(const BGRaster& raster, BGPoint o, BGPoint c)
{
    const double dx = double(c.x) - double(o.x), dy = double(c.y) - double(o.y);
    const double spacing = std::floor(std::sqrt(dx * dx + dy * dy)) + raster.SpacingOffset;
    return spacing >= kMaxCandSpacing ? kMaxCandSpacing : int(spacing);
}

} // namespace

int SetupBGRaster(BGRaster& raster, int left, int bottom, int right, int top, int cellFactor, int mngr)
{
    raster = BGRaster{};
    raster.Left = left;
    raster.Bottom = bottom;
    raster.Right = right;
    raster.Top = top;
    raster.Width = right - left;
    raster.Height = top - bottom;
    raster.Mngr = mngr;
    raster.CellSize = std::max(1, cellFactor * std::max(1, int(gSize.LineUnitX)));
    raster.SpacingOffset = 2 * raster.CellSize - 2;
    if (raster.Width < 0 || raster.Height < 0)
        return -1;
    const int64_t count = int64_t(raster.Width / raster.CellSize + 1) * int64_t(raster.Height / raster.CellSize + 1);
    try {
        if (count > std::numeric_limits<int32_t>::max())
            throw std::bad_alloc();
        raster.Cells.assign(size_t(count), BGCell{});
    } catch (const std::bad_alloc&) {
        raster.Cells = {};
        MessageDlogTxt(kTxtNoRasterMemory);
        return -1;
    }
    raster.CellCount = int(count);
    return 0;
}

int CellInsert(BGCell& cell, int32_t arrNo, int spacing)
{
    if (arrNo < 1) {
        AssertFailed("ArrNo > 0", __FILE__, __LINE__);
        return 0;
    }
    auto& cand = cell.Cand;
    for (size_t k = 0; k < cand.size(); ++k) {
        if (cand[k].ArrNo == arrNo) {
            if (spacing >= cand[k].Spacing)
                return 0;
            cand[k].Spacing = int16_t(spacing);
            return 1;
        }
        if (cand[k].ArrNo != 0 && cand[k].Spacing <= spacing)
            continue;
        // The entries from slot k on move one place back, the last one
        // falling out; a farther entry of the same object goes instead.
        std::array<BGCandidate, 3> moved{};
        size_t n = 0;
        for (size_t j = 0; j < k; ++j)
            moved[n++] = cand[j];
        moved[n++] = BGCandidate{int16_t(spacing), arrNo};
        for (size_t j = k; j < cand.size() && n < moved.size(); ++j)
            if (cand[j].ArrNo != 0 && cand[j].ArrNo != arrNo)
                moved[n++] = cand[j];
        cand = moved;
        return 1;
    }
    return 0;
}

void CellColor(BGCell& cell, const std::vector<int32_t>& rgb)
{
    cell.Color = 0;
    if (!cell.HasCandidate())
        return;
    double weight[3] = {};
    double total = 0;
    for (size_t k = 0; k < cell.Cand.size() && cell.Cand[k].ArrNo != 0; ++k) {
        const double inverse = 1.0 / double(cell.Cand[k].Spacing);
        weight[k] = inverse * inverse;
        total += weight[k];
    }
    int32_t color = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double channel = 0;
        for (size_t k = 0; k < cell.Cand.size() && cell.Cand[k].ArrNo != 0; ++k) {
            const size_t arrNo = size_t(cell.Cand[k].ArrNo);
            const int32_t objColor = arrNo < rgb.size() ? rgb[arrNo] : 0;
            channel += weight[k] / total * double((objColor >> shift) & 0xFF);
        }
        color |= int32_t(channel) << shift;
    }
    cell.Color = color;
}

void SpreadCell(BGRaster& raster, int32_t arrNo, BGPoint o, BGPoint c, int dx, int dy)
{
    if (raster.Cells.empty())
        return;
    std::vector<BGPoint>& pending = raster.Pending;
    pending.clear();
    pending.push_back(c);
    while (!pending.empty()) {
        const BGPoint p = pending.back();
        pending.pop_back();
        if (!raster.Contains(p))
            continue;
        ++raster.Visits;
        const int inserted = CellInsert(raster.CellAt(p), arrNo, CandSpacing(raster, o, p));
        if (!inserted && (p.x != o.x || p.y != o.y))
            continue;
        if (dx == 0 && dy == 0)
            continue;
        // The row's next cell is entered first, the column's after all
        // that the row's next cell leads to.
        pending.push_back(BGPoint{p.x, p.y + dy * raster.CellSize});
        pending.push_back(BGPoint{p.x + dx * raster.CellSize, p.y});
    }
}

void SpreadObject(BGRaster& raster, BGPoint p, int32_t arrNo)
{
    SpreadCell(raster, arrNo, p, p, 1, 1);
    SpreadCell(raster, arrNo, p, p, 1, -1);
    SpreadCell(raster, arrNo, p, p, -1, 1);
    SpreadCell(raster, arrNo, p, BGPoint{p.x - raster.CellSize, p.y - raster.CellSize}, -1, -1);
}
