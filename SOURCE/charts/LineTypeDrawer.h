// The samples of the eight user line types in a dialog control: eight
// horizontal lines, evenly spaced from the top of the drawing area, each in
// its line type as the options define it at the moment of drawing.
#pragma once

#include "SOURCE/charts/PortableGDI.h"

class CLineTypeDrawer : public CPortableGDI {
public:
    // The kit colour of the sample lines: black with the kit's attribute
    // byte.
    static constexpr COLOR kSampleColor = 0x7000000;
    static constexpr int kSampleCount = 8;
    // The lines keep this distance from the left and right edges.
    static constexpr int kSampleInset = 5;

    CLineTypeDrawer(WINDOW dlg, int ctlId) : CPortableGDI(dlg, ctlId) {}

    // Row i (0 .. 7) of the drawing area's height h, spaced h / 8 + 1,
    // shows line type i + 1 in its middle.
    void Draw() override;
    // The y of sample i in a drawing area from top to bottom.
    static int SampleY(int top, int bottom, int i);
};

// Draws the samples into control ctlId of dialog dlg once: a drawer made,
// painted and dropped at once.
void DrawLineTypeSamples(WINDOW dlg, int ctlId);
