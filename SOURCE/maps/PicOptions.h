// Options of the background pictures and DXF drawings as the objects read
// them: drawing DXF children in grey on white, and the grey they get.
#pragma once

#include <cstdint>

struct PicMngrOptions {
    int32_t PictsGreyOnWhite = 0; // DXF drawings in grey on a white background
    int32_t GreyPercent = 50;     // how dark the grey is, in percent
    int32_t NoPictStatus = 0;     // drawing pictures shows no status-bar text
    // Option variables of the picture layers: the ten layers of the old
    // picture model (switched on automatically between a smallest and a
    // largest scale, permanent, their names), the first number of inserted
    // pictures, transparency and grey rendering, the black thresholds on
    // the screen and on paper, and the line width of DXF drawings.
    int32_t OldEbPicAutoSet[10] = {};
    int32_t OldEbPicPermanent[10] = {};
    int32_t OldEbPicAllOff = 0;
    float OldEbPicAutoSetMin[10] = {10000.0f, 5000.0f, 1000.0f, 500.0f, 250.0f, 1.0f};
    float OldEbPicAutoSetMax[10] = {100000.0f, 10000.0f, 5000.0f, 1000.0f, 500.0f, 250.0f};
    char OldEbPicNames[10][20] = {};
    int32_t OldDefPicLRUCount = 2000;
    int32_t InsertPicsStartNo = 1;
    int32_t PictsTransparent = 1;
    int32_t GreyScale = 1;
    int32_t BlackSetScreen = 38;
    int32_t BlackSetPrint = 38;
    float DXFLineWidth = 0.0f;
    int32_t PictsGreyAcrobatCompatible = 0;
};
extern PicMngrOptions gPicMngrOptions;

// The grey colour value: (100 - p) * 255 / 100 in all three channels, p
// the configured grey percentage.
int32_t GreyColorValue();
