// The background fill of the display styles: every object of one element
// manager has an RGB colour, and the background of the visible plan takes
// at every place a mix of the colours of the up to three nearest objects,
// weighted by the inverse square of their spacing. The colours are worked
// out once per application of the style on a raster of cells (a coarse
// pass finds the nearest objects cheaply, a fine pass starts from them)
// and drawn as one bitmap under all managers each time the network is
// drawn. One fine raster exists for the whole program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One of the three nearest objects of a cell: its spacing from the cell
// and its array number (0: the slot is empty).
struct BGCandidate {
    int16_t Spacing = 0;
    int32_t ArrNo = 0;
};

// A cell: its candidates in ascending spacing, no object twice, and its
// colour 0x00RRGGBB once worked out.
struct BGCell {
    std::array<BGCandidate, 3> Cand{};
    int32_t Color = 0;
    bool HasCandidate() const { return Cand[0].ArrNo != 0; }
};

// A point of the raster in view pixels (y upwards).
struct BGPoint {
    int x = 0;
    int y = 0;
};

// A raster of square cells over an integer rectangle of view pixels; the
// cells run row by row from the bottom, a row holding Width / CellSize + 1
// cells.
struct BGRaster {
    std::vector<BGCell> Cells; // "PntArray"
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int Width = 0;
    int Height = 0;
    int Mngr = 0;
    int CellSize = 1;
    // 2 x cell size - 2, added to every spacing.
    int SpacingOffset = 0;
    int CellCount = 0;
    // Cells entered while spreading.
    int64_t Visits = 0;
    // The points still to be entered by the spreading under way.
    std::vector<BGPoint> Pending;

    int RowCells() const { return Width / CellSize + 1; }
    // Edges included.
    bool Contains(BGPoint p) const { return p.x >= Left && p.x <= Right && p.y >= Bottom && p.y <= Top; }
    // The cell of a point inside the rectangle.
    BGCell& CellAt(BGPoint p) { return Cells[CellIndex(p)]; }
    const BGCell& CellAt(BGPoint p) const { return Cells[CellIndex(p)]; }
    std::size_t CellIndex(BGPoint p) const
    {
        return std::size_t((p.x - Left) / CellSize) + std::size_t(RowCells()) * std::size_t((p.y - Bottom) / CellSize);
    }
};

// Sets the raster up on the rectangle (left, bottom, right, top) with
// cells of cellFactor times the view's line-width unit, all empty. A
// rectangle without extent, or cells that cannot be had (text 1311), leave
// the raster without cells. 0, or -1 without cells.
int SetupBGRaster(BGRaster& raster, int left, int bottom, int right, int top, int cellFactor, int mngr);

// Enters object arrNo at the spacing into the cell: 1 when the cell
// changed. An array number below 1 is the assertion "ArrNo > 0".
int CellInsert(BGCell& cell, int32_t arrNo, int spacing);
// The cell's colour from the RGB colours of its candidates (index = array
// number), weighted by the inverse square of their spacings; 0 without
// candidates.
void CellColor(BGCell& cell, const std::vector<int32_t>& rgb);
// Spreads object arrNo at point o from the cell point c on in the
// direction (dx, dy), in steps of one cell, while the object gets into the
// cells it reaches.
void SpreadCell(BGRaster& raster, int32_t arrNo, BGPoint o, BGPoint c, int dx, int dy);
// Spreads object arrNo from its point p into the four quadrants.
void SpreadObject(BGRaster& raster, BGPoint p, int32_t arrNo);
// Spreads every shown object of manager mngr, its points moved by offset
// in x and y.
void FillRaster(BGRaster& raster, int16_t mngr, int offset);

// Works out the fine raster of manager mngr for the current view, rgb
// giving the colour of every array number; replaces the previous raster.
void MakeBGColorPixelArray(int16_t mngr, const std::vector<int32_t>& rgb);
// Draws the fine raster as one bitmap onto the graphic window: 1 when
// drawn, 0 without a raster, while a DXF file is written, or when the
// bitmap cannot be had.
int BitMapOutput();
// Frees the fine raster.
void FreeBGRaster();
// Applies the first active background-fill style again (after the
// objects' view positions changed).
void ReapplyBGFill();
// The fine raster, or null.
const BGRaster* BGFillRaster();
