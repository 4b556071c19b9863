// Options of the background pictures and DXF drawings as the objects read
// them: drawing DXF children in grey on white, and the grey they get.
#pragma once

#include <cstdint>

struct PicMngrOptions {
    int32_t PictsGreyOnWhite = 0; // DXF drawings in grey on a white background
    int32_t GreyPercent = 50;     // how dark the grey is, in percent
    int32_t NoPictStatus = 0;     // drawing pictures shows no status-bar text
};
extern PicMngrOptions gPicMngrOptions;

// The grey colour value: (100 - p) * 255 / 100 in all three channels, p
// the configured grey percentage.
int32_t GreyColorValue();
