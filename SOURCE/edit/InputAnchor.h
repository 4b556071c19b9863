// The anchor of the rubber-band lines of the input modes: the device
// position of the object entered last, from which the next line is drawn.
#pragma once

struct InputAnchor {
    int Set = 0; // an anchor is held
    int X = 0;
    int Y = 0;
};
extern InputAnchor gInputAnchor;

// Stores (x, y) as the anchor.
void SetInputAnchor(int x, int y);
