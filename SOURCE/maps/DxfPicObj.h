// The vector picture: a background picture whose file is a CAD drawing.
// Drawings cannot be read yet: loading one says so in the trace file and
// reports the picture as not loaded; it is drawn as its outline.
#pragma once

#include "SOURCE/maps/PictInterface.h"

class CDxfPicObj : public CPictureInterface {
public:
    using CPictureInterface::CPictureInterface;
    void FitRect(double* out) override;
    int Load() override;
    int IsLoaded() override { return 0; }
    void Free() override {}
    char* InfoText(char* out, size_t size) override;
    int NearestPoint(const CWorldPoint& point, CWorldPoint& out) override;
};
