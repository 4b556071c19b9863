// State of the picture code that the picture array asks while drawing and
// closing: whether a DXF export is drawing the plan right now.
#pragma once

// Set while the DXF export draws the plan; the picture array draws no
// background pictures meanwhile.
extern int gDxfExportActive;
