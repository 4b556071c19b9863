// Sizes of raster pictures, of a loaded image or of a file loaded for the
// purpose. (Picture files drawn fitted into a rectangle, the logos of
// printed sheets, are ImageInRect.h's.)
#include "SOURCE/maps/RasterImage.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Paths.h"
#include "platform/kit/FileSpec.h"

#include <filesystem>

namespace {

// The resolution assumed when a file gives none, in dots per inch.
constexpr double kDefaultDpi = 72.0;
constexpr double kMmPerInch = 25.4;

double Dpi(int32_t res)
{
    return res > 0 ? double(res) : kDefaultDpi;
}

// Loads the picture of spec into image (no grey conversion): 0, or -1 when
// its directory is invalid or the load fails.
int LoadSpec(const FileSpec& spec, CRasterImage& image)
{
    std::filesystem::path dir;
    if (spec.dirPath[0] && IsInvalidDir(spec.dirPath, dir))
        return -1;
    char path[512];
    FileSpecToText(spec, path, sizeof path);
    return image.Load(path, 0, 0) == Success && image.FileLoaded() ? 0 : -1;
}

} // namespace

int GetImageInfo(const CRasterImage& image, double* widthMm, double* heightMm, int32_t* width, int32_t* height,
                 int32_t* memKB)
{
    if (!image.FileLoaded()) {
        AssertFailed("img.FileLoaded()", __FILE__, __LINE__);
        return -1;
    }
    if (widthMm)
        *widthMm = image.mWidth / Dpi(image.mXRes) * kMmPerInch;
    if (heightMm)
        *heightMm = image.mHeight / Dpi(image.mYRes) * kMmPerInch;
    if (width)
        *width = image.mWidth;
    if (height)
        *height = image.mHeight;
    if (memKB)
        *memKB = image.mMemSizeKB;
    return 0;
}

int GetImageFileInfo(const FileSpec& spec, double* widthMm, double* heightMm, int32_t* width, int32_t* height,
                     int32_t* memKB)
{
    CRasterImage image;
    if (LoadSpec(spec, image) != 0)
        return -1;
    const int result = GetImageInfo(image, widthMm, heightMm, width, height, memKB);
    (void)image.Free(); // loaded above
    return result;
}
