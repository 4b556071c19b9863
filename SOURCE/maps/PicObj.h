// The raster picture: a background picture whose file is a raster image,
// loaded through the raster image store (rotated in memory by the
// picture's angle unless a rotated copy of the file exists), fitted into
// the window when inserted without placement, painted into its rectangle,
// and described in the picture dialog.
#pragma once

#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/maps/RasterImage.h"

class CPicObj : public CPictureInterface {
public:
    using CPictureInterface::CPictureInterface;
    ~CPicObj() override;

    // -1 when the picture manager cannot be prepared, else the owner's load.
    int Reload() override;
    // The graphic window as the program drew it, saved at path as a JPEG
    // picture: 0, or -1 after the message of the failure.
    int CreateFromView(const char* path) override;
    void FitRect(double* out) override;
    int Load() override;
    // Saves in the format and depth of the file the image came from.
    int Save(const char* path, int quiet) override;
    int Rotate(double angle) override;
    int IsLoaded() override { return mImage.FileLoaded(); }
    void Free() override;
    // Reads the picture again; a picture that cannot be read is deleted.
    int RestoreState(const char* ownerArea) override;
    void Draw(int outlineOnly) override;
    char* InfoText(char* out, size_t size) override;
    int StateSize() override { return kStateSize + int(sizeof(CRasterImage)); }

    // Width, height and memory of the image (read from the file when it is
    // not loaded) into the interface and the owner's "KBNEEDED"; gives that.
    int32_t UpdateImageInfo();

    CRasterImage mImage;
};

// The rectangle FitRect gives for an image of width x height pixels with the
// aspect ratio aspRatio in a task window of clientW x clientH pixels whose
// GSS top is gssTop: left, bottom, right, top.
void FitPictureRect(double width, double height, double aspRatio, int clientW, int clientH, int gssTop, double* out);
