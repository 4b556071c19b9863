// The tank symbols: the open vessel filled to its level with the mark of
// its minimum level, and the gas holder of gas networks. Used by tanks,
// two-pole tanks and the link symbols. Coordinates are view units, y up.
#pragma once

struct StrPartGeom;

// The vessel of width w and height h around (x, y), contents up to level
// (share of h) and the mark at mark (share of h); erase draws it in the
// picture background.
void DrawTankSymbol(int erase, int active, int x, int y, int w, int h, float level, float mark);
// The vessel at the midpoint of the bound link part, twice the part's
// symbol half size wide and high.
void DrawTankSymbolOnPart(int erase, int active, const StrPartGeom& part, float level, float mark);
// The gas holder: a circle of radius w/2 + w/4 filled up to level, with
// the mark chord; radius (when given) gets the circle's radius. Level and
// mark are taken within 0..1.
void DrawGasHolderSymbol(int erase, int x, int y, int w, float level, float mark, int* radius);

