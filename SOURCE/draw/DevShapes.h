// Further shapes of the output device that the node symbols need: sectors
// (pies), the raised 3-D frame of a rectangle and the
// icons of the language bundle. Like the other device operations each
// appends one line to the drawing record and draws on the window through
// the kit (program device coordinates, y up).
#pragma once

#include "SOURCE/draw/OutputDevice.h"
#include "platform/kit/KitTypes.h"

// The sector of the circle of radius r around (x, y) from angle start to
// angle end, tenths of a degree counter-clockwise from the positive x
// axis, filled with the current brush; 0 or -1.
int HcDevDrawPie(WINDOW win, int x, int y, int r, int start, int end);
// The arc of the circle of radius r around (x, y) from angle start to
// angle end (tenths of a degree, counter-clockwise from the positive x
// axis); 0, or -1 without a window.
int HcDevDrawArc(WINDOW win, int x, int y, int r, int start, int end);
// The raised 3-D frame inside the rectangle x1, y1, x2, y2: light upper
// and left edges, dark lower and right edges; 0 or -1.
int HcDevDraw3DRect(WINDOW win, const int* rect);
// Icon no of the loaded language bundle (icon<no>.bmp beside its texts)
// with its upper left corner at (x, y); its size in width and height.
// 0, or -1 when the icon cannot be read or there is no window.
int HcDevDrawIcon(WINDOW win, int x, int y, int no, int* width = nullptr, int* height = nullptr);
// The colour of the next texts, of HcDevDrawText and of the value texts
// (the graphic state's colour), a colour-map index.
void HcDevSetTextColor(WINDOW win, int colorIdx);
// The size of bitmap no of the loaded language bundle (bitmap<no>.bmp);
// 0, or -1 (sizes 0) when it cannot be read.
int HcDevBitmapSize(int no, int* width, int* height);
// Bitmap no scaled to width x height with its upper left corner at (left,
// top); pure blue (0, 0, 255) is transparent. 0, or -1 when the bitmap
// cannot be read or there is no window.
int HcDevDrawBitmap(WINDOW win, int left, int top, int no, int width, int height);
// A polyline in the inverting mode: drawing it twice leaves the picture
// as it was. 0, or -1 without a window.
int HcDevDrawXorPolyline(WINDOW win, int count, const PNT* points);
