// The two datum regions: grids of cells over latitude and longitude, each
// cell inside (1) or outside (0). A row of a grid is a run of columns set.
#include "PYLOS/Pylos.h"

#include <cmath>

namespace {

// Rows from..to (counted from the south) have columns first..last set.
struct PylosRowRun {
    int fromRow, toRow, firstCol, lastCol;
};

struct PylosGrid {
    double lat0, lon0; // origin: the south-west corner
    int rows, cols;    // cells of 0.2 degrees latitude, 1/3 degree longitude
    const PylosRowRun* runs;
    int runCount;
};

// Region 1; its row 0 has no cell set.
const PylosRowRun kRegion1Runs[] = {
    {1, 1, 15, 18},  {2, 5, 7, 24},   {6, 9, 7, 26},   {10, 11, 3, 26}, {12, 12, 3, 23}, {13, 15, 3, 22},
    {16, 17, 3, 21}, {18, 24, 2, 17}, {25, 34, 4, 19}, {35, 39, 8, 19}, {40, 40, 8, 14},
};

const PylosRowRun kRegion2Runs[] = {
    {0, 0, 1, 8},    {1, 1, 1, 10},   {2, 2, 0, 11},   {3, 7, 0, 16},   {8, 10, 2, 16},  {11, 13, 3, 15},
    {14, 15, 3, 14}, {16, 17, 2, 14}, {18, 20, 3, 14}, {21, 21, 5, 14}, {22, 22, 7, 12}, {23, 23, 10, 12},
};

const PylosGrid kRegion1 = {47.0, 5.0, 41, 27, kRegion1Runs, sizeof kRegion1Runs / sizeof kRegion1Runs[0]};
const PylosGrid kRegion2 = {50.0, 9.66666666666667, 24, 17, kRegion2Runs,
                            sizeof kRegion2Runs / sizeof kRegion2Runs[0]};

// The indices are cut towards zero, so a point up to one cell south or
// west of the origin still falls into row or column 0.
int PylosInGrid(const PylosGrid& grid, double latitude, double longitude)
{
    const double col = std::trunc((longitude - grid.lon0) * 3);
    const double row = std::trunc((latitude - grid.lat0) * 5);
    // Compared as doubles first: a far or undefined point never becomes
    // an index.
    if (!(col >= 0 && col < grid.cols && row >= 0 && row < grid.rows))
        return 0;
    const int r = static_cast<int>(row);
    const int c = static_cast<int>(col);
    for (int i = 0; i < grid.runCount; ++i) {
        const PylosRowRun& run = grid.runs[i];
        if (r >= run.fromRow && r <= run.toRow)
            return c >= run.firstCol && c <= run.lastCol ? 1 : 0;
    }
    return 0;
}

} // namespace

int PylosInRegion1Grid(double latitude, double longitude)
{
    return PylosInGrid(kRegion1, latitude, longitude);
}

int PylosInRegion2Grid(double latitude, double longitude)
{
    return PylosInGrid(kRegion2, latitude, longitude);
}

int PylosDatumRegion(double latitude, double longitude, int& region)
{
    if (PylosInRegion1Grid(latitude, longitude))
        region = 1;
    else if (PylosInRegion2Grid(latitude, longitude))
        region = 2;
    else
        region = -1;
    return region;
}
