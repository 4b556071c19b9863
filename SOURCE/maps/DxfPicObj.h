// The vector picture: a background picture whose file is a CAD drawing.
// The drawing brings its own coordinates: it is placed at its extents, 1:1
// in world coordinates, offers snap points and takes part in the shared
// layer table. Until the user moves or resizes it, it reports the
// drawing's exact extents as its rectangle.
#pragma once

#include "SOURCE/base/WRect.h"
#include "SOURCE/maps/DxCad.h"
#include "SOURCE/maps/PictInterface.h"

class CDxfPicObj : public CPictureInterface {
public:
    using CPictureInterface::CPictureInterface;

    // First placement: opens the drawing (after the user agreed) and puts
    // the picture at its extents; 0, -1 refused, or the load's error.
    int Reload() override;
    void FitRect(double* out) override;
    int NearestPoint(const CWorldPoint& point, CWorldPoint& out) override;
    // Opens the drawing with the picture's memory figure as progress
    // maximum and its angle; an obsolete "._XF" file beside a DXF file is
    // deleted. 0 or the load's error.
    int Load() override;
    int IsLoaded() override { return mLoaded; }
    void Free() override;
    int CollectLayers(DxfLayerTable& table) override;
    int ApplyLayers(const DxfLayerTable& table) override;
    float* ExtentRect(float* rect) override;
    int ReadWriteRecord(int write, CDbObj* db) override;
    void Draw(int outlineOnly) override;
    char* InfoText(char* out, size_t size) override;

    // The file size in KB while loaded, else 0.
    int32_t FileSizeKB();

    int16_t mLoaded = 0;
    // The drawing's extents as stored in the picture table; all four
    // kSourceUnset: not set.
    double mSourceY2 = 0;
    double mSourceY1 = 0;
    double mSourceX1 = 0;
    double mSourceX2 = 0;
    // The extents last asked of the drawing; all zero until asked.
    CWRect mCachedExtents{World};
    CDxCad mDxCad;

    static constexpr double kSourceUnset = 32767.0;
};

// 1 when a CAD drawing may be opened for its first placement: during a
// picture series, in a network with lengths in metres, or when the user
// agrees (question text 2407); else 0.
int ConfirmCadLoad();
