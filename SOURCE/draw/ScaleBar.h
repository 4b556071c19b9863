// The graphic scale bar of the plot legend and the coordinate rulers along
// the edges of a cadastre sheet: a bar with major and minor ticks every
// power-of-ten step of world length, labelled from 0 (bar) or with the
// world coordinates (ruler), drawn in device coordinates of the current
// output with the value-text stroke font.
#pragma once

// Draws a bar from (xStart, yStart) to (xEnd, yEnd): vertical when xStart
// equals xEnd, else horizontal. flip puts ticks and labels on the other
// side (below a horizontal bar, left of a vertical one); ruler selects the
// coordinate-ruler mode. A horizontal bar moves the legend cursor
// (gLegendY) below itself. Nothing is drawn without a view scale.
void DrawScaleBar(float xStart, float yStart, float xEnd, float yEnd, int flip, int ruler);

// The major step of a bar in device units for a view scale (device units
// per world unit), the reference length t and the shortest step allowed
// (k character heights): the smallest power-of-ten world step from 1e-7
// that makes at most ten steps of t, halved when longer than t/2, else
// doubled once when shorter than the minimum.
double ScaleBarStep(double scale, double t, double minStep);
// The decimals of a bar's labels for its step in device units: by half
// the world step h in bar mode (h < 0.1: 3, h < 1: 2, h < 10: 1, else 0),
// by the length unit in ruler mode (metres 0, kilometres 3).
int ScaleBarDecimals(double step, double scale, int ruler, int metres);
