// The last input point: the integer view position of the object entered
// last, from which the rubber-band line of the line input modes starts.
#pragma once

struct LastInputPnt {
    int Set = 0; // an anchor is held
    int X = 0;
    int Y = 0;
};
extern LastInputPnt gLastInputPnt;

// Stores (x, y) as the anchor.
void SetLastInputPnt(int x, int y);
