// The grid of the quad maps: its set-up over the network border or an
// explicit rectangle, the cell of a world position, cell keys and the
// neighbourhood of a cell.
#include "SOURCE/netmodel/QuadMap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplWin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSrc = "KYXQUAD";
constexpr int kTxtGridTooLarge = 2815;
constexpr double kMaxCells = 32767;

// Whether the extent of one axis, in cells, lies within lo .. 32767;
// otherwise message 2815 names the axis and the extent.
bool ExtentFits(char axis, double extent, double cellSize, double lo)
{
    const double cells = extent / cellSize;
    if (cells >= lo && cells <= kMaxCells)
        return true;
    MessageDlog(GetStr1(kTxtGridTooLarge), axis, extent);
    return false;
}

int SetGrid(double x1, double y1, double x2, double y2, double cellSize, double lo)
{
    if (!ExtentFits('X', x2 - x1, cellSize, lo) || !ExtentFits('Y', y2 - y1, cellSize, lo))
        return -1;
    CQuadMap::smSetUp = CQuadSetUp{x1, y1, x2, y2, cellSize};
    return 0;
}

// The offset in cells, truncated toward zero and held to the 16-bit range
// (a position far outside the grid lands in an edge cell; every hit is
// still checked by its distance).
int16_t CellIndex(double offset, double cellSize)
{
    if (!(cellSize > 0) || std::isnan(offset))
        return 0;
    return int16_t(int(std::clamp(offset / cellSize, -kMaxCells, kMaxCells)));
}

} // namespace

CQuadSetUp CQuadMap::smSetUp;

double QuadUnitFactor()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
}

int SetUpQuadGrid(float cellSize)
{
    if (!gNetzMngr || !gNetzMngr->Data())
        return -1;
    CWRect border = gNetzMngr->Data()->Border;
    if (border.GetType() != World && border.Convert(World, gApplWin.GSSyMax) != 0)
        return -1;
    const double maxOff = double(cellSize) * QuadUnitFactor();
    if (!(maxOff > 0)) {
        InternalError("smSetUp.mWorldMaxOff > 0.", 0, kSrc, __LINE__);
        return -1;
    }
    return SetGrid(border.x1, border.y1, border.x2, border.y2, maxOff, 0);
}

int SetUpQuadGridExplicit(double x1, double y1, double x2, double y2, double maxOff)
{
    if (!(maxOff > 0)) {
        InternalError("maxOff > 0.", 0, kSrc, __LINE__);
        return -1;
    }
    return SetGrid(x1, y1, x2, y2, maxOff, -kMaxCells);
}

CQuadCell QuadCellOf(double wx, double wy)
{
    const CQuadSetUp& g = CQuadMap::smSetUp;
    return CQuadCell{CellIndex(wx - g.x1, g.mWorldMaxOff), CellIndex(wy - g.y1, g.mWorldMaxOff)};
}

int32_t QuadCellKey(CQuadCell cell)
{
    return int32_t((uint32_t(uint16_t(cell.i)) << 16) | uint16_t(cell.j));
}

CQuadCell QuadNeighbour(CQuadCell cell, int n)
{
    static constexpr int kDi[9] = {0, 1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDj[9] = {0, 0, 0, 1, -1, 1, -1, 1, -1};
    if (n < 0 || n > 8) {
        InternalErrorNo(n, kSrc, __LINE__);
        return cell;
    }
    return CQuadCell{int16_t(cell.i + kDi[n]), int16_t(cell.j + kDj[n])};
}
