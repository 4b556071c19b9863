// The cell grid of the free-end pass.
#include "SOURCE/netfiles/ReorgFreeGrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Cell numbers stay far inside 64 bits whatever the coordinates.
constexpr double kCellLimit = 4.0e18;
// A node line longer than this many cells is entered at its two ends only,
// so that a stray coordinate cannot fill the memory.
constexpr double kMaxLineCells = 4.0e6;

int64_t CellNo(double v)
{
    const double f = std::floor(v);
    if (!(f > -kCellLimit))
        return int64_t(-kCellLimit);
    return f < kCellLimit ? int64_t(f) : int64_t(kCellLimit);
}

} // namespace

bool CReorNoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
}

size_t CReorGrid::Hash::operator()(const CReorCell& c) const
{
    return std::hash<int64_t>()(c.cx) ^ (std::hash<int64_t>()(c.cy) * 0x9E3779B97F4A7C15ull);
}

void CReorGrid::Setup(double originX, double originY, double cellSize)
{
    mOriginX = originX;
    mOriginY = originY;
    mCell = cellSize > 0 ? cellSize : 1;
    mCells.clear();
}

CReorCell CReorGrid::CellOf(double x, double y) const
{
    return {CellNo((x - mOriginX) / mCell), CellNo((y - mOriginY) / mCell)};
}

void CReorGrid::AddToCell(const CReorCell& c, int32_t rec)
{
    std::vector<int32_t>& entries = mCells[c];
    if (entries.empty() || entries.back() != rec)
        entries.push_back(rec);
}

void CReorGrid::Add(double x, double y, int32_t rec) { AddToCell(CellOf(x, y), rec); }

void CReorGrid::AddLine(double x1, double y1, double x2, double y2, int32_t rec)
{
    if ((std::fabs(x2 - x1) + std::fabs(y2 - y1)) / mCell > kMaxLineCells) {
        Add(x1, y1, rec);
        Add(x2, y2, rec);
        return;
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t c1 = CellOf(x1, y1).cx;
    const int64_t c2 = CellOf(x2, y2).cx;
    // Column by column: the part of the line inside the column's strip
    // covers the cells between the cells of its two ends.
    for (int64_t c = c1; c <= c2; ++c) {
        const double left = std::max(x1, mOriginX + double(c) * mCell);
        const double right = std::min(x2, mOriginX + double(c + 1) * mCell);
        const auto yAt = [&](double x) { return x2 == x1 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
        int64_t lo = CellOf(left, yAt(left)).cy;
        int64_t hi = CellOf(right, yAt(right)).cy;
        if (x2 == x1) {
            lo = CellOf(x1, y1).cy;
            hi = CellOf(x1, y2).cy;
        }
        if (hi < lo)
            std::swap(lo, hi);
        for (int64_t r = lo; r <= hi; ++r)
            AddToCell({c, r}, rec);
    }
}

const std::vector<int32_t>* CReorGrid::At(const CReorCell& c) const
{
    const auto it = mCells.find(c);
    return it == mCells.end() ? nullptr : &it->second;
}

std::vector<CReorCell> CReorGrid::SearchOrder(const CReorCell& c)
{
    static constexpr int kSteps[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    std::vector<CReorCell> cells;
    cells.reserve(9);
    for (const auto& s : kSteps)
        cells.push_back({c.cx + s[0], c.cy + s[1]});
    return cells;
}

void CReorGrid::Clear()
{
    mCells.clear();
    mCells.rehash(0);
}
